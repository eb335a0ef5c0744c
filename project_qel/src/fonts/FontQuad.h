#pragma once
// A bitmap font: every character is drawn as a glyph skin cut from a texture of
// glyph pages. A code point (one UTF-16 unit) finds its glyph through a
// two-level directory indexed by its high and its low byte; a block of 256
// symbols is made the first time one of its code points is looked up.
//
// Glyph pages are made per code page: glyph number n of the pages is the
// character that byte n has in the current language's code page, or for the
// code pages "Korean" and "Japanese" entry n of a code-point table resource.
// Accented letters of the code pages 1250 and 1252 can be composed from a base
// letter and an accent glyph.
//
// Text geometry: y grows upwards and a glyph hangs down and to the right from
// its pen position (every glyph skin gets alignment 7). A text is laid out
// from left to right in its stored order, whatever the reading order of the
// language: right-to-left texts are stored in display order.
//
// Placement flags (textFlags), for every drawing operation:
//   0x01, 0x02  none (left and top are the default anchor)
//   0x04        x minus half the text width: centred
//   0x08        x minus the text width: right-aligned
//   0x10        y plus half the cell height: anchored at the middle of the cell
//   0x20        y plus the cell height: anchored at the bottom of the cell
//   0x40        y plus (uppercase line + baseline) / 2: the middle of the capitals
//   0x80        y plus the baseline
//   0x100       never through the cache
//   0x200       measured and drawn with the font's system-font fallback
// Offsets of whole pixels, truncated towards zero; set flags add up.

#include <cstdint>
#include <memory>

#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "fonts/FontSymbol.h"
#include "fonts/TextSize.h"
#include "object/QelBase.h"

class FontCache;
class FontGDI;
class Renderable;
class Texture;

class FontQuad : public QelBase {
  QEL_DECLARE_CLASS(FontQuad)

 public:
  static constexpr uint32_t FLAG_CENTRED = 0x04;
  static constexpr uint32_t FLAG_RIGHT = 0x08;
  static constexpr uint32_t FLAG_MIDDLE_OF_CELL = 0x10;
  static constexpr uint32_t FLAG_BOTTOM_OF_CELL = 0x20;
  static constexpr uint32_t FLAG_MIDDLE_OF_CAPITALS = 0x40;
  static constexpr uint32_t FLAG_BASELINE = 0x80;
  static constexpr uint32_t FLAG_NO_CACHE = 0x100;
  static constexpr uint32_t FLAG_SYSTEM_FONT = 0x200;
  // The first glyph number that continues after the last loaded glyph.
  static constexpr uint16_t CONTINUE = 0xFFFF;
  // The vertical accent offset that setCompositeChar computes.
  static constexpr int32_t AUTO_OFFSET = -999;

  FontQuad();
  // Frees the system font, the cache and every symbol block; the glyph skins
  // stay with their textures.
  ~FontQuad() override;
  FontQuad(const FontQuad&) = delete;
  FontQuad& operator=(const FontQuad&) = delete;

  // Copies the four raw metrics into the on-screen ones.
  void onPresentationRestored() override;

  // Gives the skins of the texture glyph numbers from firstGlyph on (CONTINUE:
  // after the last loaded glyph) and code points through the identity table or
  // the current language's code page; glyph number 32 is skipped. Then the
  // cell height and the baseline are recomputed.
  void addSourceTexture(Texture* texture, uint16_t firstGlyph, bool bIdentityTable);
  // Sets fontName; adds the textures registered as "%s%d" (n = 1, 2, ... up to
  // the first missing one), then those registered as "%sExtra%d" from glyph 256.
  void addSourceTextures(const UString& textureName);
  // The composed letters of the current language, when it asks for them.
  void addCompositeChars();
  // The target draws as the base's glyph with the accent's glyph centred above
  // (or below) it; AUTO_OFFSET puts the accent's lower edge one pixel above the
  // top of the letter.
  void setCompositeChar(uint16_t target, uint16_t base, uint16_t accent, int32_t offset);
  // Called by the loading screen after the pages are loaded; nothing to do.
  void postLoad();
  // Called by the loading screen for its smaller fonts; no effect on the font.
  void setScreenMapped();
  // Makes the font's cache of pre-rendered lines (rows a cell high, named
  // "%s%dpx" of fontName and fontHeightRaw), then brings the on-screen metrics
  // up to date.
  void createCache();

  // The symbol of the code point; its block is made (zeroed) on first use.
  FontSymbol* getSymbol(uint16_t codePoint);
  // The advance of the symbol: its glyph's width in whole pixels, or
  // spaceWidth without a glyph, plus its spacing when bWithSpacing.
  int32_t getAdvance(const FontSymbol& symbol, bool bWithSpacing) const;

  // Width and height in pixels. Trailing spacing: the spacing of the last
  // character counts too. With a limit, only the characters that fit into it
  // are measured and their count is written back into the limit.
  TextSizeRaw measureTextRaw(bool bTrailingSpacing, int32_t* limit, uint32_t textFlags, const UString& text);
  TextSize measureText(bool bTrailingSpacing, int32_t* limit, uint32_t textFlags, const UString& text);
  // The size of a text with colour markup: the marks take no room.
  TextSizeRaw measureMarkedTextRaw(const UString& text);
  TextSize measureMarkedText(const UString& text);

  // Draws the text at the placer's position, in its transform and colour.
  void drawText(Renderable* placer, uint32_t textFlags, const UString& text);
  void drawTextAt(float x, float y, float z, UColor colour, uint32_t textFlags, const UString& text);
  // With the graphics service's text shadows on, first the shadow: the placer
  // moved by the offset, in the shadow colour. Then the text.
  void drawTextWithShadow(Renderable* placer, uint32_t textFlags, const V3& shadowOffset, UColor shadowColour,
                          const UString& text);
  // Centred, anchored at the bottom of the cell (flags 0x24).
  void drawTextWithShadowAt(float x, float y, float z, UColor colour, const V3& shadowOffset,
                            UColor shadowColour, const UString& text);
  // A text wider than maxWidth is cut and ended with "...", the whole within maxWidth.
  void drawTextEllipsis(Renderable* placer, uint32_t textFlags, int32_t maxWidth, const UString& text);

  // Whether a text would be drawn through the font's cache: the font and the
  // graphics service allow it, the flags do not forbid it and the text has at
  // least 4 characters.
  bool isCacheAllowed(uint32_t textFlags, const UString& text) const;

  // The system-font fallback (flag 0x200), made on first use.
  FontGDI* getGDIFont();

  int32_t spaceWidth = 4;
  int32_t glyphSpacing = 1;
  int32_t fontHeightRaw = 0;
  int32_t fontBaselineRaw = 0;
  int32_t fontUppercaseLineRaw = 0;
  int32_t fontLowercaseLineRaw = 0;
  int32_t fontHeight = 0;
  int32_t fontBaseline = 0;
  int32_t fontUppercaseLine = 0;
  int32_t fontLowercaseLine = 0;
  bool bUseFontCache = true;
  bool bWhiteCacheBackground = false;
  Owned<FontCache> pFontCache;
  UString fontName = u"<unknown>";
  std::unique_ptr<FontSymbol[]> symbolBlocks[256];
  uint16_t nextSymbolToLoad = 0;
  // The page that loaded the font's first glyph: it names the data when a
  // glyph that the font needs is missing.
  Texture* firstGlyphPage = nullptr;
  Owned<FontGDI> pGDIFont;

 private:
  // The offset of the pen from the placer for the flags and the text's width.
  V3 placementOffset(uint32_t textFlags, int32_t textWidth) const;
  void recomputeMetrics();
};
