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

  WeaponOfType() { this->setTypeValues(Type); }

  // Weapon's state, then the type's extra state.
  void netSerializeState(Packet& packet) override {
    Weapon::netSerializeState(packet);
    this->serializeTypeState(packet);
  }
  void local_fire(V3 at, float angle) override { this->fireAsType(at, angle); }
  // The level stored, then the type's curve; a continuous type's outlets
  // are built anew for it.
  void local_setPowerLevel(int32_t level) override {
    Weapon::local_setPowerLevel(level);
    this->applyPowerCurve();
    if constexpr (std::is_base_of_v<WeaponContinuous, WeaponOfType>) this->rebuildOutlets();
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
// The chaingun's flash (weapons/WeaponVulcanChaingun.cpp); the shotgun's
// pellets and its burst (weapons/WeaponCornShotgun.cpp).
template <>
void WeaponOfType<3>::local_fireEffects(V3 at, float angle);
template <>
void WeaponOfType<12>::local_fire(V3 at, float angle);
template <>
void WeaponOfType<12>::local_fireEffects(V3 at, float angle);

// The laser cannon and the riddler fire through outlets and have members of
// their own: their classes are whole specialisations (weapons/
// WeaponLaserCannon.h, weapons/WeaponRiddler.h).
template <>
class WeaponOfType<2>;
template <>
class WeaponOfType<11>;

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
