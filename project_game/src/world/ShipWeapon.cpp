/*
 * Turns a weapon type number into its registered class by a table lookup.
 */
#include "world/ShipWeapon.h"

#include "base/ErrorManager.h"
#include "classes/ClassIds.h"

namespace {

// One class per type number.
constexpr const GameClass::Id* kClassOfType[ShipWeapon::kTypes] = {
    &GameClass::WeaponIonBlaster,  &GameClass::WeaponNeutronGun,    &GameClass::WeaponLaserCannon,
    &GameClass::WeaponVulcanChaingun, &GameClass::WeaponLightningFryer, &GameClass::WeaponPlasmaRifle,
    &GameClass::WeaponUtensilPoker, &GameClass::WeaponBoronRailgun,  &GameClass::WeaponPhotonSwarm,
    &GameClass::WeaponPositronStream, &GameClass::WeaponHypergun,     &GameClass::WeaponRiddler,
    &GameClass::WeaponCornShotgun};

} // namespace

const GameClass::Id& ShipWeapon::classOfType(int32_t type) {
  // Type 13, the number for no weapon, is refused here as well, so callers must sort it out first.
  if (type < 0 || type >= kTypes) QEL_FATAL(u"Unknown weapon type.");
  // The table's order is the numbering: 0 gives WeaponIonBlaster, 12 gives WeaponCornShotgun.
  return *kClassOfType[type];
}
