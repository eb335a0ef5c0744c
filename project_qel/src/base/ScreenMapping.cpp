/*
 * Converts points between window pixels and the logical screen by way of a clamped fraction of
 * each side; z passes through unchanged.
 */
#include "base/ScreenMapping.h"

#include <algorithm>

V3 ScreenMapping::windowToScreen(const V3& p) const {
  const float fx = std::clamp((p.x - float(viewport.left)) / float(viewport.right - viewport.left), 0.0f, 1.0f);
  // Measured from the bottom edge, so viewport.bottom maps to logical y 0 and viewport.top to
  // screenHeight.
  const float fy = std::clamp((p.y - float(viewport.bottom)) / float(viewport.top - viewport.bottom), 0.0f, 1.0f);
  return V3(float(screenWidth) * fx, float(screenHeight) * fy, p.z);
}

V3 ScreenMapping::screenToWindow(const V3& point) const {
  const float left = float(viewport.left), top = float(viewport.top);
  const float bottom = float(viewport.bottom), right = float(viewport.right);
  const float fx = std::clamp(point.x / float(screenWidth), 0.0f, 1.0f);
  const float fy = std::clamp(point.y / float(screenHeight), 0.0f, 1.0f);
  return {left + (right - left) * fx, bottom + (top - bottom) * fy, point.z};
}
