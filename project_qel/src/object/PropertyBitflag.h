#pragma once
// A word of flag bits: serialised and converted as a PropertyInt; its bit names
// are for the inspector, which shows one check box per named bit.

#include <cstdint>
#include <vector>

#include "object/PropertyInt.h"

class PropertyBitflag : public PropertyInt {
  QEL_DECLARE_CLASS(PropertyBitflag)

 public:
  // bitNames: one text per bit from bit 0 upward, ending with a null pointer.
  PropertyBitflag(PropertyName name, uint32_t flags, int32_t* member, const char16_t* const* bitNames);

  // One line per named bit: the check-box character (U+000E set, U+000D clear)
  // followed by the bit's name.
  std::vector<UString> getBitLines() const;

  const char16_t* const* bitNames;
};
