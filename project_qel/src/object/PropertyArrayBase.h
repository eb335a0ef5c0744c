#pragma once
// The base of the array properties: by itself no packet form and no text.

#include <cstdint>

#include "object/Property.h"

class PropertyArrayBase : public Property {
  QEL_DECLARE_CLASS(PropertyArrayBase)

 public:
  // The most elements an array read from a packet may have.
  static constexpr int32_t MAX_ELEMENTS = 1 << 20;

  PropertyArrayBase(PropertyName name, uint32_t flags);
};
