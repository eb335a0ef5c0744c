#include "object/Property.h"

#include <utility>

#include "base/Format.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/PropertyNodePool.h"

QEL_REGISTER_CLASS(Property, QelBase, QEL_NO_FACTORY);

Property::Property(PropertyName name_, uint32_t flags_)
    : QelBase(OutsideLiveList()), flags(flags_), name(std::move(name_)) {}

// The sub-properties die with their parent, last first as the base would
// release them, but each is deleted already detached: unlinking it from a
// list that goes away with it would only cost time, and a tree is dropped
// whole many times over (a comparison of two worlds at every step). A
// registered object below a property still leaves through its release.
Property::~Property() {
  while (BasicLink* child = pLastChild) {
    if (static_cast<QelBase*>(child)->isValidUID()) {
      child->release();  // detaches itself
      continue;
    }
    pLastChild = child->pPrev;
    if (pLastChild) pLastChild->pNext = nullptr;
    else pFirstChild = nullptr;
    child->pParent = nullptr;
    delete child;
  }
}

void* Property::operator new(size_t size) { return PropertyNodePool::allocate(size); }

void Property::operator delete(void* node, size_t size) { PropertyNodePool::release(node, size); }

void Property::netSerialize(Packet& packet) {
  if ((flags & PROPERTY_NONETWORK) && (packet.flags & PACKET_NETWORK)) return;
  if ((flags & PROPERTY_NOSTORE) && (packet.flags & PACKET_POINTERS)) return;
  for (ChildIterator it(this); !it.bAtEnd; it.step()) it.get<QelBase>()->netSerialize(packet);
}

void Property::netSerializeProperty(Packet&) {}

UString Property::toString() { return UString(); }

void Property::fromString(const UString&) {}

UString Property::describe() { return formatString(u"%s:%s", name, toString()); }

void Property::releaseMatching(uint32_t mask) {
  for (ChildIterator it(this, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (it.get<Property>()->flags & mask) it.pCurrent->release();
  for (ChildIterator it(this, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    it.get<Property>()->releaseMatching(mask);
}

Property* Property::findConstructor() {
  for (ChildIterator it(this, CHILD_BACKWARD); !it.bAtEnd; it.step())
    if (Property* found = it.get<Property>()->findConstructor()) return found;
  return (flags & PROPERTY_CONSTRUCTOR) ? this : nullptr;
}

bool Property::tookValue(const Packet& packet) { return !packet.isWriting() && !packet.hasError(); }
