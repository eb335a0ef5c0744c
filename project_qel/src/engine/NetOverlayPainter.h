#pragma once
// The engine's painter for the network's debugging displays: texts with the
// font given, outlines and lines through the graphics service, in the current
// screen's view. The engine object installs one as NetDebugPainter::current.

#include "net/NetDebugPainter.h"

class NetOverlayPainter : public NetDebugPainter {
 public:
  // Nothing without a font or a text.
  void drawText(FontQuad* font, const V3& at, uint32_t textFlags, const UString& text) override;
  void drawRectOutline(float left, float top, float right, float bottom, uint32_t colour) override;
  void drawLineStrip(const std::vector<V3>& points, uint32_t colour) override;
  // Half the logical screen's height below its centre.
  float getScreenBottom() const override;
};
