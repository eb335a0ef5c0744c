#pragma once
// A text member: UTF-8 behind its byte count, without a length limit of its own;
// its text is the member itself.

#include <cstdint>

#include "object/Property.h"

class PropertyUString : public Property {
  QEL_DECLARE_CLASS(PropertyUString)

 public:
  PropertyUString(PropertyName name, uint32_t flags, UString* member);

  void netSerializeProperty(Packet& packet) override;
  UString toString() override;
  void fromString(const UString& text) override;

  UString* pValue;
};
