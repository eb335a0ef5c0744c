#pragma once
// The engine mode.

#include <cstdint>

enum QelMode : int32_t {
  MODE_FROZEN = 1,
  MODE_PAUSED = 2,
  MODE_OK = 3,
};
