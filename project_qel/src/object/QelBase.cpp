#include "object/QelBase.h"

#include <string_view>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/EngineHooks.h"
#include "object/Event.h"
#include "object/LiveObjectList.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyName.h"
#include "object/PropertyInt.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "object/TargetLink.h"

QEL_REGISTER_CLASS(QelBase, BasicLink, QEL_FACTORY(QelBase));

namespace {
constexpr uint32_t FIRST_SERIAL = 0x10000;
uint32_t g_nextSerial = FIRST_SERIAL;

constexpr uint32_t NET_MARKER = 0xFEFDFCFB;

// The objects whose stored form is being read or written now, innermost
// first. A sub-object is not linked to its owner, so its frame points at the
// owner's frame: the owners that its child list must not name either.
struct StoredFormFrame {
  const QelBase* object;
  const StoredFormFrame* owner;  // of the object this one is a sub-object of; none
  const StoredFormFrame* outer;
};
thread_local const StoredFormFrame* g_storedForm = nullptr;

// The sub-object that serializeSubObject is about to serialise, and its owner's frame.
struct PendingSubObject {
  const QelBase* object = nullptr;
  const StoredFormFrame* owner = nullptr;
};
thread_local PendingSubObject g_pendingSubObject;

// "%s (%08lx)" of the class name and the serial number, as formatString writes
// it, without parsing the format: every property tree is named so. The text
// is put together on the stack and copied once, into the name's own buffer.
PropertyName treeName(const UString& className, uint32_t serial) {
  constexpr size_t kSuffix = 11;  // " (" + 8 digits + ")"
  constexpr size_t kRoom = 256;
  if (className.size() + kSuffix > kRoom) return PropertyName(formatString(u"%s (%08lx)", className, serial));
  static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
  char16_t text[kRoom];
  size_t at = className.copy(text, className.size());
  text[at++] = u' ';
  text[at++] = u'(';
  for (int shift = 28; shift >= 0; shift -= 4) text[at++] = kHexDigits[(serial >> shift) & 0xF];
  text[at++] = u')';
  return PropertyName::copyOf(std::u16string_view(text, at));
}

// True when candidate is the object or one of its ancestors.
bool isSelfOrAncestor(const BasicLink* candidate, const BasicLink* object) {
  for (const BasicLink* o = object; o; o = o->pParent)
    if (o == candidate) return true;
  return false;
}
} // namespace

QelBase::QelBase() : QelBase(OutsideLiveList()) { LiveObjectList::current()->append(&objectListEntry); }

QelBase::QelBase(OutsideLiveList) : objectListEntry(this), objectSerial(g_nextSerial) {
  g_nextSerial = g_nextSerial == UINT32_MAX ? FIRST_SERIAL : g_nextSerial + 1;
}

void QelBase::release() {
  if (isValidUID() && ReplicationRole::current) {
    ReplicationRole::current->deleteObject(this);
    return;
  }
  delete this;
}

void QelBase::tick(double time, double delta) {
  StateBase::tick(time, delta);
  tickChildren(time, delta);
}

void QelBase::tickChildren(double time, double delta) {
  for (ChildIterator it(this, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) it.get<QelBase>()->tick(time, delta);
}

void QelBase::render() {
  for (ChildIterator it(this, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) it.get<QelBase>()->render();
}

// The rest follows from the members and the base: the incoming links are
// cleared when that member goes, then the node detaches from its parent.
QelBase::~QelBase() {
  if (isValidUID() && ReplicationRole::current)
    QEL_FATAL(u"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID);
  while (pLastChild) pLastChild->release();
  if (objectListEntry.pParent) LiveObjectList::remove(&objectListEntry);
}

QelBase* QelBase::findMouseInside(int32_t* counter) {
  if (bInputDisabled) return nullptr;
  for (ChildIterator it(this, CHILD_BACKWARD); !it.bAtEnd; it.step()) {
    if (QelBase* hit = it.get<QelBase>()->findMouseInside(counter)) {
      if (--*counter < 0) return hit;
    }
  }
  if (isMouseInside() && --*counter < 0) return this;
  return nullptr;
}

bool QelBase::isMouseInside() { return false; }

bool QelBase::filterChildEvent(const Event& event) {
  if (bInputDisabled) return true;
  if (QelBase* parent = getParent(); parent && parent->filterChildEvent(event)) return true;
  return onChildEvent(event);
}

bool QelBase::afterChildEvent(const Event& event) {
  if (bInputDisabled) return false;
  if (onChildEventDone(event)) return true;
  QelBase* parent = getParent();
  return parent ? parent->afterChildEvent(event) : false;
}

bool QelBase::deliverEvent(const Event& event) {
  if (QelBase* parent = getParent(); parent && parent->filterChildEvent(event)) return true;
  if (!bInputDisabled && onEvent(event)) return true;
  if (QelBase* parent = getParent()) return parent->afterChildEvent(event);
  return false;
}

QelBase* QelBase::addChild(QelBase* child) {
  BasicLink::addChild(child);
  return child;
}

QelBase* QelBase::findContext() {
  for (QelBase* o = this; o; o = o->getParent())
    if (o->getClass()->isKindOf(EngineHooks::contextClass)) return o;
  QEL_FATAL(u"Could not find any Context object.");
}

bool QelBase::onChildEvent(const Event& event) { return pDelegate ? pDelegate->onChildEvent(event) : false; }
bool QelBase::onEvent(const Event& event) { return pDelegate ? pDelegate->onEvent(event) : false; }
bool QelBase::onChildEventDone(const Event& event) {
  return pDelegate ? pDelegate->onChildEventDone(event) : false;
}

void QelBase::onQELmodeChange(QelMode, QelMode) {}
void QelBase::onInputModeChange() {}
void QelBase::purge() {}
void QelBase::onPresentationRestored() {}
void QelBase::addPropertiesTo(PropertyContainer& container) {
  container.add(new PropertyInt(u"objectUID", PROPERTY_NONETWORK | PROPERTY_NOSTORE, &objectUID));
  StateBase::addPropertiesTo(container);
}

PropertyContainer* QelBase::buildPropertyContainer() {
  auto* container = new PropertyContainer(treeName(getClass()->name, objectSerial), 0);
  addPropertiesTo(*container);
  return container;
}

void QelBase::netSerialize(Packet& packet) {
  const StoredFormFrame* owner = g_pendingSubObject.object == this ? g_pendingSubObject.owner : nullptr;
  g_pendingSubObject = PendingSubObject();
  const StoredFormFrame frame{this, owner, g_storedForm};
  g_storedForm = &frame;
  serializeStoredForm(packet);
  g_storedForm = frame.outer;
}

void QelBase::serializeSubObject(Packet& packet, QelBase* subObject) {
  const PendingSubObject previous = g_pendingSubObject;
  g_pendingSubObject = PendingSubObject{subObject, g_storedForm};
  subObject->netSerialize(packet);
  g_pendingSubObject = previous;
}

void QelBase::serializeStoredForm(Packet& packet) {
  PropertyContainer* properties = buildPropertyContainer();
  properties->netSerializeProperty(packet);
  delete properties;
  if (packet.flags & PACKET_PERSISTENT) {
    uint32_t marker = NET_MARKER;
    packet.doU32(&marker);
    // A damaged document, not a fault of the program: the reader sees the error state.
    if (!packet.isWriting() && marker != NET_MARKER) packet.failRead(u"marker==0xfefdfcfb");
  }
  serializeChildList(packet, false);
}

void QelBase::netSerializeState(Packet& packet) { serializeChildList(packet, true); }

void QelBase::serializeChildList(Packet& packet, bool bStateOnly) {
  if (packet.isWriting()) {
    bool bChildren = pFirstChild != nullptr;
    packet.doBoolean(&bChildren);
    if (!bChildren) return;
    const bool bNetwork = (packet.flags & PACKET_NETWORK) != 0;
    for (BasicLink* link = pFirstChild; link; link = link->pNext) {
      QelBase* child = static_cast<QelBase*>(link);
      const bool bInclude =
          bStateOnly ? child->isValidUID() : !child->bSkipSerialize && (!bNetwork || child->isValidUID());
      if (bInclude) packet.doPointer2(&child);
    }
    QelBase* none = nullptr;
    packet.doPointer2(&none);
    return;
  }
  bool bChildren = false;
  packet.doBoolean(&bChildren);
  if (!bChildren) return;
  for (;;) {
    QelBase* child = nullptr;
    // Every reference takes at least one byte, and a packet in its error state
    // reads the null reference, so the loop ends.
    if (!packet.doPointer2(&child) || packet.hasError() || !child) return;
    bool bAcceptable = child->pParent == nullptr && !isSelfOrAncestor(child, this);
    // Read as a sub-object: neither its owners nor their ancestors.
    const StoredFormFrame* owners = g_storedForm && g_storedForm->object == this ? g_storedForm->owner : nullptr;
    for (const StoredFormFrame* f = owners; f && bAcceptable; f = f->owner)
      bAcceptable = !isSelfOrAncestor(child, f->object);
    if (!bAcceptable) {
      packet.failRead(u"object appended twice or under itself");
      return;
    }
    addChild(child);
  }
}

bool QelBase::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* removal = dynamic_cast<const RPC_QelBase_removeChild*>(&call)) {
    const QelBase* child = std::get<0>(removal->args);
    if (child && !isDeletableByPeer(*child)) {
      why = formatString(u"the removal of a %s that the session holds", child->getClass()->name);
      return false;
    }
    return true;
  }
  if (!dynamic_cast<const RPC_QelBase_releaseChildren*>(&call)) return true;
  for (const BasicLink* child = pFirstChild; child; child = child->pNext) {
    if (!isDeletableByPeer(*static_cast<const QelBase*>(child))) {
      why = formatString(u"a child of %s may not be deleted by a peer", getClass()->name);
      return false;
    }
  }
  return true;
}

bool QelBase::allowsPeerDeletion(const QelBase&) const { return true; }

bool QelBase::isDeletableByPeer(const QelBase& o) {
  std::vector<const QelBase*> parts{&o};
  while (!parts.empty()) {
    const QelBase* part = parts.back();
    parts.pop_back();
    for (const QelBase* holder = part; holder; holder = holder->getParent())
      if (!holder->allowsPeerDeletion(*part)) return false;
    for (const BasicLink* child = part->pFirstChild; child; child = child->pNext)
      parts.push_back(static_cast<const QelBase*>(child));
  }
  return true;
}

void QelBase::netPostReplicate() {}
void QelBase::netPostReplicateLate() {}

void QelBase::releaseChildren() {
  // A release that a peer's call may not make leaves its child in place:
  // the children before it stay too.
  while (BasicLink* last = pLastChild) {
    last->release();
    if (pLastChild == last) return;
  }
}

void QelBase::removeChild(QelBase* child) { BasicLink::removeChild(child); }

// A cursor link without an owner marks the walk's place in the list, so that
// handlers may clear or delete any link, or delete this object: the walk goes
// on from the cursor, and ends when this object's death clears the cursor too.
void QelBase::notifyLinks() {
  if (!incomingLinks.pFirstChild) return;
  TargetLink cursor;
  cursor.pTarget = this;
  incomingLinks.addChildFirst(&cursor);
  while (cursor.pTarget && cursor.pNext) {
    TargetLink* link = static_cast<TargetLink*>(cursor.pNext);
    incomingLinks.removeChild(&cursor);
    incomingLinks.insertChildAfter(&cursor, link);
    if (!link->pOwner) continue;
    Event event;
    event.type = EVENT_LINK_CHANGED;
    event.pSender = this;
    event.pTarget = link->pOwner;
    event.pDispatcher = EngineHooks::eventDispatcher;
    event.pLink = link;
    event.newFocus = nullptr;
    link->pOwner->deliverEvent(event);
  }
}

void QelBase::local_gotoState(int32_t newState, double delay) {
  if (delay == 0.0) {
    if (stateGoto == newState) return;
    stateGoto = newState;
    state = newState;
    stateLeft = 0.0;
    timeInState = 0.0;
    onStateChange();
    return;
  }
  {
    // Calls that onStateChange makes from here go to the clients.
    ClientScope client;
    if (!client.bActive && stateGoto != newState) {
      stateGoto = newState;
      stateLeft = delay;
      if (delay < 0.0) {
        state = newState;
        timeInState = 0.0;
        onStateChange();
      }
    }
  }
  ServerScope server;
  if (!server.bActive) stateGoto = newState;
}

void QelBase::gotoState(int32_t newState, double delay) { RPC_QelBase_gotoState::call(this, newState, delay); }
void QelBase::sendAddChild(QelBase* child) { RPC_QelBase_addChild::call(this, child); }
void QelBase::sendRemoveChild(QelBase* child) { RPC_QelBase_removeChild::call(this, child); }
void QelBase::sendReleaseChildren() { RPC_QelBase_releaseChildren::call(this); }
void QelBase::sendNetPostReplicate() { RPC_QelBase_netPostReplicate::call(this); }
void QelBase::sendNetPostReplicateLate() { RPC_QelBase_netPostReplicateLate::call(this); }
