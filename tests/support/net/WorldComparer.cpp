#include "support/net/WorldComparer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/StringUtils.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"

namespace {

// A machine's own children (effects without a UID) never travel, but a child
// list's "has children" bit counts them: the state is written with them set
// aside, and they go back in their places.
void writeWithoutLocalChildren(QelBase& o, Packet& out) {
  std::vector<std::pair<BasicLink*, BasicLink*>> local;  // child, the sibling before it
  for (BasicLink* c = o.pFirstChild; c; c = c->pNext)
    if (!static_cast<QelBase*>(c)->isValidUID()) local.emplace_back(c, c->pPrev);
  for (auto& [child, before] : local) o.removeChild(child);
  o.netSerializeState(out);
  for (auto& [child, before] : local) {
    if (before) o.insertChildAfter(child, before);
    else o.addChildFirst(child);
  }
}

std::string utf8(const UString& s) { return toUtf8(s); }

std::string hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

std::string refText(const QelBase* o) {
  if (!o) return "none";
  if (o->isValidUID()) return "#" + std::to_string(o->objectUID);
  return "local " + utf8(o->getClass()->name);
}

std::string pathOf(const QelBase* o, const NetRole& role) {
  std::string path;
  for (const QelBase* a = o; a && a != &role; a = a->getParent())
    path = "/" + utf8(a->getClass()->name) + (a->isValidUID() ? "#" + std::to_string(a->objectUID) : "") + path;
  if (o->getParent() == nullptr && o != role.root) path = "(detached)" + path;
  return path;
}

std::string parentText(const QelBase* o, const NetRole& role) {
  const QelBase* parent = o->getParent();
  if (!parent) return "none";
  if (parent == &role) return "role";
  return refText(parent);
}

std::string childrenText(const QelBase* o) {
  std::string s;
  for (BasicLink* c = o->pFirstChild; c; c = c->pNext) {
    const QelBase* child = static_cast<const QelBase*>(c);
    if (!child->isValidUID()) continue;
    if (!s.empty()) s += " ";
    s += "#" + std::to_string(child->objectUID);
  }
  return s;
}

std::vector<uint8_t> bytesOf(const Packet& packet) {
  return std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength());
}

// The value of a leaf property as the comparison sees it, for the report:
// objects by UID, floats with every bit, the rest by text and packet form.
std::string valueOf(Property* p, Packet& packet) {
  char b[64];
  if (auto* pointer = dynamic_cast<PropertyPointer*>(p)) return refText(pointer->get());
  if (auto* f = dynamic_cast<PropertyFloat*>(p)) {
    std::snprintf(b, sizeof b, "%.9g", double(*f->pValue));
    return b;
  }
  if (auto* d = dynamic_cast<PropertyDouble*>(p)) {
    std::snprintf(b, sizeof b, "%.17g", *d->pValue);
    return b;
  }
  packet.reset();
  p->netSerializeProperty(packet);
  return utf8(p->toString()) + " [" + hex(bytesOf(packet)) + "]";
}

// The same object on both sides: one UID, or both local of one class, or both none.
bool sameReference(const QelBase* a, const QelBase* b) {
  if (!a || !b) return a == b;
  if (a->isValidUID() != b->isValidUID()) return false;
  if (a->isValidUID()) return a->objectUID == b->objectUID;
  return a->getClass() == b->getClass();
}

bool sameParent(const QelBase* a, const NetRole& ra, const QelBase* b, const NetRole& rb) {
  const QelBase* pa = a->getParent();
  const QelBase* pb = b->getParent();
  if (pa == &ra || pb == &rb) return (pa == &ra) == (pb == &rb);
  return sameReference(pa, pb);
}

// The children with UIDs, in order.
bool sameChildren(const QelBase* a, const QelBase* b) {
  auto nextNetworked = [](BasicLink* c) {
    while (c && !static_cast<const QelBase*>(c)->isValidUID()) c = c->pNext;
    return c;
  };
  BasicLink* ca = nextNetworked(a->pFirstChild);
  BasicLink* cb = nextNetworked(b->pFirstChild);
  for (; ca && cb; ca = nextNetworked(ca->pNext), cb = nextNetworked(cb->pNext))
    if (static_cast<const QelBase*>(ca)->objectUID != static_cast<const QelBase*>(cb)->objectUID) return false;
  return !ca && !cb;
}

bool samePacketForm(Property* a, Property* b, Packet& pa, Packet& pb) {
  pa.reset();
  a->netSerializeProperty(pa);
  pb.reset();
  b->netSerializeProperty(pb);
  return pa.getLength() == pb.getLength() && std::memcmp(pa.buffer, pb.buffer, pa.getLength()) == 0;
}

// Whether two leaves hold the same value; each is read with its own role current.
bool sameLeaf(Property* x, Property* y, NetRole& server, NetRole& client, Packet& px, Packet& py) {
  if (auto* f = dynamic_cast<PropertyFloat*>(x))
    return std::memcmp(f->pValue, static_cast<PropertyFloat*>(y)->pValue, sizeof(float)) == 0;
  if (auto* d = dynamic_cast<PropertyDouble*>(x))
    return std::memcmp(d->pValue, static_cast<PropertyDouble*>(y)->pValue, sizeof(double)) == 0;
  if (auto* pointer = dynamic_cast<PropertyPointer*>(x)) {
    ::ReplicationRole::current = &server;
    const QelBase* a = pointer->get();
    ::ReplicationRole::current = &client;
    const QelBase* b = static_cast<PropertyPointer*>(y)->get();
    ::ReplicationRole::current = nullptr;
    return sameReference(a, b);
  }
  ::ReplicationRole::current = &server;
  const UString ta = x->toString();
  ::ReplicationRole::current = &client;
  const UString tb = y->toString();
  ::ReplicationRole::current = nullptr;
  return ta == tb && samePacketForm(x, y, px, py);
}

struct PropertyWalk {
  // The ignored entries, and for each its last component: only a property of
  // that name can match, so the path is built for those alone.
  const std::set<std::string>& ignored;
  const std::vector<UString>& ignoredLeaves;
  // The entries of the object's own class, or none.
  const std::set<std::string>* ignoredHere;
  NetRole& server;
  NetRole& client;
  Packet& scratch;
  Packet& scratchOther;
  std::vector<const UString*> names;  // the containers above the current property
  std::string property, serverValue, clientValue;

  std::string pathTo(const UString& leaf) const {
    std::string path;
    for (const UString* n : names) path += utf8(*n) + ".";
    return path + utf8(leaf);
  }

  bool isIgnored(const UString& leaf) const {
    if (std::find(ignoredLeaves.begin(), ignoredLeaves.end(), leaf) == ignoredLeaves.end()) return false;
    const auto in = [&](const std::set<std::string>& s) { return s.count(utf8(leaf)) || s.count(pathTo(leaf)); };
    return in(ignored) || (ignoredHere && in(*ignoredHere));
  }

  // Builds both trees of an object (each with its own role current) and compares them.
  bool differs(QelBase* a, QelBase* b) {
    ::ReplicationRole::current = &server;
    PropertyContainer* pa = a->buildPropertyContainer();
    ::ReplicationRole::current = &client;
    PropertyContainer* pb = b->buildPropertyContainer();
    ::ReplicationRole::current = nullptr;
    const bool bDiffers = differs(static_cast<Property*>(pa), static_cast<Property*>(pb));
    delete pa;
    delete pb;
    return bDiffers;
  }

  bool differs(Property* a, Property* b) {
    BasicLink* ca = a->pFirstChild;
    BasicLink* cb = b->pFirstChild;
    for (; ca && cb; ca = ca->pNext, cb = cb->pNext) {
      auto* x = static_cast<Property*>(ca);
      auto* y = static_cast<Property*>(cb);
      if (x->getClass() != y->getClass() || x->name != y->name) {
        return found(pathTo(x->name), utf8(x->getClass()->name) + " " + utf8(x->name),
                     utf8(y->getClass()->name) + " " + utf8(y->name));
      }
      if ((x->flags & PROPERTY_NONETWORK) || isIgnored(x->name)) continue;
      if (dynamic_cast<PropertyContainer*>(x)) {
        if (differsBelow(x->name, x, y)) return true;
      } else if (auto* sub = dynamic_cast<PropertySubObject*>(x)) {
        names.push_back(&x->name);
        const bool bDiffers = differs(sub->pObject, static_cast<PropertySubObject*>(y)->pObject);
        names.pop_back();
        if (bDiffers) return true;
      } else if (!sameLeaf(x, y, server, client, scratch, scratchOther)) {
        ::ReplicationRole::current = &server;
        std::string va = valueOf(x, scratch);
        ::ReplicationRole::current = &client;
        std::string vb = valueOf(y, scratch);
        ::ReplicationRole::current = nullptr;
        return found(pathTo(x->name), va, vb);
      }
    }
    if (ca || cb) return found(names.empty() ? "(properties)" : pathTo(u"(properties)"), ca ? "more" : "fewer",
                               cb ? "more" : "fewer");
    return false;
  }

  bool differsBelow(const UString& name, Property* a, Property* b) {
    names.push_back(&name);
    const bool bDiffers = differs(a, b);
    names.pop_back();
    return bDiffers;
  }

  bool found(const std::string& p, const std::string& a, const std::string& b) {
    property = p;
    serverValue = a;
    clientValue = b;
    return true;
  }
};

std::vector<int32_t> uidsOf(const NetRole& role) {
  std::vector<int32_t> uids;
  for (const auto& entry : role.objectMap) uids.push_back(entry.first);
  std::sort(uids.begin(), uids.end());
  return uids;
}

} // namespace

std::string LockstepDifference::describe() const {
  if (client < 0) return "no difference";
  return "client " + std::to_string(client) + ": " + objectPath + " " + property + ": server " + serverValue +
         ", client " + clientValue;
}

WorldComparer::WorldComparer()
    : scratchState(std::make_unique<Packet>(PACKET_NETWORK)),
      scratchStateOther(std::make_unique<Packet>(PACKET_NETWORK)),
      scratchValue(std::make_unique<Packet>(0, 65536)),
      scratchValueOther(std::make_unique<Packet>(0, 65536)) {}

WorldComparer::~WorldComparer() = default;

LockstepDifference WorldComparer::compare(NetRole& s, NetRole& c, int index) {
  NetRole* const previous = THEROLE;
  LockstepDifference d;
  auto differ = [&](const std::string& path, const std::string& property, const std::string& a,
                    const std::string& b) {
    d.client = index;
    d.objectPath = path;
    d.property = property;
    d.serverValue = a;
    d.clientValue = b;
    ::ReplicationRole::current = previous;
    return d;
  };

  if (s.nextObjectUID != c.nextObjectUID && !ignoredProperties.count("nextObjectUID"))
    return differ("role", "nextObjectUID", std::to_string(s.nextObjectUID), std::to_string(c.nextObjectUID));
  if (!ignoredProperties.count("NetRandom")) {
    if (s.netRandom.index != c.netRandom.index)
      return differ("role", "NetRandom.index", std::to_string(s.netRandom.index), std::to_string(c.netRandom.index));
    for (int32_t k = 0; k < NetRandom::N; ++k)
      if (s.netRandom.state[k] != c.netRandom.state[k])
        return differ("role", "NetRandom.state[" + std::to_string(k) + "]", std::to_string(s.netRandom.state[k]),
                      std::to_string(c.netRandom.state[k]));
  }

  const std::vector<int32_t> su = uidsOf(s);
  const std::vector<int32_t> cu = uidsOf(c);
  for (size_t k = 0; k < std::max(su.size(), cu.size()); ++k) {
    const int32_t a = k < su.size() ? su[k] : INT32_MAX;
    const int32_t b = k < cu.size() ? cu[k] : INT32_MAX;
    if (a == b) continue;
    if (a < b) return differ(pathOf(s.lookupObject(a), s), "(object)", "present", "missing");
    return differ(pathOf(c.lookupObject(b), c), "(object)", "missing", "present");
  }

  std::vector<UString> ignoredLeaves;
  for (const std::string& entry : ignoredProperties) ignoredLeaves.push_back(fromUtf8(entry.substr(entry.rfind('.') + 1)));
  for (const auto& [cls, entries] : ignoredOfClass)
    for (const std::string& entry : entries) ignoredLeaves.push_back(fromUtf8(entry.substr(entry.rfind('.') + 1)));
  Packet& stateA = *scratchState;
  Packet& stateB = *scratchStateOther;
  for (int32_t uid : su) {
    QelBase* a = s.lookupObject(uid);
    QelBase* b = c.lookupObject(uid);
    if (a->getClass() != b->getClass())
      return differ(pathOf(a, s), "(class)", utf8(a->getClass()->name), utf8(b->getClass()->name));
    if (!sameParent(a, s, b, c)) return differ(pathOf(a, s), "(parent)", parentText(a, s), parentText(b, c));
    if (!sameChildren(a, b)) return differ(pathOf(a, s), "(children)", childrenText(a), childrenText(b));
    const auto own = ignoredOfClass.find(a->getClass());
    const std::set<std::string>* ignoredHere = own == ignoredOfClass.end() ? nullptr : &own->second;
    PropertyWalk walk{ignoredProperties, ignoredLeaves, ignoredHere, s, c, *scratchValue, *scratchValueOther,
                      {}, {}, {}, {}};
    if (walk.differs(a, b)) return differ(pathOf(a, s), walk.property, walk.serverValue, walk.clientValue);
    if (ignoredProperties.count("(state bytes)") || (ignoredHere && ignoredHere->count("(state bytes)"))) continue;
    ::ReplicationRole::current = &s;
    stateA.reset();
    writeWithoutLocalChildren(*a, stateA);
    ::ReplicationRole::current = &c;
    // An ignored time in state is left out of the state bytes too: the
    // client's is written as the server's.
    const double clientTimeInState = b->timeInState;
    if (ignoredProperties.count("StateBase.timeInState")) b->timeInState = a->timeInState;
    stateB.reset();
    writeWithoutLocalChildren(*b, stateB);
    b->timeInState = clientTimeInState;
    ::ReplicationRole::current = previous;
    if (stateA.getLength() != stateB.getLength() ||
        std::memcmp(stateA.buffer, stateB.buffer, stateA.getLength()) != 0)
      return differ(pathOf(a, s), "(state bytes)", hex(bytesOf(stateA)), hex(bytesOf(stateB)));
  }
  ::ReplicationRole::current = previous;
  return d;
}
