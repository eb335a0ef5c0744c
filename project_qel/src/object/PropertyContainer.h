#pragma once
// A group of properties: its children, serialised depth first in child order.
// The root of every object's property tree is one, named after the object.

#include <cstdint>
#include <utility>

#include "object/Property.h"
#include "object/PropertyPointer.h"

struct V3;

class PropertyContainer : public Property {
  QEL_DECLARE_CLASS(PropertyContainer)

 public:
  PropertyContainer(PropertyName name, uint32_t flags);

  // Each live, visible child by its flags: never one with PROPERTY_NONETWORK or
  // PROPERTY_NOSTORE, one with PROPERTY_ONLYWRITING only while writing and one
  // with PROPERTY_ONLYREADING only while reading. No bytes of its own.
  void netSerializeProperty(Packet& packet) override;
  // "(empty)" without children, else "...".
  UString toString() override;
  // "name(child,child)" with the children's describe().
  UString describe() override;

  // Appends a property as the last child and returns it.
  template <class P>
  P* add(P* property) {
    addChild(property);
    return property;
  }

  // A property for one argument of a remote call, with the flags of its type,
  // appended: ints, bools, double words and texts with flags 0, floats and
  // doubles compact, a pointer one that requires the pointer's class. A
  // literal name is kept where it lies (PropertyName), any other is copied.
  Property* addProperty(int32_t* member, PropertyName name = PropertyName());
  Property* addProperty(bool* member, PropertyName name = PropertyName());
  Property* addProperty(uint32_t* member, PropertyName name = PropertyName());
  Property* addProperty(float* member, PropertyName name = PropertyName());
  Property* addProperty(double* member, PropertyName name = PropertyName());
  Property* addProperty(UString* member, PropertyName name = PropertyName());
  // A vector member: a container of the given name and flags holding the floats
  // "x", "y" and "z" (flags 0), appended.
  PropertyContainer* addVectorProperty(PropertyName name, uint32_t flags, V3* member);
  template <class C>
  Property* addProperty(C** member, PropertyName name = PropertyName()) {
    return add(new PropertyPointer(std::move(name), 0, member));
  }
};
