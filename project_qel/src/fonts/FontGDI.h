#pragma once
// A font of the system, rasterised into bitmaps by the platform's font layer
// and drawn from its font cache: a text becomes one or more cache rows the
// first time it is drawn and is drawn from them as long as it stays in use.
// The engine makes one ("Arial", 12 pixels, unit scale) for its console and
// overlays; every bitmap font can make one ("Impact") for the texts it draws
// with the system-font flag.
//
// Sizes are in the font's own pixels ("raw"): the asked height divided by the
// scale's y. Everything drawn is scaled by the scale; measureText reports the
// scaled size. The font's bitmaps are the HQ2X factor larger than its raw size.

#include <cstdint>
#include <memory>

#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "fonts/TextSize.h"
#include "object/QelBase.h"

class FontCache;
class FontCacheEntry;
class Renderable;
namespace plat {
class GdiFont;
}

class FontGDI : public QelBase {
  QEL_DECLARE_CLASS(FontGDI)

 public:
  // Face names must be shorter than this less one character.
  static constexpr size_t LF_FACESIZE = 32;

  // A font of the face whose cell is the height over the scale's y (in raw
  // pixels); fatal when the name is too long or the face has no font.
  FontGDI(int32_t pixelHeight, const V3& scale, const UString& faceName);
  // The cache first, then the platform's font.
  ~FontGDI() override;
  FontGDI(const FontGDI&) = delete;
  FontGDI& operator=(const FontGDI&) = delete;

  // Width and height in raw pixels: the text's extent, widened by the
  // overhangs of its first and last characters and by 2 more pixels. The
  // overhangs asked for are written in the bitmap's pixels, each 1 more than
  // the ink's overhang (1 where the ink does not overhang). An empty text is
  // 0 wide and a cell high and writes no overhang.
  TextSizeRaw measureTextRaw(int32_t* leftOverhang, int32_t* rightOverhang, const UString& text);
  // The raw size times the scale.
  TextSize measureText(const UString& text);
  // Draws the text at the placer, placed by the flags of the bitmap fonts
  // (0x04 to 0x80; 0x100 and 0x200 mean nothing here), in the placer's
  // transform and colour, scaled by the font's scale.
  void drawText(Renderable* placer, uint32_t textFlags, const UString& text);
  void drawTextAt(float x, float y, float z, UColor colour, uint32_t textFlags, const UString& text);
  // The text's cache rows, rasterised and added first when the cache does not
  // hold it; null for an empty text.
  FontCacheEntry* findCachedText(const UString& text);
  // Draws the text into a bitmap, white on black, its first character's ink
  // from 1 pixel right of the left edge, and gives it to the cache; the
  // cache's first row for it, or null for a text of width 0.
  FontCacheEntry* rasteriseText(const UString& text);

  int32_t fontHeight = 0;
  Owned<FontCache> pFontCache;
  int32_t fontHeightRaw = 0;
  int32_t fontBaselineRaw = 0;
  int32_t fontUppercaseLineRaw = 0;
  int32_t fontLowercaseLineRaw = 0;
  V3 scale{1.0f, 1.0f, 1.0f};
  // The platform's font, of cell height HQ2X factor x fontHeightRaw.
  std::unique_ptr<plat::GdiFont> hFont;
};
