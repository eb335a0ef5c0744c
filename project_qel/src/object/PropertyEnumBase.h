#pragma once
// The base of the enumeration properties: the number of values and their names
// for the inspector. By itself it binds nothing: no packet form, no text.

#include <cstdint>

#include "object/Property.h"

class PropertyEnumBase : public Property {
  QEL_DECLARE_CLASS(PropertyEnumBase)

 public:
  // valueNames: valueCount texts, or nullptr.
  PropertyEnumBase(PropertyName name, uint32_t flags, int32_t valueCount, const char16_t* const* valueNames);

  int32_t valueCount;
  const char16_t* const* valueNames;
};
