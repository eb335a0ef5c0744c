/*
 * Groups child properties so that they are serialised and described as one value, in list order.
 * The add functions pick a property type from the member's C++ type and append it, so the order of
 * the calls fixes the packet layout.
 */
#include "object/PropertyContainer.h"

#include <utility>

#include "base/V3.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/PropertyBool.h"
#include "object/PropertyDouble.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyUString.h"

QEL_REGISTER_CLASS(PropertyContainer, Property, QEL_NO_FACTORY);

PropertyContainer::PropertyContainer(PropertyName name_, uint32_t flags_) : Property(std::move(name_), flags_) {}

void PropertyContainer::netSerializeProperty(Packet& packet) {
  for (ChildIterator it(this); !it.bAtEnd; it.step()) {
    Property* child = it.get<Property>();
    // Either flag drops the child from every packet here, whatever the packet's kind;
    // Property::netSerialize instead tests each flag against packet.flags.
    if (child->flags & (PROPERTY_NONETWORK | PROPERTY_NOSTORE)) continue;
    // A write-only and a read-only child can stand for the same item in the stream, provided both
    // cover the same bytes.
    if ((child->flags & PROPERTY_ONLYWRITING) && !packet.isWriting()) continue;
    if ((child->flags & PROPERTY_ONLYREADING) && packet.isWriting()) continue;
    // Nothing in the stream marks where a child begins, so writer and reader must visit matching
    // children in the same order.
    child->netSerializeProperty(packet);
  }
}

UString PropertyContainer::toString() { return pFirstChild ? u"..." : u"(empty)"; }

// A comma goes before every child that has an earlier sibling in the list,
// whether or not that sibling is shown.
UString PropertyContainer::describe() {
  UString text = name + u"(";
  for (ChildIterator it(this); !it.bAtEnd; it.step()) {
    // Two bools a (true) and b (false) in a container p give "p(a:true,b:false)".
    if (it.pCurrent->pPrev) text += u",";
    text += it.get<Property>()->describe();
  }
  return text + u")";
}

Property* PropertyContainer::addProperty(int32_t* member, PropertyName name_) {
  return add(new PropertyInt(std::move(name_), 0, member));
}
Property* PropertyContainer::addProperty(bool* member, PropertyName name_) {
  return add(new PropertyBool(std::move(name_), 0, member));
}
Property* PropertyContainer::addProperty(uint32_t* member, PropertyName name_) {
  return add(new PropertyDWORD(std::move(name_), 0, member));
}
Property* PropertyContainer::addProperty(float* member, PropertyName name_) {
  // Compact form keeps 10 mantissa bits, so 2049.0 arrives as 2048.0; a member needing full
  // precision must be added with explicit flags.
  return add(new PropertyFloat(std::move(name_), PROPERTY_COMPACT, member));
}
Property* PropertyContainer::addProperty(double* member, PropertyName name_) {
  return add(new PropertyDouble(std::move(name_), PROPERTY_COMPACT, member));
}
Property* PropertyContainer::addProperty(UString* member, PropertyName name_) {
  return add(new PropertyUString(std::move(name_), 0, member));
}

PropertyContainer* PropertyContainer::addVectorProperty(PropertyName name_, uint32_t flags_, V3* member) {
  PropertyContainer* group = add(new PropertyContainer(std::move(name_), flags_));
  // The components get flags 0, so PROPERTY_COMPACT in flags_ does not reach them. Flags that
  // exclude a property work on the group, leaving out all three together.
  group->add(new PropertyFloat(u"x", 0, &member->x));
  group->add(new PropertyFloat(u"y", 0, &member->y));
  group->add(new PropertyFloat(u"z", 0, &member->z));
  return group;
}
