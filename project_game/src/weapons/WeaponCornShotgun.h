#pragma once
// The corn shotgun's own parts of the weapon type scheme (type 12,
// WeaponCornShotgun in WeaponOfType.h): a spray of corn pellets at random
// within pi / 8 of the heading, staggered along it, drawn from the session's
// generator on every side, and its smoke burst and sparks.

#include <cstdint>

// The pellets of a shot at the power level: L / 3 + 4 (truncating), at most
// 6, and 7 from level 20.
int32_t cornPelletCount(int32_t level);
