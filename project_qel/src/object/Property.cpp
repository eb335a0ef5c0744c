#include "object/Property.h"

#include <cstddef>
#include <typeinfo>
#include <utility>

#include "base/Format.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyNodePool.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"

QEL_REGISTER_CLASS(Property, QelBase, QEL_NO_FACTORY);

Property::Property(PropertyName name_, uint32_t flags_)
    : QelBase(OutsideLiveList()), flags(flags_), name(std::move(name_)) {}

namespace property_cpp {

// The property types whose own parts have nothing to do at their end (every
// member a value or a pointer that the node does not own), with their sizes.
// Only the exact type counts: a class derived from one may own more.
struct PlainNodeType {
  const std::type_info* type;
  size_t size;
};
template <class P>
PlainNodeType plainNode() {
  return {&typeid(P), sizeof(P)};
}
const PlainNodeType kPlainNodeTypes[] = {
    plainNode<PropertyFloat>(),  plainNode<PropertyInt>(),     plainNode<PropertyDouble>(),
    plainNode<PropertyBool>(),   plainNode<PropertyContainer>(), plainNode<PropertyPointer>(),
    plainNode<PropertyDWORD>(),  plainNode<PropertyUColor>(),  plainNode<PropertyUString>(),
    plainNode<PropertyEnum>(),   plainNode<PropertyBitflag>(), plainNode<PropertySubObject>(),
};

// The size of a node of a plain type, else 0.
size_t plainNodeSize(const QelBase& node) {
  const std::type_info* type = &typeid(node);
  for (const PlainNodeType& plain : kPlainNodeTypes)
    if (plain.type == type) return plain.size;
  return 0;
}

void dropChildren(BasicLink& parent);

// Ends a detached node. A plain property that nothing links to and that is
// in no list of live objects has nothing to do at its end but give back its
// children, its name and its memory, so that is all it does; any other node
// is deleted.
void dropDetached(QelBase* node) {
  const size_t plainSize = plainNodeSize(*node);
  if (!plainSize || node->incomingLinks.pFirstChild || node->objectListEntry.pParent) {
    delete node;
    return;
  }
  auto* property = static_cast<Property*>(node);
  dropChildren(*property);
  property->name = PropertyName();
  PropertyNodePool::release(property, plainSize);
}

// The children die with their parent, last first as the base would release
// them, but each is ended already detached: unlinking it from a list that
// goes away with it would only cost time, and a tree is dropped whole many
// times over (a comparison of two worlds at every step). A registered object
// below a property still leaves through its release.
void dropChildren(BasicLink& parent) {
  while (BasicLink* child = parent.pLastChild) {
    if (static_cast<QelBase*>(child)->isValidUID()) {
      child->release();  // detaches itself
      continue;
    }
    parent.pLastChild = child->pPrev;
    if (parent.pLastChild) parent.pLastChild->pNext = nullptr;
    else parent.pFirstChild = nullptr;
    child->pParent = nullptr;
    dropDetached(static_cast<QelBase*>(child));
  }
}

}  // namespace property_cpp

Property::~Property() { property_cpp::dropChildren(*this); }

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
