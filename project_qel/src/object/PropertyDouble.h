#pragma once
// A double member that travels in single precision (a 16-bit float with
// PROPERTY_COMPACT, else four raw bytes). Writing leaves the member at single
// precision, so that writer and reader go on with the same value; text "%.9lf"
// trimmed, parsed as "%lf".

#include <cstdint>

#include "object/Property.h"

class PropertyDouble : public Property {
  QEL_DECLARE_CLASS(PropertyDouble)

 public:
  PropertyDouble(PropertyName name, uint32_t flags, double* member);

  void netSerializeProperty(Packet& packet) override;
  UString toString() override;
  void fromString(const UString& text) override;

  double* pValue;
};
