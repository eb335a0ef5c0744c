#pragma once
// An unsigned 32-bit member: one raw little-endian word; text "%08x", parsed
// as "%x".

#include <cstdint>

#include "object/Property.h"

class PropertyDWORD : public Property {
  QEL_DECLARE_CLASS(PropertyDWORD)

 public:
  PropertyDWORD(PropertyName name, uint32_t flags, uint32_t* member);

  void netSerializeProperty(Packet& packet) override;
  UString toString() override;
  void fromString(const UString& text) override;

  uint32_t* pValue;
};
