#pragma once
// What the network's debugging displays draw with: texts in a font, outlines
// and lines, in screen units (origin at the screen's centre, y upwards). The
// network service has no drawing of its own; the engine object installs its
// painter as current, and while there is none nothing is drawn.

#include <cstdint>
#include <vector>

#include "base/UString.h"
#include "base/V3.h"

class FontQuad;

class NetDebugPainter {
 public:
  virtual ~NetDebugPainter() = default;

  // One line of text in white at the point, with the font's placement flags.
  virtual void drawText(FontQuad* font, const V3& at, uint32_t textFlags, const UString& text) = 0;
  // A rectangle's outline in the colour (A8R8G8B8).
  virtual void drawRectOutline(float left, float top, float right, float bottom, uint32_t colour) = 0;
  // A connected line through the points, in the colour.
  virtual void drawLineStrip(const std::vector<V3>& points, uint32_t colour) = 0;
  // The y of the screen's bottom edge.
  virtual float getScreenBottom() const = 0;

  static inline NetDebugPainter* current = nullptr;
};
