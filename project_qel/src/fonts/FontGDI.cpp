/*
 * Measures and draws texts with a system font by way of a cache. A text is rasterised into a black
 * bitmap when the cache does not hold it, cut into cache rows, and from then on drawn as quads
 * from those rows. Font and cache work at the HQ2X factor times the raw size, measured sizes are
 * divided by it again, and the font's scale is applied last, when measuring or drawing.
 */
#include "fonts/FontGDI.h"

#include <vector>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "fonts/FontCache.h"
#include "fonts/FontCacheEntry.h"
#include "fonts/TextDrawListener.h"
#include "fonts/TextPlacement.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "plat/GdiFont.h"

QEL_REGISTER_CLASS(FontGDI, QelBase, QEL_NO_FACTORY);

FontGDI::FontGDI(int32_t pixelHeight, const V3& fontScale, const UString& fontName) {
  scale = fontScale;
  fontHeight = pixelHeight;
  // The raw height is the height before scaling, and the lines below are fixed shares of it, cut
  // to whole pixels: 20 raw pixels give a baseline of 16, an uppercase line of 4 and a lowercase
  // line of 6.
  fontHeightRaw = int32_t(float(fontHeight) / scale.y);
  fontBaselineRaw = fontHeightRaw * 80 / 100;
  fontUppercaseLineRaw = fontHeightRaw * 20 / 100;
  fontLowercaseLineRaw = fontHeightRaw * 34 / 100;
  QEL_LOG(u"Creating GDI font (height=%d pixels, raw=%d).", fontHeight, fontHeightRaw);
  QEL_LOG(u"fontBaselineRaw=%d, fontUppercaseLineRaw=%d, fontLowercaseLineRaw=%d", fontBaselineRaw,
          fontUppercaseLineRaw, fontLowercaseLineRaw);
  QEL_ASSERT(fontName.length()<LF_FACESIZE-1);

  const int32_t f = Texture::getHQ2XFactor();
  hFont = plat::createGdiFont(fontName, f * fontHeightRaw);
  QEL_ASSERT(hFont!=NULL);

  // Rows are one pixel line higher than the font. The background has to be white because filling a
  // row from a bitmap sets only the alpha.
  pFontCache = new FontCache(f * fontHeightRaw + 1, true, formatString(u"%s%dpx", fontName, fontHeight));
}

FontGDI::~FontGDI() {
  pFontCache = nullptr;
  hFont.reset();
}

// Ink that sticks out beyond the first or last character's cell widens the text, plus one pixel at
// each end. An extent of 100 with a = -2 and c = 1 gives a width of 104, a left overhang of 3 and
// a right one of 1. The overhangs stay in enlarged pixels, unlike the returned size, and are not
// written for an empty text.
TextSizeRaw FontGDI::measureTextRaw(int32_t* leftOverhang, int32_t* rightOverhang, const UString& text) {
  if (text.empty()) return TextSizeRaw{0, fontHeightRaw};
  const plat::GdiTextExtent extent = hFont->textExtent(text);
  const int32_t first = hFont->charWidths(text.front()).a;
  const int32_t last = hFont->charWidths(text.back()).c;
  int32_t width = extent.width;
  if (first < 0) width -= first;
  if (last < 0) width -= last;
  width += 2;
  if (leftOverhang) *leftOverhang = (first < 0 ? -first : 0) + 1;
  if (rightOverhang) *rightOverhang = (last < 0 ? -last : 0) + 1;
  const int32_t f = Texture::getHQ2XFactor();
  return TextSizeRaw{width / f, extent.height / f};
}

TextSize FontGDI::measureText(const UString& text) {
  const TextSizeRaw raw = measureTextRaw(nullptr, nullptr, text);
  return TextSize{float(raw.width) * scale.x, float(raw.height) * scale.y};
}

void FontGDI::drawText(Renderable* placer, uint32_t textFlags, const UString& text) {
  if (text.empty()) return;
  const TextSizeRaw size = measureTextRaw(nullptr, nullptr, text);
  V3 offset = TextPlacement::offset(textFlags, size.width, fontHeightRaw, fontUppercaseLineRaw, fontBaselineRaw);
  // The offset was worked out in raw pixels and becomes part of the pen's position, which its own
  // scale does not affect.
  offset.x *= scale.x;
  offset.y *= scale.y;

  Renderable pen;
  pen.color = placer->color;
  pen.bDecoration = true;
  pen.position = V3(offset.x, offset.y, 0.0f);
  pen.scale = scale;
  pen.postXform = placer->xform;
  pen.updateXform();
  TextDrawListener::report(*placer, pen, nullptr, text, float(size.width), float(fontUppercaseLineRaw),
                           float(size.height));
  for (FontCacheEntry* entry = findCachedText(text); entry; entry = entry->pNextLine) {
    entry->draw(&pen);
    pen.position.x += entry->pQuad->width * scale.x;
    // The next row is placed by the pen's transform, so moving the position alone would draw the
    // rows on top of each other.
    pen.updateXform();
  }
}

void FontGDI::drawTextAt(float x, float y, float z, UColor colour, uint32_t textFlags, const UString& text) {
  Renderable placer;
  placer.color = colour;
  placer.setPosition(x, y, z);
  drawText(&placer, textFlags, text);
}

FontCacheEntry* FontGDI::findCachedText(const UString& text) {
  if (FontCacheEntry* entry = pFontCache->findText(text)) return entry;
  return rasteriseText(text);
}

FontCacheEntry* FontGDI::rasteriseText(const UString& text) {
  int32_t leftOverhang = 0;
  const TextSizeRaw size = measureTextRaw(&leftOverhang, nullptr, text);
  const int32_t f = Texture::getHQ2XFactor();
  const int32_t width = size.width * f, height = size.height * f;
  // A null result is allowed here: the loop in drawText then draws nothing.
  if (width <= 0 || height <= 0) return nullptr;
  // Zero is black, which becomes alpha 0 in the cache row wherever no letter is drawn.
  std::vector<uint32_t> bitmap(size_t(width) * size_t(height), 0u);
  // The text starts leftOverhang pixels in, so ink to the left of the first character's origin
  // still lands in the bitmap.
  hFont->drawText(bitmap.data(), width, height, leftOverhang, text);
  return pFontCache->addTextFromBitmap(bitmap.data(), text, width, height);
}
