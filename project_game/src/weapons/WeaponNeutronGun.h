#pragma once
// The neutron gun's own part of the weapon type scheme (type 1,
// WeaponNeutronGun in WeaponOfType.h): its walls of parallel neutron bolts
// by power level.

#include "weapons/Weapon.h"

// The neutron gun's volleys: rows from level 0 to 20; the bolts set their own speed.
VolleyTable neutronGunVolleys();
