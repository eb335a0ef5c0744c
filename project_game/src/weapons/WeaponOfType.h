#pragma once
// The thirteen weapon types: one class per type number, each registered under
// its own row of the class table with its parent (WeaponContinuous for the
// types that fire through outlets, Weapon for the rest). The constructor sets
// the type number and the type's intervals and heat per shot; the fire call,
// the power-level curve and the extra state are the shared ones of Weapon,
// told apart by the type's row of WeaponTypeInfo. The names below are the
// types' classes.

#include <cstdint>
#include <type_traits>

#include "weapons/WeaponContinuous.h"
#include "weapons/WeaponTypeInfo.h"

template <int32_t Type>
using WeaponParentOf = std::conditional_t<Type == 4 || Type == 5 || Type == 9, WeaponContinuous, Weapon>;

template <int32_t Type>
class WeaponOfType final : public WeaponParentOf<Type> {
 public:
  static ClassInfo classInfo_;
  static const ClassInfo* staticClass() { return &classInfo_; }
  const ClassInfo* getClass() const override { return &classInfo_; }

  WeaponOfType() {
    const WeaponTypeInfo& info = WeaponTypeInfo::of(Type);
    this->type = Type;
    this->autoFireInterval = info.autoFireInterval;
    this->minTapInterval = info.tapInterval;
    this->heatPerShot = info.heatPerShot;
  }

  // Weapon's state, then the type's extra state.
  void netSerializeState(Packet& packet) override {
    Weapon::netSerializeState(packet);
    this->serializeTypeState(packet);
  }
  void local_fire(V3 at, float angle) override { this->fireAsType(at, angle); }
  // The level stored, then the type's curve.
  void local_setPowerLevel(int32_t level) override {
    Weapon::local_setPowerLevel(level);
    this->applyPowerCurve();
  }

 protected:
  // None, unless the type has its own (below).
  void local_fireEffects(V3, float) override {}
};

// The railgun's and the hypergun's muzzle flashes (weapons/WeaponBoronRailgun.cpp,
// weapons/WeaponHypergun.cpp).
template <>
void WeaponOfType<7>::local_fireEffects(V3 at, float angle);
template <>
void WeaponOfType<10>::local_fireEffects(V3 at, float angle);

using WeaponIonBlaster = WeaponOfType<0>;
using WeaponNeutronGun = WeaponOfType<1>;
using WeaponLaserCannon = WeaponOfType<2>;
using WeaponVulcanChaingun = WeaponOfType<3>;
using WeaponLightningFryer = WeaponOfType<4>;
using WeaponPlasmaRifle = WeaponOfType<5>;
using WeaponUtensilPoker = WeaponOfType<6>;
using WeaponBoronRailgun = WeaponOfType<7>;
using WeaponPhotonSwarm = WeaponOfType<8>;
using WeaponPositronStream = WeaponOfType<9>;
using WeaponHypergun = WeaponOfType<10>;
using WeaponRiddler = WeaponOfType<11>;
using WeaponCornShotgun = WeaponOfType<12>;

// A new weapon of the type number's class, or none outside 0 .. 12.
Weapon* createWeaponOfType(int32_t type);
