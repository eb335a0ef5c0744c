#pragma once
// The boron railgun's own parts of the weapon type scheme (type 7,
// WeaponBoronRailgun in WeaponOfType.h): its volleys by power level from a
// centre gun, a front pair and a rear pair whose side distance alternates
// with the shot counter (2 closer on even volleys, 2 wider on odd ones), and
// its muzzle flash.

#include "weapons/Weapon.h"

// The railgun's volleys: rows from level 0 to 20, every shot at 3000 a
// second along the heading.
VolleyTable boronRailgunVolleys();
