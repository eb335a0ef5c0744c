// Measuring texts with a bitmap font of known glyph widths, its metrics, its
// glyph directory and the system-font fallback.

#include <gtest/gtest.h>

#include <climits>

#include "FontFixture.h"
#include "fonts/FontCache.h"
#include "fonts/FontGDI.h"
#include "fonts/FontSymbol.h"

namespace FontQuadMeasureTest {

namespace {

using fonttest::FontTest;
using fonttest::glyphWidth;

// The sum of the glyph widths of the characters, each followed by spacing
// (the last one only when trailing); a character without a glyph (the space,
// and everything above U+00FF) advances by 4 and has no spacing.
int32_t expectedWidth(const std::u16string& text, int32_t spacing, bool trailing) {
  int32_t w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int g = text[i];
    const bool glyph = g != u' ' && g < 0x100;
    w += glyph ? glyphWidth(g) + ((trailing || i + 1 < text.size()) ? spacing : 0) : 4;
  }
  return w;
}

using FontMeasure = FontTest;

TEST_F(FontMeasure, WidthsHeightsAndLimits) {
  struct Case {
    const char16_t* text;
    int32_t spacing;
    bool trailing;
    int32_t limit;  // INT_MIN: none
    int32_t width, count;
  };
  const int32_t wa = glyphWidth('a'), wb = glyphWidth('b'), wc = glyphWidth('c');
  const Case cases[] = {
      // glyphSpacing -2: the widths less 2 x (n - 1) without trailing spacing, less 2n with it.
      {u"abc", -2, false, INT_MIN, wa + wb + wc - 4, 3},
      {u"abc", -2, true, INT_MIN, wa + wb + wc - 6, 3},
      {u"abc", 1, false, INT_MIN, wa + wb + wc + 2, 3},
      // The space and code points without a glyph advance by spaceWidth (4), plus their spacing (0).
      {u"a b", 1, false, INT_MIN, wa + 1 + 4 + wb, 3},
      {u"a\u4E00b", 1, false, INT_MIN, wa + 1 + 4 + wb, 3},
      // A limit below the first advance: nothing fits.
      {u"abc", 1, false, wa, 0, 0},
      {u"abc", 1, false, 0, 0, 0},
      // Exactly the first two advances: two fit; one more pixel does not make three.
      {u"abc", 1, false, wa + 1 + wb + 1, wa + 1 + wb + 1, 2},
      {u"abc", 1, false, wa + 1 + wb + 1 + wc - 1, wa + 1 + wb + 1, 2},
      // The last character counts without its spacing.
      {u"abc", 1, false, wa + wb + wc + 2, wa + wb + wc + 2, 3},
      {u"", 1, false, 5, 0, 0},
  };
  for (const Case& c : cases) {
    FontQuad* f = font(c.spacing);
    int32_t limit = c.limit;
    const TextSizeRaw size = f->measureTextRaw(c.trailing, c.limit == INT_MIN ? nullptr : &limit, 0, c.text);
    const std::u16string text = c.text;
    SCOPED_TRACE(testing::Message() << "text of " << text.size() << " units, spacing " << c.spacing
                                    << (c.trailing ? ", trailing" : "") << ", limit " << c.limit);
    if (c.limit == INT_MIN) {
      EXPECT_EQ(size.width, expectedWidth(text, c.spacing, c.trailing));
    }
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, 10) << "the cell height";
    if (c.limit != INT_MIN) {
      EXPECT_EQ(limit, c.count);
    }
    const TextSize floats = f->measureText(c.trailing, nullptr, 0, c.text);
    EXPECT_EQ(floats.width, float(f->measureTextRaw(c.trailing, nullptr, 0, c.text).width));
    EXPECT_EQ(floats.height, 10.0f);
  }
}

TEST_F(FontMeasure, GlyphThirtyTwoIsNeverTheSpace) {
  FontQuad* f = font();
  // The page's skin 32 is skipped; the space has no glyph and advances by spaceWidth.
  EXPECT_EQ(f->getSymbol(u' ')->pBaseQuad, nullptr);
  EXPECT_EQ(f->getSymbol(u'!')->pBaseQuad, pages.back()->skins[33]);
  EXPECT_EQ(f->measureTextRaw(true, nullptr, 0, u" ").width, 4);
  f->spaceWidth = 9;
  EXPECT_EQ(f->measureTextRaw(false, nullptr, 0, u"  ").width, 18);
  // No code point of the whole range received skin 32.
  for (int cp = 0; cp < 0x10000; ++cp) ASSERT_NE(f->getSymbol(uint16_t(cp))->pBaseQuad, pages.back()->skins[32]);
}

TEST_F(FontMeasure, CellHeightAndBaselineFollowTheLoadedGlyphs) {
  FontQuad* f = font(1, false);
  EXPECT_EQ(f->fontHeightRaw, 0);
  EXPECT_EQ(f->fontBaselineRaw, 0);
  // Only digits: the baseline comes from '0'.
  f->addSourceTexture(page('0', 10, 6), '0', false);
  EXPECT_EQ(f->fontHeightRaw, 6);
  EXPECT_EQ(f->fontBaselineRaw, 6);
  // Small letters come before the digits.
  f->addSourceTexture(page('a', 26, 7), 'a', false);
  EXPECT_EQ(f->fontBaselineRaw, 7);
  // Capitals before both; the cell grows to the tallest glyph.
  f->addSourceTexture(page('A', 26, 9), 'A', false);
  EXPECT_EQ(f->fontBaselineRaw, 9);
  EXPECT_EQ(f->fontHeightRaw, 9);
  // Without any of the three the baseline keeps its value.
  FontQuad* g = font(1, false);
  g->fontBaselineRaw = 5;
  g->addSourceTexture(page('!', 3), '!', false);
  EXPECT_EQ(g->fontBaselineRaw, 5);
  EXPECT_EQ(g->fontHeightRaw, 8);

  // The on-screen metrics are copied from the raw ones when the presentation is restored.
  EXPECT_EQ(f->fontHeight, 0);
  f->fontUppercaseLineRaw = 2;
  f->fontLowercaseLineRaw = 4;
  f->onPresentationRestored();
  EXPECT_EQ(f->fontHeight, 9);
  EXPECT_EQ(f->fontBaseline, 9);
  EXPECT_EQ(f->fontUppercaseLine, 2);
  EXPECT_EQ(f->fontLowercaseLine, 4);
  g->createCache();
  EXPECT_EQ(g->fontHeight, 8);
}

TEST_F(FontMeasure, SymbolBlocksAreMadeOnFirstLookUp) {
  FontQuad* f = font(1, false);
  for (const auto& block : f->symbolBlocks) EXPECT_FALSE(block);
  FontSymbol* s = f->getSymbol(0x4E2D);
  EXPECT_TRUE(f->symbolBlocks[0x4E]);
  EXPECT_EQ(s, &f->symbolBlocks[0x4E][0x2D]);
  EXPECT_EQ(s->pBaseQuad, nullptr);
  EXPECT_EQ(s->pAccentQuad, nullptr);
  EXPECT_EQ(s->spacing, 0);
  EXPECT_EQ(s->accentOffsetX | s->accentOffsetY, 0);
  EXPECT_EQ(f->getSymbol(0x4E2D), s);
  int blocks = 0;
  for (const auto& block : f->symbolBlocks) blocks += block ? 1 : 0;
  EXPECT_EQ(blocks, 1);
  // Loaded glyphs carry the font's spacing of that moment.
  f->glyphSpacing = -3;
  f->addSourceTexture(page('A', 2), 'A', true);
  f->glyphSpacing = 2;
  f->addSourceTexture(page('C', 1), FontQuad::CONTINUE, true);
  EXPECT_EQ(f->getSymbol(u'A')->spacing, -3);
  EXPECT_EQ(f->getSymbol(u'B')->spacing, -3);
  EXPECT_EQ(f->getSymbol(u'C')->spacing, 2);
  EXPECT_EQ(f->nextSymbolToLoad, 'D');
}

TEST_F(FontMeasure, MarkedTextsMeasureWithoutTheirMarks) {
  FontQuad* f = font();
  const int32_t plain = f->measureTextRaw(true, nullptr, 0, u"MilkyWay").width;
  EXPECT_EQ(f->measureMarkedTextRaw(u"Milky\x1E{ffff00}Way"), (TextSizeRaw{plain, 10}));
  EXPECT_EQ(f->measureMarkedTextRaw(u"\x1E{ffff00}\x1E{000001}MilkyWay\x1E{804000}"), (TextSizeRaw{plain, 10}));
  EXPECT_EQ(f->measureMarkedTextRaw(u""), (TextSizeRaw{0, 0}));
  EXPECT_EQ(f->measureMarkedTextRaw(u"\x1E{ffff00}"), (TextSizeRaw{0, 10}));
  EXPECT_EQ(f->measureMarkedText(u"Milky\x1E{ffff00}Way"), (TextSize{float(plain), 10.0f}));
  // A malformed mark is text: all of its characters are measured.
  for (const char16_t* text : {u"ab\x1E{ff", u"ab\x1E(ffff00)", u"ab\x1E{gg0000}"})
    EXPECT_EQ(f->measureMarkedTextRaw(text).width, f->measureTextRaw(true, nullptr, 0, text).width);
}

TEST_F(FontMeasure, SystemFontFlagMeasuresWithTheFallbackFont) {
  FontQuad* f = font();
  f->onPresentationRestored();
  EXPECT_EQ(f->pGDIFont, nullptr);
  int32_t limit = 3;
  f->measureTextRaw(false, &limit, FontQuad::FLAG_SYSTEM_FONT, u"abcdef");
  EXPECT_EQ(limit, 6) << "the limit becomes the text's length";
  FontGDI* gdi = f->getGDIFont();
  ASSERT_NE(gdi, nullptr);
  EXPECT_EQ(f->pGDIFont, gdi);
  EXPECT_EQ(gdi->fontHeight, 10);
  EXPECT_EQ(gdi->pFontCache->cacheName, u"Impact10px") << "named after its face and height";
  EXPECT_EQ(gdi->scale, V3(0.75f, 1.0f, 1.0f));
  limit = 1;
  const TextSize size = f->measureText(false, &limit, FontQuad::FLAG_SYSTEM_FONT, u"abcd");
  EXPECT_EQ(limit, 4);
  EXPECT_EQ(size, gdi->measureText(u"abcd"));
  EXPECT_EQ(f->getGDIFont(), gdi) << "made once";
}

} // namespace

}  // namespace FontQuadMeasureTest
