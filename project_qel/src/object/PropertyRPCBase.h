#pragma once
// A remote call of an object as a property: its arguments are the children, so
// that the inspector can edit them and run the call as a button.

#include <cstdint>

#include "object/PropertyContainer.h"

class RPC;

class PropertyRPCBase : public PropertyContainer {
  QEL_DECLARE_CLASS(PropertyRPCBase)

 public:
  PropertyRPCBase(PropertyName name, uint32_t flags);

  // The call this property stands for, with the argument values as edited.
  virtual RPC* getRPC() = 0;
};
