#pragma once
// A vertex of a level document's path: a point and the tangent through it,
// edited in the plane (their z is no property).

#include "base/V3.h"
#include "object/QelBase.h"

class BezierVertex : public QelBase {
  QEL_DECLARE_CLASS(BezierVertex)

 public:
  // The base's, then "vertex" and "tangent", each with "x" and "y".
  void addPropertiesTo(PropertyContainer& container) override;

  V3 vertex;
  V3 tangent;
};
