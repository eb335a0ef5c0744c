#pragma once
// A member that points at an object: in packets an object reference (the UID in
// network packets, the running index in pointer packets), or with
// PROPERTY_RESOURCE the resource's name. A target must be of the required class
// and of the member's own C++ type; a packet that names any other object is
// malformed, and a text that names one changes nothing.

#include <cstdint>
#include <type_traits>

#include "object/Property.h"

class ClassInfo;

// Access to one object-pointer member of any class below QelBase, so that one
// property class serves all of them.
struct PointerMember {
  void* address = nullptr;
  QelBase* (*get)(const void* address) = nullptr;
  // True for none and for an object of the member's type.
  bool (*fits)(QelBase* object) = nullptr;
  // Stores an object that fits.
  void (*put)(void* address, QelBase* object) = nullptr;

  template <class C>
  static PointerMember of(C** member) {
    static_assert(std::is_base_of_v<QelBase, C>, "the member must point at a QelBase");
    PointerMember m;
    m.address = member;
    m.get = [](const void* a) -> QelBase* { return *static_cast<C* const*>(a); };
    m.fits = [](QelBase* o) { return !o || dynamic_cast<C*>(o) != nullptr; };
    m.put = [](void* a, QelBase* o) { *static_cast<C**>(a) = dynamic_cast<C*>(o); };
    return m;
  }
};

class PropertyPointer : public Property {
  QEL_DECLARE_CLASS(PropertyPointer)

 public:
  // The required class is the member's class unless a narrower one is given.
  template <class C>
  PropertyPointer(PropertyName name, uint32_t flags, C** member, const ClassInfo* required = C::staticClass())
      : PropertyPointer(std::move(name), flags, PointerMember::of(member), required) {}
  PropertyPointer(PropertyName name, uint32_t flags, const PointerMember& member, const ClassInfo* required);

  // The reference, then set() with the member's value (after reading: the
  // object read). Links travel as object references, or as the target's serial
  // number in a packet that asks for it, so that no packet or file ever
  // carries an address.
  void netSerializeProperty(Packet& packet) override;
  // The resource name when the target is a registered resource, "NULL" for
  // none, else the target's serial number as "%08lx".
  UString toString() override;
  // A resource name; else a number as "%x": 0 sets none, a number above 0xFFFF
  // names the live object with that serial number. Anything else, and an
  // object that the member cannot hold, changes nothing.
  void fromString(const UString& text) override;
  // "name:NULL", or the name, the target's class name and its objectUID.
  UString describe() override;

  // Stores the new target, which the member must accept.
  virtual void set(QelBase* target);
  QelBase* get() const { return member.get(member.address); }
  // True for none and for an object of the required class that the member can hold.
  bool accepts(QelBase* object) const;

  PointerMember member;
  const ClassInfo* requiredClass;

 private:
  // A link as the target's serial number (0 for none); reading finds the
  // live object with it, none (logged) when it is gone.
  void serializeLinkBySerial(Packet& packet, QelBase** target);
};
