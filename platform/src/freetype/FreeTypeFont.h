#pragma once
// The system font on FreeType: one face of a font file, sized so that its
// Windows ascent plus descent (or, without those, its ascender minus its
// descender) fills the cell height. Glyphs are hinted and rendered with grey
// anti-aliasing once per character and kept for the font's life.

#include <memory>
#include <unordered_map>
#include <vector>

#include "plat/GdiFont.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace plat {

class FreeTypeFont final : public GdiFont {
 public:
  // Null when the file cannot be opened as a scalable face.
  static std::unique_ptr<FreeTypeFont> open(const std::string& path, int index, int32_t cellHeight);
  ~FreeTypeFont() override;
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  int32_t cellHeight() const override { return cellHeight_; }
  int32_t ascent() const override { return ascent_; }
  GdiTextExtent textExtent(std::u16string_view text) override;
  GdiCharWidths charWidths(char16_t character) override;
  void drawText(uint32_t* pixels, int32_t width, int32_t height, int32_t x, std::u16string_view text) override;

 private:
  // A rendered character: its advance, the ink's offset from the pen (left,
  // and top above the baseline) and its grey levels, rows from the top.
  struct Glyph {
    int32_t advance = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> grey;
  };

  FreeTypeFont(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, int32_t cellHeight);
  const Glyph& glyph(char16_t character);

  std::shared_ptr<FT_LibraryRec_> library_;
  FT_FaceRec_* face_ = nullptr;
  int32_t cellHeight_ = 0;
  int32_t ascent_ = 0;
  std::unordered_map<char16_t, Glyph> glyphs_;
};

} // namespace plat
