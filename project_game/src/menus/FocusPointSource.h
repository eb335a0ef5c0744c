#pragma once
// Anything listed on a menu screen that keyboard navigation can stop on: it
// names its focus points one index at a time, in cursor coordinates, and
// answers (-1, -1, -1) past the last one.

#include "base/V3.h"

class FocusPointSource {
 public:
  virtual ~FocusPointSource() = default;
  virtual void getFocusPoint(V3& point, int index) = 0;
};
