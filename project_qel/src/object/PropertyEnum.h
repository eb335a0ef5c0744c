#pragma once
// An enumeration member (a signed 32-bit int of 0 .. valueCount-1): a signed
// varint; its text is the value's name, or "%d" without names. Reports the
// class-info of PropertyEnumBase.

#include <cstdint>

#include "object/PropertyEnumBase.h"

class PropertyEnum : public PropertyEnumBase {
 public:
  PropertyEnum(PropertyName name, uint32_t flags, int32_t* member, int32_t valueCount,
               const char16_t* const* valueNames);

  // A value read outside 0 .. valueCount-1 makes the packet malformed.
  void netSerializeProperty(Packet& packet) override;
  // The name at the value's position; "%d" without names or for a value
  // outside the range.
  UString toString() override;
  // "%d", accepted only inside the range.
  void fromString(const UString& text) override;

  bool isInRange(int32_t value) const { return value >= 0 && value < valueCount; }

  int32_t* pValue;
};
