#pragma once
// A Bezier command that also shapes the formation grid it carries: the
// grid's thickness shifted off centre and squeezed along the path, each from
// a start to a stop value over an easing curve (0: not applied).

#include <cstdint>

#include "world/NavGotoBezier.h"

class NavGotoBezierSqueeze : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoBezierSqueeze)

 public:
  float offCenterStart = 0.0f;
  float offCenterStop = 0.0f;
  int32_t offCenterInterpolation = 0;
  float squeezeStart = 1.0f;
  float squeezeStop = 1.0f;
  int32_t squeezeInterpolation = 0;
};
