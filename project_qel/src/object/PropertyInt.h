#pragma once
// A signed 32-bit member: a signed varint, or an unsigned one with
// PROPERTY_UNSIGNED; text "%d".

#include <cstdint>

#include "object/Property.h"

class PropertyInt : public Property {
  QEL_DECLARE_CLASS(PropertyInt)

 public:
  PropertyInt(PropertyName name, uint32_t flags, int32_t* member);

  // The varints carry -2147483647 .. 2147483647 (0 .. 2147483647 unsigned): a
  // value outside is written as the nearest end of that range.
  void netSerializeProperty(Packet& packet) override;
  UString toString() override;
  void fromString(const UString& text) override;

  int32_t* pValue;
};
