#pragma once
// The vulcan chaingun's own parts of the weapon type scheme (type 3,
// WeaponVulcanChaingun in WeaponOfType.h): its volleys by power level from a
// single barrel, a front and a rear pair and a centre barrel whose places
// step with the shot counter, every bolt along the heading, and its flash.

#include "weapons/Weapon.h"

// The chaingun's volleys: rows from level 0 to 20, every bolt at 1000 a
// second.
VolleyTable vulcanChaingunVolleys();
