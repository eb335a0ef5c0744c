#pragma once
// The ion blaster's own part of the weapon type scheme (type 0,
// WeaponIonBlaster in WeaponOfType.h): its fans of ion bolts by power level.

#include "weapons/Weapon.h"

// The ion blaster's volleys: rows from level 0 to 20; the bolts set their own speed.
VolleyTable ionBlasterVolleys();
