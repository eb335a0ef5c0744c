#pragma once
// The engine's own system font, as far as the engine object and the bitmap
// fonts use it: created with a pixel height, a scale and a face name, and
// asked to measure and draw a text. Rasterising comes with the system font's
// own implementation; until then it measures every text as 0 by 0 and draws
// nothing.

#include <cstdint>

#include "base/UString.h"
#include "fonts/TextSize.h"
#include "object/QelBase.h"

class Renderable;

class FontGDI : public QelBase {
 public:
  FontGDI(int pixelHeight, float scaleX, float scaleY, float scaleZ, const UString& faceName);

  // Width and height in pixels; the overhangs of the first and the last
  // character are written where given.
  TextSizeRaw measureTextRaw(int32_t* leftOverhang, int32_t* rightOverhang, const UString& text);
  // The raw size scaled.
  TextSize measureText(const UString& text);
  // Draws the text at the placer with the placement flags of the bitmap fonts.
  void drawText(Renderable* placer, uint32_t textFlags, const UString& text);

  int pixelHeight = 0;
  float scale[3] = {};
  UString faceName;
};
