#pragma once
// The system font rasteriser: a font of the system chosen by face name and
// cell height, which measures texts and draws them into 32-bit bitmaps.
//
// The cell height is the ascent plus the descent: a font asked for 12 pixels
// has lines 12 pixels apart, whatever its em size. Characters are UTF-16 code
// units, each drawn with its own glyph at a whole-pixel pen position; the pen
// advances by the glyph's advance in whole pixels, without kerning.
//
// Face names: "Arial" is Liberation Sans, "Impact" DejaVu Sans Condensed Bold;
// other faces take the system's own choice for the name.

#include <cstdint>
#include <memory>
#include <string_view>

namespace plat {

// The horizontal metrics of one character, in pixels: a is the space before
// its ink (negative when the ink overhangs the pen position to the left), b
// the ink's width, c the space after it (negative when the ink reaches past
// the advance); a + b + c is the advance.
struct GdiCharWidths {
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
};

struct GdiTextExtent {
  int32_t width = 0;
  int32_t height = 0;
};

class GdiFont {
 public:
  virtual ~GdiFont() = default;

  virtual int32_t cellHeight() const = 0;
  // Pixels from the top of the cell to the baseline.
  virtual int32_t ascent() const = 0;
  // The sum of the characters' advances and the cell height.
  virtual GdiTextExtent textExtent(std::u16string_view text) = 0;
  virtual GdiCharWidths charWidths(char16_t character) = 0;
  // Draws the text white on black with grey anti-aliasing into a top-down
  // bitmap of width x height pixels (blue, green, red, unused byte; the three
  // colour bytes carry the grey level): the text's cell, from (x, 0) and as
  // wide as its extent, is filled black first, the baseline lies at the
  // ascent, and where glyphs overlap the lighter grey stays. Pixels outside
  // the bitmap are left out.
  virtual void drawText(uint32_t* pixels, int32_t width, int32_t height, int32_t x, std::u16string_view text) = 0;
};

// The font of that face and cell height; null when the face matches no font
// file or the height is negative. A font of cell height 0 measures every
// character 0 wide and draws nothing.
std::unique_ptr<GdiFont> createGdiFont(std::u16string_view faceName, int32_t cellHeight);

} // namespace plat
