#pragma once
// The numbered variants of a shot class (BulletHyperGun1, BulletIon1, ...):
// each is registered under its own row of the class table with the base as
// its parent, and its constructor runs the base's and then applies the
// base's row of the variant. The base provides
//   struct Variant { const char* className; ... };
//   static const Variant variants[];     (indexed by the variant's number)
//   void applyVariant(const Variant&);
// and the base's source instantiates each variant (template class ...).

#include "base/ClassInfo.h"

template <class Base, int N>
class BulletVariant final : public Base {
 public:
  static ClassInfo classInfo_;
  static const ClassInfo* staticClass() { return &classInfo_; }
  const ClassInfo* getClass() const override { return &classInfo_; }

  BulletVariant() { this->applyVariant(Base::variants[N]); }
};

template <class Base, int N>
ClassInfo BulletVariant<Base, N>::classInfo_{Base::variants[N].className, &Base::classInfo_,
                                             QEL_FACTORY(BulletVariant)};
