#pragma once
// The scenery style of each chapter's background: 1 space, 2 underwater,
// 3 black, 4 storm, 5 earth.

#include <cstdint>

// The style of planet 0 to 11; any other planet has space.
int32_t planetSceneryStyle(int32_t planet);
