/*
 * Turns a drawn text's cell into a world rectangle and hands it to the registered listener, if
 * there is one.
 */
#include "fonts/TextDrawListener.h"

#include <algorithm>

#include "gfx/Renderable.h"

TextDrawListener* TextDrawListener::pListener = nullptr;

TextDrawListener::~TextDrawListener() {
  // A listener that has since been replaced must not unregister its successor.
  if (pListener == this) pListener = nullptr;
}

void TextDrawListener::report(const Renderable& placer, const Renderable& pen, const FontQuad* font,
                              const UString& text, float width, float capitalTop, float cellHeight) {
  if (!pListener) return;
  const V3 corners[4] = {transformCoord(V3(0.0f, -capitalTop, 0.0f), pen.xform),
                         transformCoord(V3(width, -capitalTop, 0.0f), pen.xform),
                         transformCoord(V3(0.0f, -cellHeight, 0.0f), pen.xform),
                         transformCoord(V3(width, -cellHeight, 0.0f), pen.xform)};
  // The text and the pen transform are held by reference, so a listener that keeps them beyond the
  // call must copy them.
  DrawnText drawn{text, placer.color, font, pen.xform, placer.xform.getTranslation(),
                  corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  // The pen may rotate or mirror the cell, so no corner can be assumed to be the leftmost or
  // topmost.
  for (const V3& c : corners) {
    drawn.left = std::min(drawn.left, c.x);
    drawn.right = std::max(drawn.right, c.x);
    drawn.bottom = std::min(drawn.bottom, c.y);
    drawn.top = std::max(drawn.top, c.y);
  }
  pListener->onTextDrawn(drawn);
}
