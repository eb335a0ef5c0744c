#pragma once
// The reference property that classes bind their members to; it reports the
// class-info of PropertyReferenceBase.

#include "object/PropertyReferenceBase.h"

class PropertyReference : public PropertyReferenceBase {
 public:
  using PropertyReferenceBase::PropertyReferenceBase;
};
