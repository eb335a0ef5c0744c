#pragma once
// A pointer to another object of the same document: the behaviour of a
// PropertyPointer; its class tells the inspector to pick the target among the
// document's objects.

#include <cstdint>

#include "object/PropertyPointer.h"

class PropertyReferenceBase : public PropertyPointer {
  QEL_DECLARE_CLASS(PropertyReferenceBase)

 public:
  using PropertyPointer::PropertyPointer;
};
