#pragma once
// Rasterises the glyph pages of the bitmap fonts with the system-font
// rasteriser: one glyph a code-page position, cut from the top of its cell
// down to its lowest ink row and as wide as its advance (wider where ink
// would be cut off), packed row by row into pages of at most kMaxPageSide
// pixels each way. The positions 1 to 15 hold drawn symbols, 0x7F the
// dotless i; the space is an empty placeholder.

#include <cstdint>
#include <string>
#include <vector>

#include "language/ResourceManifest.h"

class ArchiveBuilder;
class MemoryImageFile;

class GlyphPagePainter {
 public:
  static constexpr int kMaxPageSide = 512;
  // The code page of the generated pages, and the position the first font
  // (whose symbols come from its symbol sheets) starts at.
  static constexpr const char* kCodePage = "1252";
  static constexpr int kFirstFontFirstPosition = 33;
  static constexpr int kFirstFontLastPosition = 0x7F;

  // One glyph: its picture (0xAARRGGBB, white ink) and its size.
  struct Glyph {
    int width = 1;
    int height = 1;
    std::vector<uint32_t> argb;
  };

  // The glyphs of the font row (index rowIndex of the manifest's fonts), from
  // its first position to 255; false with the problem when its face is missing.
  static bool rasterise(size_t rowIndex, const ResourceManifest::FontRow& font, std::vector<Glyph>& glyphs,
                        std::string& problem);
  // The glyphs of a symbol sheet: GUI symbols from 0, editor symbols from 128.
  static std::vector<Glyph> symbols(const ResourceManifest::SymbolSheetRow& sheet, int height);

  // Writes the glyphs as pages "gfx/font/1252/STEM-i.tga" (or as one sheet
  // under the file name given) with their compiled descriptions.
  static bool addPages(const std::vector<Glyph>& glyphs, const std::string& stem, ArchiveBuilder& archive,
                       std::string& problem);
  static bool addSheet(const std::vector<Glyph>& glyphs, const std::string& file, ArchiveBuilder& archive,
                       std::string& problem);
};
