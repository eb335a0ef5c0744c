#pragma once
// A bool member: one bit. Its text is the inspector's check-box character;
// describe() spells it "true" or "false".

#include <cstdint>

#include "object/Property.h"

class PropertyBool : public Property {
  QEL_DECLARE_CLASS(PropertyBool)

 public:
  PropertyBool(PropertyName name, uint32_t flags, bool* member);

  void netSerializeProperty(Packet& packet) override;
  // U+000E for true, U+000D for false.
  UString toString() override;
  // Check boxes are toggled, never typed: every text is ignored.
  void fromString(const UString& text) override;
  UString describe() override;

  bool* pValue;
};
