/*
 * Finds a font file for a face name, sizes it to a cell height in pixels and draws text into
 * 32-bit pixels. createGdiFont asks FontFileMatch for the file, and open works out the size and
 * the baseline. Measuring and drawing both go through glyph, which renders a character at its
 * first use and keeps it, so the widths reported are those drawn. The fonts share one FreeType
 * library, which must outlive each face made from it.
 */
#include "freetype/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "freetype/FontFileMatch.h"
#include "posix/SharedLibrary.h"

namespace plat {

namespace {

// The font rasteriser's functions, opened with the first font.
#define ZK5_FREETYPE_FUNCTIONS(F) \
  F(FT_Done_Face) F(FT_Done_FreeType) F(FT_Get_Char_Index) F(FT_Get_Sfnt_Table) F(FT_Init_FreeType) \
  F(FT_Load_Glyph) F(FT_New_Face) F(FT_Render_Glyph) F(FT_Select_Charmap) F(FT_Set_Char_Size)
struct FreeTypeApi {
  ZK5_FREETYPE_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_FREETYPE_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

const FreeTypeApi& freeType() { return libraryTable<FreeTypeApi>("libfreetype.so.6"); }

// One FreeType library for all fonts, made with the first and freed with the last.
std::shared_ptr<FT_LibraryRec_> sharedLibrary() {
  // A weak pointer, so that this static does not keep the library alive: when the last font goes,
  // lock gives null and the next font makes a new one.
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (std::shared_ptr<FT_LibraryRec_> library = shared.lock()) return library;
  FT_Library raw = nullptr;
  if (freeType().FT_Init_FreeType(&raw) != 0) return nullptr;
  std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { freeType().FT_Done_FreeType(l); });
  shared = library;
  return library;
}

// The face's ascent and descent in font units, the way Windows measures its cell.
void cellMetrics(FT_Face face, int64_t& ascent, int64_t& descent) {
  const auto* os2 = static_cast<const TT_OS2*>(freeType().FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The Windows measures are used only when the table is there and they are not both 0; FreeType
  // marks a missing table with version 0xFFFF.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    // FreeType gives the descender as negative below the baseline, while descent is counted as a
    // positive distance.
    descent = -int64_t(face->descender);
  }
}

} // namespace

std::unique_ptr<GdiFont> createGdiFont(std::u16string_view faceName, int32_t cellHeight) {
  // Negative heights are refused; 0 is allowed and gives a font whose characters have no width and
  // no ink.
  if (cellHeight < 0) return nullptr;
  FontFileMatch match;
  if (!match.find(faceName)) return nullptr;
  return FreeTypeFont::open(match.path, match.index, cellHeight);
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::open(const std::string& path, int index, int32_t cellHeight) {
  std::shared_ptr<FT_LibraryRec_> library = sharedLibrary();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (freeType().FT_New_Face(library.get(), path.c_str(), index, &face) != 0) return nullptr;
  int64_t ascent = 0, descent = 0;
  // A face that cannot be scaled leaves both at 0 and is turned away by the next test, which also
  // keeps the divisions below from a sum of 0.
  if (FT_IS_SCALABLE(face)) cellMetrics(face, ascent, descent);
  if (ascent + descent <= 0) {
    freeType().FT_Done_Face(face);
    return nullptr;
  }
  freeType().FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  // The em size (26.6 fixed point) at which ascent plus descent is the cell
  // height. A cell of 0 is never sized: its glyphs stay empty.
  const int64_t sum = ascent + descent;
  // Half the sum is added to round to nearest. For a cell of 16, 2048 units per em, ascent 1854
  // and descent 434, the sum is 2288 and em is 917, about 14.3 pixels.
  const int64_t em = (int64_t(cellHeight) * 64 * face->units_per_EM + sum / 2) / sum;
  // At 72 dots per inch a point is a pixel, so em is the size in pixels. It is raised to at least
  // 64, one whole pixel.
  if (cellHeight > 0 && freeType().FT_Set_Char_Size(face, 0, FT_F26Dot6(std::max<int64_t>(em, 64)), 72, 72) != 0) {
    freeType().FT_Done_Face(face);
    return nullptr;
  }
  // From here the font owns the face; the failures above had to free it by hand.
  std::unique_ptr<FreeTypeFont> font(new FreeTypeFont(std::move(library), face, cellHeight));
  // The ascent's share of the cell, rounded: 16 x 1854 / 2288 gives 13. This is the baseline's row
  // in drawText.
  font->ascent_ = int32_t(std::clamp<int64_t>((2 * int64_t(cellHeight) * ascent + sum) / (2 * sum), 0, cellHeight));
  return font;
}

FreeTypeFont::FreeTypeFont(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, int32_t cellHeight)
    : library_(std::move(library)), face_(face), cellHeight_(cellHeight) {}

FreeTypeFont::~FreeTypeFont() {
  glyphs_.clear();
  // The face goes before its library: library_ is released only after this body has run.
  freeType().FT_Done_Face(face_);
}

const FreeTypeFont::Glyph& FreeTypeFont::glyph(char16_t character) {
  const auto found = glyphs_.find(character);
  if (found != glyphs_.end()) return found->second;
  // The entry is made before loading, so a character that fails is kept as an empty glyph and not
  // tried again. The reference stays valid when later characters are added, as an unordered_map
  // does not move its elements.
  Glyph& g = glyphs_[character];
  if (cellHeight_ == 0) return g;
  const FT_UInt index = freeType().FT_Get_Char_Index(face_, character);
  if (freeType().FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return g;
  FT_GlyphSlot slot = face_->glyph;
  // Rounds 26.6 fixed point to whole pixels: 610 becomes 642 >> 6 = 10. It is set before
  // rendering, so a space, which has no ink, still moves the pen.
  g.advance = int32_t((slot->advance.x + 32) >> 6);
  if (freeType().FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return g;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = int32_t(bitmap.width);
  g.rows = int32_t(bitmap.rows);
  g.grey.resize(size_t(g.width) * size_t(g.rows));
  for (int32_t y = 0; y < g.rows; ++y) {
    // Rows are copied one at a time because pitch, the step between them, may include padding or
    // be negative; grey holds them without gaps.
    const unsigned char* row = bitmap.buffer + int64_t(y) * bitmap.pitch;
    std::copy(row, row + g.width, g.grey.begin() + int64_t(y) * g.width);
  }
  return g;
}

GdiTextExtent FreeTypeFont::textExtent(std::u16string_view text) {
  GdiTextExtent extent{0, cellHeight_};
  for (const char16_t c : text) extent.width += glyph(c).advance;
  return extent;
}

GdiCharWidths FreeTypeFont::charWidths(char16_t character) {
  const Glyph& g = glyph(character);
  GdiCharWidths widths;
  if (g.width > 0) {
    widths.a = g.left;
    widths.b = g.width;
  }
  // The three widths add up to the advance, so c is negative when ink reaches past it: advance 8,
  // left 1 and width 9 give -2.
  widths.c = g.advance - widths.a - widths.b;
  return widths;
}

void FreeTypeFont::drawText(uint32_t* pixels, int32_t width, int32_t height, int32_t x, std::u16string_view text) {
  if (!pixels || width <= 0 || height <= 0) return;
  // The cell behind the text, black.
  const int32_t right = std::min(width, x + textExtent(text).width);
  for (int32_t y = 0; y < std::min(height, cellHeight_); ++y)
    for (int32_t px = std::max(x, 0); px < right; ++px) pixels[size_t(y) * size_t(width) + size_t(px)] = 0;

  int32_t pen = x;
  for (const char16_t c : text) {
    const Glyph& g = glyph(c);
    for (int32_t row = 0; row < g.rows; ++row) {
      // Row 0 is the top of the cell. With ascent_ 13 and a glyph top of 12, the ink starts at row
      // 1.
      const int32_t py = ascent_ - g.top + row;
      if (py < 0 || py >= height) continue;
      for (int32_t column = 0; column < g.width; ++column) {
        const int32_t px = pen + g.left + column;
        if (px < 0 || px >= width) continue;
        const uint32_t grey = g.grey[size_t(row) * size_t(g.width) + size_t(column)];
        uint32_t& pixel = pixels[size_t(py) * size_t(width) + size_t(px)];
        // The brighter value wins, so a glyph overlapping its neighbour does not darken it. One
        // byte is enough to compare because grey pixels hold it three times: 0x80 is written as
        // 0x808080.
        if (grey > (pixel & 0xFF)) pixel = grey * 0x010101u;
      }
    }
    pen += g.advance;
  }
}

} // namespace plat
