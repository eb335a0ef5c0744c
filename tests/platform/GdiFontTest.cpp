// The system font rasteriser: fonts by face and cell height, the widths of
// characters and texts, and where a text's pixels go in the bitmap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/GdiFont.h"

namespace GdiFontTest {

namespace {

using plat::createGdiFont;
using plat::GdiFont;

constexpr uint32_t kUntouched = 0xDEADBEEFu;

struct Canvas {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Canvas(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h), kUntouched) {}
  uint32_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool inkAt(int32_t x, int32_t y) const { return at(x, y) != kUntouched && (at(x, y) & 0xFF) != 0; }
};

TEST(GdiFont, FacesAreSizedByTheirCell) {
  for (const char16_t* face : {u"Arial", u"Impact", u"impact", u"DejaVu Serif"}) {
    for (const int32_t cell : {12, 20, 37}) {
      std::unique_ptr<GdiFont> f = createGdiFont(face, cell);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->cellHeight(), cell);
      EXPECT_GT(f->ascent(), cell / 2);
      EXPECT_LT(f->ascent(), cell);
      EXPECT_EQ(f->textExtent(u"Hg").height, cell);
    }
  }
  EXPECT_EQ(createGdiFont(u"Arial", -1), nullptr);
  // The two named faces are two different fonts.
  EXPECT_NE(createGdiFont(u"Arial", 20)->textExtent(u"The quick brown fox").width,
            createGdiFont(u"Impact", 20)->textExtent(u"The quick brown fox").width);
}

TEST(GdiFont, TheExtentIsTheSumOfTheAdvances) {
  std::unique_ptr<GdiFont> f = createGdiFont(u"Arial", 12);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->textExtent(u"").width, 0);
  int32_t sum = 0;
  const std::u16string text = u"AVATAR To jump, Wave.";
  for (const char16_t c : text) {
    const plat::GdiCharWidths w = f->charWidths(c);
    EXPECT_GE(w.b, 0);
    sum += w.a + w.b + w.c;
  }
  // No kerning: "AV" and "To" are as wide as their letters.
  EXPECT_EQ(f->textExtent(text).width, sum);
  // A space has no ink; 'j' reaches left of its pen position.
  EXPECT_EQ(f->charWidths(u' ').b, 0);
  EXPECT_GT(f->charWidths(u' ').c, 0);
  EXPECT_LT(f->charWidths(u'j').a, 0);
}

TEST(GdiFont, TextIsDrawnFromItsPenOnTheBaselineInsideTheBitmap) {
  std::unique_ptr<GdiFont> f = createGdiFont(u"Arial", 12);
  ASSERT_NE(f, nullptr);
  const int32_t advance = f->textExtent(u"H").width;
  const plat::GdiCharWidths h = f->charWidths(u'H');
  Canvas c(40, 16);
  f->drawText(c.pixels.data(), c.width, c.height, 5, u"H");
  // The cell behind the text is black; the rest of the bitmap is untouched.
  for (int32_t y = 0; y < c.height; ++y)
    for (int32_t x = 0; x < c.width; ++x) {
      const bool bCell = y < 12 && x >= 5 && x < 5 + advance;
      if (!bCell) {
        ASSERT_EQ(c.at(x, y), kUntouched) << x << ", " << y;
      } else {
        const uint32_t grey = c.at(x, y) & 0xFF;
        ASSERT_EQ(c.at(x, y), grey * 0x010101u) << "grey in the three colour bytes";
      }
    }
  // The ink: from the pen plus the A width, its last row just above the baseline.
  int32_t left = 99, bottom = -1;
  for (int32_t y = 0; y < c.height; ++y)
    for (int32_t x = 0; x < c.width; ++x)
      if (c.inkAt(x, y)) {
        left = std::min(left, x);
        bottom = std::max(bottom, y);
      }
  EXPECT_EQ(left, 5 + h.a);
  EXPECT_EQ(bottom, f->ascent() - 1);

  // Ink outside the bitmap is left out: at the left edge, and into a bitmap
  // lower than the cell.
  Canvas small(8, 4);
  f->drawText(small.pixels.data(), small.width, small.height, -3, u"jWj");
  for (const uint32_t p : small.pixels) EXPECT_EQ(p, (p & 0xFF) * 0x010101u);
  // A font of cell 0 draws nothing.
  Canvas none(8, 4);
  createGdiFont(u"Arial", 0)->drawText(none.pixels.data(), none.width, none.height, 0, u"Hi");
  for (const uint32_t p : none.pixels) EXPECT_EQ(p, kUntouched);
}

} // namespace

}  // namespace GdiFontTest
