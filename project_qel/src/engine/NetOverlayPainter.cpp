/*
 * Draws the network's debugging displays by passing texts on to the given font and outlines and
 * lines to the global drawing functions, without keeping state between calls.
 */
#include "engine/NetOverlayPainter.h"

#include "base/LogicalScreen.h"
#include "fonts/FontQuad.h"
#include "gfx/QelGraphics.h"
#include "gfx/Renderable.h"
#include "gfx/VertexBuffer.h"
#include "object/QelCore.h"

void NetOverlayPainter::drawText(FontQuad* font, const V3& at, uint32_t textFlags, const UString& text) {
  if (!font || text.empty()) return;
  // A temporary renderable places the text.
  Renderable placer;
  placer.setPosition(at.x, at.y, at.z);
  font->drawText(&placer, textFlags, text);
}

// The leading :: calls the global function; without it this method would call itself.
void NetOverlayPainter::drawRectOutline(float left, float top, float right, float bottom, uint32_t colour) {
  ::drawRectOutline(left, top, right, bottom, colour);
}

void NetOverlayPainter::drawLineStrip(const std::vector<V3>& points, uint32_t colour) {
  ::drawLineStrip(points.data(), int(points.size()), colour);
}

// A screen height of 600 gives -300.
float NetOverlayPainter::getScreenBottom() const {
  const QelGraphics* graphics = qelCore ? qelCore->pQelGraphics.get() : nullptr;
  return -0.5f * float(graphics ? graphics->screenHeight : kLogicalScreenHeight);
}
