#pragma once
// The utensil poker's own part of the weapon type scheme (type 6,
// WeaponUtensilPoker in WeaponOfType.h): its fans of forks by power level,
// whose pairs open with the spread step of the shot counter (parallel, one
// unit, two units, one unit over four volleys) and whose single centre fork
// at level 0 wobbles with it.

#include "weapons/Weapon.h"

// The utensil poker's volleys: rows from level 0 to 20; the forks set their own speed.
VolleyTable utensilPokerVolleys();
