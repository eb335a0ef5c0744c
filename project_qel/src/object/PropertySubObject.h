#pragma once
// An object that belongs to its owner (not a pointer member): in packets the
// sub-object's whole stored form, its own property tree included.

#include <cstdint>

#include "object/Property.h"

class PropertySubObject : public Property {
  QEL_DECLARE_CLASS(PropertySubObject)

 public:
  PropertySubObject(PropertyName name, uint32_t flags, QelBase* object);

  void netSerializeProperty(Packet& packet) override;
  // "sub(%08lx)" with the sub-object's serial number.
  UString toString() override;

  QelBase* pObject;
};
