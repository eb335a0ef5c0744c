#pragma once
// The muzzle flash of the fast guns: made on this machine only, without a
// call, where the shot is shown, in the game controller's beam layer (the
// layer drawn over the player's shots), at an offset ahead of the fire point
// turned by the heading.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"

// The flash of the named skin at `ahead` along the heading from the fire
// point, with its colour and size, gone in a twelfth of a second. Nothing
// without a game controller or its beam layer.
void addMuzzleFlash(const char16_t* skin, V3 at, float angle, float ahead, uint32_t colour, float size);
