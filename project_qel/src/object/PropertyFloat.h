#pragma once
// A float member: a 16-bit float with PROPERTY_COMPACT, else four raw bytes of
// single precision; text "%.9lf" trimmed, parsed as "%f".

#include <cstdint>

#include "object/Property.h"

class PropertyFloat : public Property {
  QEL_DECLARE_CLASS(PropertyFloat)

 public:
  PropertyFloat(PropertyName name, uint32_t flags, float* member);

  void netSerializeProperty(Packet& packet) override;
  UString toString() override;
  void fromString(const UString& text) override;

  // "%.9lf" without trailing zeros after the point, keeping one digit after it:
  // 1.5, 2.0, 100.0; a text without a point (inf, nan) stays as it is.
  static UString trimmedDecimal(double value);

  float* pValue;
};
