/*
 * Turns the bound word into check-box lines for display; storing and serialising stay with
 * PropertyInt.
 */
#include "object/PropertyBitflag.h"

QEL_REGISTER_CLASS(PropertyBitflag, PropertyInt, QEL_NO_FACTORY);

PropertyBitflag::PropertyBitflag(PropertyName name_, uint32_t flags_, int32_t* member,
                                 const char16_t* const* bitNames_)
    : PropertyInt(std::move(name_), flags_, member), bitNames(bitNames_) {}

std::vector<UString> PropertyBitflag::getBitLines() const {
  std::vector<UString> lines;
  uint32_t mask = 1;
  for (int k = 0; bitNames && bitNames[k] && mask; ++k, mask <<= 1) {
    const bool bSet = (uint32_t(*pValue) & mask) != 0;
    lines.push_back(UString(1, bSet ? u'\x0E' : u'\x0D') + bitNames[k]);
  }
  return lines;
}
