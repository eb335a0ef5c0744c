#include "fonts/FontGDI.h"

FontGDI::FontGDI(int pixelHeight, float scaleX, float scaleY, float scaleZ, const UString& faceName)
    : pixelHeight(pixelHeight), scale{scaleX, scaleY, scaleZ}, faceName(faceName) {}

TextSizeRaw FontGDI::measureTextRaw(int32_t* leftOverhang, int32_t* rightOverhang, const UString&) {
  if (leftOverhang) *leftOverhang = 0;
  if (rightOverhang) *rightOverhang = 0;
  return TextSizeRaw{};
}

TextSize FontGDI::measureText(const UString& text) {
  const TextSizeRaw raw = measureTextRaw(nullptr, nullptr, text);
  return TextSize{float(raw.width) * scale[0], float(raw.height) * scale[1]};
}

void FontGDI::drawText(Renderable*, uint32_t, const UString&) {}
