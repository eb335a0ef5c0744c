#pragma once
// A progress command along its own Bezier path, between two fractions of the
// path's length. For now the fields only, which the formation grid reads.

#include <cstdint>

#include "world/BezierPath.h"
#include "world/NavGoto.h"

class NavGotoBezier : public NavGoto {
  QEL_DECLARE_CLASS(NavGotoBezier)

 public:
  BezierPath path;
  int32_t pathStyle = 0;
  float startCurveA = 0.0f;
  float stopCurveA = 1.0f;
};
