#pragma once
// What a lock-step comparison of whole chapters leaves out: the looks that
// each machine gives an object of its own accord. A turret turns toward the
// ship where each machine shows it; a bomb's tilt and a spinning morbling's
// angle are each machine's own; a wreck's own skin is its light frame, drawn
// only where the game is shown; in the water chapter the jellyfish's spheres
// pulse from a phase of each client's own.

#include <cstdint>

class WorldComparer;

void ignoreEachMachinesLooks(WorldComparer& comparer, int32_t chapter);
