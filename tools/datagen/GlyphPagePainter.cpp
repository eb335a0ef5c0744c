/*
 * Turns font faces and drawn shapes into glyph bitmaps and packs them into sheet pictures with
 * matching descriptions for the archive. rasterise picks the cell size that best fits a font row
 * and yields one glyph per code position, while symbols draws a symbol sheet's shapes. Either list
 * then goes through pack, by way of addPages or addSheet. The order of the list is the order of
 * the skins throughout, so a character is found by its place and a position without ink still
 * needs a blank glyph.
 */
#include "GlyphPagePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ArchiveBuilder.h"
#include "Canvas.h"
#include "base/StringUtils.h"
#include "fonts/CodePageTable.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"
#include "plat/GdiFont.h"

namespace {

// How each font row is drawn, in the manifest's order: the face, the range
// of cell heights searched for the one whose capital and small letters fall
// on the row's lines, and whether the glyphs get a dark outline.
struct FaceChoice {
  const char16_t* face;
  // Both ends are included in the search.
  int lowestCell, highestCell;
  bool bOutline;
};
// Chosen by the font row's index in the manifest, so the order here has to follow the rows there.
// A row past the end is refused by rasterise.
constexpr FaceChoice kFaces[] = {
    {u"DejaVu Sans Mono Bold", 10, 10, false},
    {u"DejaVu Sans Bold", 9, 16, false},
    {u"DejaVu Sans Bold", 9, 16, true},
    {u"Liberation Sans Bold", 16, 34, false},
    {u"DejaVu Sans Condensed Bold", 32, 72, false},
};
constexpr size_t kFaceCount = sizeof(kFaces) / sizeof(kFaces[0]);

constexpr uint32_t kOutlineColour = 0x202020;
constexpr char16_t kDotlessI = 0x0131;
// The position whose code page character is replaced by the dotless i.
constexpr int kDotlessIPosition = 0x7F;
constexpr int kSpacePosition = 32;
// The positions without ink besides the unlisted control codes.
constexpr int kEmptyPositions[] = {0, 0x1E};
// The drawn symbols: check, cross, four arrows, two selector arrows, back,
// next, (11 none), medal, help, lock, price.
enum Symbol { SYMBOL_NONE, CHECK, CROSS, LEFT, RIGHT, UP, DOWN, SELECT_LEFT, SELECT_RIGHT, BACK, NEXT, NONE11, MEDAL, HELP, LOCK, PRICE };
// The enum values are the code positions themselves: 1 to 15 are drawn, except 11, which stays
// blank.
constexpr int kLastSymbol = PRICE;

uint8_t alphaOf(uint32_t argb) { return uint8_t(argb >> 24); }

// A rendered character in a padded bitmap: white ink with alpha.
struct Rendered {
  int width = 0, height = 0;
  int pen = 0;       // the column of the pen position
  int advance = 0;
  std::vector<uint32_t> argb;
  // Faint edge pixels and outline pixels count as ink too, since any alpha above zero does.
  bool ink(int x, int y) const { return alphaOf(argb[size_t(y * width + x)]) != 0; }
  int firstInkRow() const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (ink(x, y)) return y;
    // No ink at all. rasterise relies on the negative value to reject a size that draws nothing.
    return -1;
  }
};

// Dark ink around the white: each pixel's outline takes the strongest
// neighbouring ink, and the white is laid over it.
void addOutline(Rendered& r) {
  // Written to a separate buffer, because the neighbours still to be read must keep their original
  // ink.
  std::vector<uint32_t> out(r.argb.size());
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      // The pixel itself is among the nine, so the outline's strength is at least that of its own
      // ink.
      int around = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < r.width && ny < r.height)
            around = std::max(around, int(alphaOf(r.argb[size_t(ny * r.width + nx)])));
        }
      const double ink = alphaOf(r.argb[size_t(y * r.width + x)]) / 255.0, edge = around / 255.0;
      // White with coverage ink laid over the dark outline with coverage edge. For an ink of
      // 51/255 under a full edge the alpha is 1 and each channel is 51 + 32 * 0.8, rounded to 77.
      const double alpha = ink + edge * (1.0 - ink);
      uint32_t pixel = 0;
      // Guards the division by alpha in channel; a pixel with no ink around it stays fully
      // transparent.
      if (alpha > 0.0) {
        auto channel = [&](int shift) {
          const double dark = ((kOutlineColour >> shift) & 0xFF) / 255.0;
          return uint32_t(std::lround((ink + dark * edge * (1.0 - ink)) / alpha * 255.0));
        };
        pixel = uint32_t(std::lround(alpha * 255.0)) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
      }
      out[size_t(y * r.width + x)] = pixel;
    }
  }
  r.argb = std::move(out);
}

Rendered render(plat::GdiFont& font, char16_t c, int topPad, bool bOutline) {
  const plat::GdiCharWidths w = font.charWidths(c);
  Rendered r;
  const int side = 2;
  r.advance = std::max(1, w.a + w.b + w.c);
  // A negative left bearing moves the pen to the right so that the overhang stays inside the
  // bitmap. With widths -1, 8 and 0 the advance is 7, the pen column 3 and the bitmap 12 wide.
  r.pen = side + std::max(0, -w.a);
  r.width = r.pen + std::max(r.advance, w.a + w.b) + side;
  // The padding at the sides and below also leaves room for the one-pixel outline.
  r.height = topPad + font.cellHeight() + side;
  std::vector<uint32_t> cell(size_t(r.width * font.cellHeight()), 0);
  const char16_t text[1] = {c};
  if (font.cellHeight() > 0) font.drawText(cell.data(), r.width, font.cellHeight(), r.pen, std::u16string_view(text, 1));
  r.argb.assign(size_t(r.width * r.height), 0);
  for (int y = 0; y < font.cellHeight(); ++y)
    for (int x = 0; x < r.width; ++x) {
      // The lowest colour byte of the drawn text serves as coverage. It becomes the alpha of a
      // white pixel, moved down by topPad rows.
      const uint32_t grey = cell[size_t(y * r.width + x)] & 0xFF;
      if (grey) r.argb[size_t((y + topPad) * r.width + x)] = grey << 24 | 0xFFFFFF;
    }
  if (bOutline) addOutline(r);
  return r;
}

// The glyph from the cell's top row down to its lowest ink row, from the pen
// (or the ink left of it) over the advance (or the ink right of it).
GlyphPagePainter::Glyph cut(const Rendered& r, int topRow) {
  // Starts from the box of the advance, and ink can only widen it. A character without ink below
  // topRow therefore still gives a glyph one row high.
  int left = r.pen, right = r.pen + r.advance - 1, bottom = topRow;
  for (int y = topRow; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (r.ink(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  GlyphPagePainter::Glyph g;
  g.width = right - left + 1;
  g.height = bottom - topRow + 1;
  g.argb.assign(size_t(g.width * g.height), 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) g.argb[size_t(y * g.width + x)] = r.argb[size_t((y + topRow) * r.width + x + left)];
  return g;
}

GlyphPagePainter::Glyph emptyGlyph(int width) {
  GlyphPagePainter::Glyph g;
  // At least one pixel each way, so that even a blank position takes up a skin.
  g.width = std::max(1, width);
  g.height = 1;
  g.argb.assign(size_t(g.width), 0);
  return g;
}

// A symbol of size x size pixels under top empty rows: white shapes.
GlyphPagePainter::Glyph drawSymbol(int symbol, int size, int top) {
  GlyphPagePainter::Glyph g;
  g.width = size;
  g.height = top + size;
  MemoryImageFile image(g.width, g.height);
  Canvas canvas(image);
  // Transparent but white, so the empty pixels have the same colour as the ink and differ in alpha
  // alone.
  canvas.fill(0, 0, g.width, g.height, 0x00FFFFFF);
  const uint32_t white = 0xFFFFFFFF;
  // Shapes are given as fractions of the size, and the pen is a tenth of it but not below 0.6: 2
  // at size 20, 0.6 at size 5.
  const double s = size, y0 = top, m = s * 0.5, pen = std::max(0.6, s / 10.0);
  switch (symbol) {
    case CHECK:
      canvas.line(s * 0.12, y0 + s * 0.55, s * 0.4, y0 + s * 0.82, pen, white);
      canvas.line(s * 0.4, y0 + s * 0.82, s * 0.9, y0 + s * 0.18, pen, white);
      break;
    case CROSS:
      canvas.line(s * 0.18, y0 + s * 0.18, s * 0.82, y0 + s * 0.82, pen, white);
      canvas.line(s * 0.82, y0 + s * 0.18, s * 0.18, y0 + s * 0.82, pen, white);
      break;
    case LEFT: canvas.triangle(s * 0.1, y0 + m, s * 0.9, y0 + s * 0.1, s * 0.9, y0 + s * 0.9, white); break;
    case RIGHT: canvas.triangle(s * 0.9, y0 + m, s * 0.1, y0 + s * 0.1, s * 0.1, y0 + s * 0.9, white); break;
    case UP: canvas.triangle(m, y0 + s * 0.1, s * 0.1, y0 + s * 0.9, s * 0.9, y0 + s * 0.9, white); break;
    case DOWN: canvas.triangle(m, y0 + s * 0.9, s * 0.1, y0 + s * 0.1, s * 0.9, y0 + s * 0.1, white); break;
    case SELECT_LEFT: canvas.triangle(s * 0.25, y0 + m, s * 0.75, y0 + s * 0.25, s * 0.75, y0 + s * 0.75, white); break;
    case SELECT_RIGHT: canvas.triangle(s * 0.75, y0 + m, s * 0.25, y0 + s * 0.25, s * 0.25, y0 + s * 0.75, white); break;
    case BACK:
      canvas.triangle(s * 0.05, y0 + m, s * 0.5, y0 + s * 0.15, s * 0.5, y0 + s * 0.85, white);
      canvas.fill(int(s * 0.5), int(y0 + s * 0.38), std::max(1, int(s * 0.45)), std::max(1, int(s * 0.26)), white);
      break;
    case NEXT:
      canvas.triangle(s * 0.95, y0 + m, s * 0.5, y0 + s * 0.15, s * 0.5, y0 + s * 0.85, white);
      canvas.fill(int(s * 0.05), int(y0 + s * 0.38), std::max(1, int(s * 0.45)), std::max(1, int(s * 0.26)), white);
      break;
    case MEDAL:
      canvas.triangle(s * 0.3, y0, s * 0.7, y0, m, y0 + s * 0.5, white);
      canvas.disc(m, y0 + s * 0.65, s * 0.33, white);
      break;
    case HELP:
      canvas.line(s * 0.3, y0 + s * 0.3, m, y0 + s * 0.1, pen, white);
      canvas.line(m, y0 + s * 0.1, s * 0.72, y0 + s * 0.3, pen, white);
      canvas.line(s * 0.72, y0 + s * 0.3, m, y0 + s * 0.55, pen, white);
      canvas.line(m, y0 + s * 0.55, m, y0 + s * 0.68, pen, white);
      canvas.disc(m, y0 + s * 0.88, pen * 1.1, white);
      break;
    case LOCK:
      canvas.line(s * 0.3, y0 + s * 0.45, s * 0.3, y0 + s * 0.2, pen, white);
      canvas.line(s * 0.3, y0 + s * 0.2, s * 0.7, y0 + s * 0.2, pen, white);
      canvas.line(s * 0.7, y0 + s * 0.2, s * 0.7, y0 + s * 0.45, pen, white);
      canvas.fill(int(s * 0.15), int(y0 + s * 0.45), std::max(1, int(s * 0.7)), std::max(1, int(s * 0.5)), white);
      break;
    case PRICE:
      canvas.disc(m, y0 + m, s * 0.45, white);
      // Comes after the disc, as it lays the background value over the disc's middle.
      canvas.fill(int(m - s * 0.08), int(y0 + s * 0.2), std::max(1, int(s * 0.16)), std::max(1, int(s * 0.6)), 0x00FFFFFF);
      break;
    default:
      break;
  }
  // Row by row from the top, the order in which pack reads a glyph.
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) g.argb.push_back(canvas.at(x, y));
  return g;
}

// The editor's symbols: outlined and filled squares, discs, diamonds and
// crosses, four each.
GlyphPagePainter::Glyph drawEditorSymbol(int index, int size) {
  GlyphPagePainter::Glyph g;
  g.width = g.height = size;
  MemoryImageFile image(size, size);
  Canvas canvas(image);
  canvas.fill(0, 0, size, size, 0x00FFFFFF);
  const uint32_t white = 0xFFFFFFFF;
  // Within a group of four the shape shrinks as the inset grows: at size 12 the insets are 1, 2, 3
  // and 4.
  const double s = size, m = s * 0.5, inset = 1.0 + (index % 4) * s / 12.0;
  switch (index / 4) {
    case 0: canvas.outline(int(inset), int(inset), std::max(1, int(s - 2 * inset)), std::max(1, int(s - 2 * inset)), white); break;
    case 1: canvas.disc(m, m, m - inset, white); break;
    // Two triangles sharing the vertical axis make the diamond.
    case 2: canvas.triangle(m, inset, s - inset, m, m, s - inset, white); canvas.triangle(m, inset, inset, m, m, s - inset, white); break;
    default:
      canvas.line(inset, m, s - inset, m, 0.7, white);
      canvas.line(m, inset, m, s - inset, 0.7, white);
      break;
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) g.argb.push_back(canvas.at(x, y));
  return g;
}

// The number of drawn editor symbols.
constexpr int kEditorSymbols = 16;
// The GUI sheet's symbols, one per code point from U+0000.
constexpr int kGuiSymbols = 32;


// Rows of glyphs, one pixel apart, each page at most kMaxPageSide each way.
bool pack(const std::vector<GlyphPagePainter::Glyph>& glyphs, std::vector<std::unique_ptr<MemoryImageFile>>& pages,
          std::vector<SheetDescription>& descriptions, std::string& problem) {
  const int side = GlyphPagePainter::kMaxPageSide;
  std::vector<std::vector<SheetSkinRecord>> skins(1);
  std::vector<int> heights(1, 0);
  int x = 0, y = 0, rowHeight = 0, widest = 0;
  std::vector<int> widths(1, 0);
  for (const GlyphPagePainter::Glyph& g : glyphs) {
    // Checked first, so that a glyph is certain to fit on a fresh page and the two wraps below
    // need no second try.
    if (g.width > side || g.height > side) {
      problem = "a glyph is larger than a page";
      return false;
    }
    // A full row moves on to the next before the height is tested, since the new row may be the
    // one that no longer fits. After a row 10 high starting at 0, the next starts at 11.
    if (x + g.width > side) {
      x = 0;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    if (y + g.height > side) {
      // A new page needs an entry in all three lists, as they are indexed together when the pages
      // are drawn.
      skins.emplace_back();
      heights.push_back(0);
      widths.push_back(0);
      x = y = rowHeight = 0;
    }
    skins.back().push_back({x, y, g.width, g.height, 0, 0});
    x += g.width + 1;
    rowHeight = std::max(rowHeight, g.height);
    heights.back() = std::max(heights.back(), y + g.height);
    // x already includes the gap after the glyph, so one is taken off. Pages are cut to the area
    // used, not padded to the full side.
    widths.back() = std::max(widths.back(), x - 1);
    widest = std::max(widest, widths.back());
  }
  // Runs on across pages: the skins were recorded in glyph order, so counting on finds the glyph
  // of each skin.
  size_t next = 0;
  for (size_t p = 0; p < skins.size(); ++p) {
    // An empty glyph list still gives one page, of one pixel and without skins.
    auto image = std::make_unique<MemoryImageFile>(std::max(1, widths[p]), std::max(1, heights[p]));
    Canvas canvas(*image);
    canvas.fill(0, 0, canvas.width(), canvas.height(), 0x00FFFFFF);
    for (const SheetSkinRecord& r : skins[p]) {
      const GlyphPagePainter::Glyph& g = glyphs[next++];
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx) canvas.put(r.left + gx, r.top + gy, g.argb[size_t(gy * g.width + gx)]);
    }
    SheetDescription d;
    d.width = canvas.width();
    d.height = canvas.height();
    d.bHasAlpha = true;
    d.skins = skins[p];
    descriptions.push_back(std::move(d));
    pages.push_back(std::move(image));
  }
  return true;
}

} // namespace

bool GlyphPagePainter::rasterise(size_t rowIndex, const ResourceManifest::FontRow& font, std::vector<Glyph>& glyphs,
                                 std::string& problem) {
  glyphs.clear();
  if (rowIndex >= kFaceCount) {
    problem = "no face for the font '" + toUtf8(font.name) + "'";
    return false;
  }
  const FaceChoice& face = kFaces[rowIndex];
  // The two extra rows keep topRow below from going negative, even when the outline raises a
  // letter by one row.
  const int topPad = font.capitalTop + 2;
  // The cell height whose small letters' top lies nearest to its line once
  // the capitals' top lies on its own.
  std::unique_ptr<plat::GdiFont> best;
  // Larger than a real error, so the first usable size is taken. The strict comparison then keeps
  // the smaller cell on a tie.
  int bestError = 1 << 30;
  for (int cell = face.lowestCell; cell <= face.highestCell; ++cell) {
    std::unique_ptr<plat::GdiFont> candidate = plat::createGdiFont(face.face, cell);
    if (!candidate) {
      problem = "no font file for the face '" + toUtf8(face.face) + "'";
      return false;
    }
    const int capital = render(*candidate, u'H', topPad, face.bOutline).firstInkRow();
    const int small = render(*candidate, u'x', topPad, face.bOutline).firstInkRow();
    const int error = std::abs((small - capital) - (font.smallTop - font.capitalTop));
    if (capital >= 0 && small >= 0 && error < bestError) {
      bestError = error;
      best = std::move(candidate);
    }
  }
  if (!best) {
    problem = "the face '" + toUtf8(face.face) + "' draws no letters";
    return false;
  }
  // The rendered row that becomes row 0 of the glyphs. If H starts at row 9 and capitalTop is 3,
  // cutting from row 6 puts capitals on row 3.
  const int topRow = render(*best, u'H', topPad, face.bOutline).firstInkRow() - font.capitalTop;
  // From the top of H to the baseline, which lies ascent rows below the padding. The drawn symbols
  // take this size and so stand as tall as the capitals.
  const int capitalHeight = best->ascent() + topPad - (topRow + font.capitalTop);

  const char16_t* table = CodePageTable::find(fromUtf8(kCodePage));
  const bool bFirstFont = rowIndex == 0;
  // The first font covers just its own range, so its glyph k stands for position first + k; for
  // the others the glyph index is the position.
  const int first = bFirstFont ? kFirstFontFirstPosition : 0;
  const int last = bFirstFont ? kFirstFontLastPosition : CodePageTable::ENTRIES - 1;
  for (int position = first; position <= last; ++position) {
    const char16_t c = position == kDotlessIPosition ? kDotlessI : table[position];
    // The order of the tests matters. Position 0 must be caught before the symbols, and the
    // symbols before the control codes, whose range contains them.
    if (position == kSpacePosition || std::find(std::begin(kEmptyPositions), std::end(kEmptyPositions), position) !=
                                          std::end(kEmptyPositions)) {
      // Blank positions are as wide as the face's space.
      glyphs.push_back(emptyGlyph(best->charWidths(u' ').a + best->charWidths(u' ').b + best->charWidths(u' ').c));
    } else if (position <= kLastSymbol) {
      glyphs.push_back(position == NONE11 ? emptyGlyph(capitalHeight) : drawSymbol(position, capitalHeight, font.capitalTop));
    } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      glyphs.push_back(emptyGlyph(1));  // a code the code page leaves unassigned
    } else {
      glyphs.push_back(cut(render(*best, c, topPad, face.bOutline), topRow));
    }
  }
  return true;
}

std::vector<GlyphPagePainter::Glyph> GlyphPagePainter::symbols(const ResourceManifest::SymbolSheetRow& sheet, int height) {
  std::vector<Glyph> glyphs;
  // The first code point selects the set: zero means the GUI symbols, anything else the editor's.
  // In the GUI set, places without a symbol are filled with blanks half as wide as the height,
  // which keeps the index equal to the code point.
  if (sheet.firstCodePoint == 0) {
    for (int k = 0; k < kGuiSymbols; ++k)
      glyphs.push_back(k >= 1 && k <= kLastSymbol && k != NONE11 ? drawSymbol(k, height, 0) : emptyGlyph(height / 2));
  } else {
    for (int k = 0; k < kEditorSymbols; ++k) glyphs.push_back(drawEditorSymbol(k, height));
  }
  return glyphs;
}

bool GlyphPagePainter::addPages(const std::vector<Glyph>& glyphs, const std::string& stem, ArchiveBuilder& archive,
                                std::string& problem) {
  std::vector<std::unique_ptr<MemoryImageFile>> pages;
  std::vector<SheetDescription> descriptions;
  if (!pack(glyphs, pages, descriptions, problem)) return false;
  for (size_t p = 0; p < pages.size(); ++p) {
    // Page numbers in the file names start at 1. Each picture is followed by its description under
    // the same name plus a suffix, and the first failed add ends the loop.
    const std::string file = std::string("gfx/font/") + kCodePage + "/" + stem + "-" + std::to_string(p + 1) + ".tga";
    if (!archive.add(file, pages[p]->tgaBytes(), problem) || !archive.add(file + ".ini.preload", descriptions[p].toBytes(), problem))
      return false;
  }
  return true;
}

bool GlyphPagePainter::addSheet(const std::vector<Glyph>& glyphs, const std::string& file, ArchiveBuilder& archive,
                                std::string& problem) {
  std::vector<std::unique_ptr<MemoryImageFile>> pages;
  std::vector<SheetDescription> descriptions;
  if (!pack(glyphs, pages, descriptions, problem)) return false;
  // There is a single file name to store under, so a list that spills onto a second page is
  // refused before anything is added.
  if (pages.size() != 1) {
    problem = file + " does not fit on one sheet";
    return false;
  }
  return archive.add(file, pages[0]->tgaBytes(), problem) && archive.add(file + ".ini.preload", descriptions[0].toBytes(), problem);
}
