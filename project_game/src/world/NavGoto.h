#pragma once
// The base of the commands that carry an enemy along a route by progress: how
// fast the progress runs and the easing curve over it. For now the fields
// only, which the formation grid reads; the movement itself comes later.

#include <cstdint>

#include "world/NavCommand.h"

class NavGoto : public NavCommand {
  QEL_DECLARE_CLASS(NavGoto)

 public:
  bool bTimeBased = false;
  float speed = 0.0f;
  float progressRate = 0.0f;
  float progress = 0.0f;
  int32_t curveEasing = 1;
};
