#pragma once
// Where the logical screen lies in the window: the viewport in window pixels
// (the graphics service's) and the logical size. Input maps the mouse and
// touches through it; the graphics service maps window points with it.

#include <cstdint>

#include "base/IntRect.h"
#include "base/LogicalScreen.h"
#include "base/V3.h"

struct ScreenMapping {
  // A window point as a logical point, clamped to the screen.
  V3 windowToScreen(const V3& windowPoint) const;
  // A logical point as a window point, clamped to the viewport.
  V3 screenToWindow(const V3& point) const;

  IntRect viewport;
  int32_t screenWidth = kLogicalScreenWidth;
  int32_t screenHeight = kLogicalScreenHeight;
};
