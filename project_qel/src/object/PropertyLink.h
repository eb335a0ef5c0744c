#pragma once
// A reference through an owner's TargetLink to an object of class C. The
// property binds a copy of the link's target; setting it stores the copy and
// then points the link at the new target (which may send the owner the
// link-cleared event). Reports the class-info of PropertyReferenceBase.

#include <cstdint>

#include "object/PropertyReferenceBase.h"
#include "object/TargetLink.h"

template <class C>
class PropertyLink : public PropertyReferenceBase {
 public:
  PropertyLink(PropertyName name, uint32_t flags, TargetLink* link)
      : PropertyReferenceBase(std::move(name), flags, &target), pLink(link), target(dynamic_cast<C*>(link->get())) {}

  void set(QelBase* newTarget) override {
    PropertyReferenceBase::set(newTarget);
    pLink->set(target);
  }

  TargetLink* pLink;
  C* target;
};
