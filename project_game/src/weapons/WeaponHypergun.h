#pragma once
// The hypergun's own parts of the weapon type scheme (type 10, WeaponHypergun
// in WeaponOfType.h): its volleys by power level from a centre gun and three
// pairs, each pair further back and further out and swinging with the sweep
// of the shot counter, and its muzzle flash.

#include "weapons/Weapon.h"

// The hypergun's volleys: rows from level 0 to 10, every shot at 1500 a second.
VolleyTable hypergunVolleys();
