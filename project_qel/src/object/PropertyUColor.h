#pragma once
// A colour member (A8R8G8B8): the packet and text forms of a double word. Its
// class tells the inspector to offer a colour; it is registered beside
// PropertyDWORD, not below it.

#include <cstdint>

#include "object/PropertyDWORD.h"

class PropertyUColor : public PropertyDWORD {
  QEL_DECLARE_CLASS(PropertyUColor)

 public:
  PropertyUColor(PropertyName name, uint32_t flags, UColor* member);
};
