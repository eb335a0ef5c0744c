// Drawing texts: where the placement flags put a text, one draw per glyph,
// accents over their letters, shadows, the ellipsis, the system-font flag, and
// reference pictures of accents, anchors and a cut text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FontFixture.h"
#include "gfx/Renderable.h"
#include "support/GoldenImage.h"

namespace FontQuadDrawTest {

namespace {

using fonttest::FontTest;
using fonttest::glyphWidth;
using fonttest::goldenFolder;
using fonttest::kBackground;

// The smallest rectangle of pixels that are not background.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right, bottom exclusive
  bool empty() const { return right < 0; }
};
Box inkBox(const TgaImage& img) {
  Box b;
  for (uint32_t y = 0; y < img.height; ++y)
    for (uint32_t x = 0; x < img.width; ++x)
      if (img.at(x, y) != kBackground) {
        b.left = std::min(b.left, int(x));
        b.top = std::min(b.top, int(y));
        b.right = std::max(b.right, int(x) + 1);
        b.bottom = std::max(b.bottom, int(y) + 1);
      }
  return b;
}

class FontDraw : public FontTest {
 protected:
  int32_t drawn() const { return core->FrameCounters[COUNTER_RENDERABLES_DRAWN]; }
  void resetCounters() {
    for (int32_t& c : core->FrameCounters) c = 0;
  }
};

TEST_F(FontDraw, PlacementFlagsMoveTheTextFromTheAnchor) {
  FontQuad* f = font();
  f->fontUppercaseLineRaw = 1;
  // "AB": 3 + 1 + 4 = 8 pixels wide (no trailing spacing); the cell is 10 tall,
  // the baseline 8; the glyphs' ink fills their 8 rows.
  const int w = glyphWidth('A') + 1 + glyphWidth('B');
  ASSERT_EQ(w, 8);
  struct Case {
    uint32_t flags;
    int dx, dy;  // the pen's offset from the anchor (y upward)
  };
  const Case cases[] = {
      {0x00, 0, 0},  {0x01, 0, 0},       {0x02, 0, 0},  {0x04, -4, 0},        {0x08, -8, 0},
      {0x0C, -12, 0}, {0x10, 0, 5},      {0x20, 0, 10}, {0x40, 0, (1 + 8) / 2}, {0x80, 0, 8},
      {0x24, -4, 10}, {0xF0, 0, 5 + 10 + 4 + 8}, {0x100, 0, 0},
  };
  const int ax = -30, ay = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    beginPicture();
    f->drawTextAt(float(ax), float(ay), 0, 0xFFFFFFFF, c.flags, u"AB");
    const Box b = inkBox(picture());
    EXPECT_EQ(b.left, column(float(ax + c.dx)));
    EXPECT_EQ(b.top, row(float(ay + c.dy)));
    EXPECT_EQ(b.right - b.left, w);
    EXPECT_EQ(b.bottom - b.top, 8);
  }
  // Odd widths are halved towards zero: "A" is 3 wide and moves by 1.
  beginPicture();
  f->drawTextAt(float(ax), float(ay), 0, 0xFFFFFFFF, 0x04, u"A");
  EXPECT_EQ(inkBox(picture()).left, column(float(ax - 1)));
}

TEST_F(FontDraw, TheTextFollowsThePlacersTransformAndColour) {
  FontQuad* f = font();
  Renderable placer;
  placer.color = 0xFF40C080;
  placer.setScale(2, 2, 1);
  placer.setPosition(-50, 10, 0);
  beginPicture();
  f->drawText(&placer, 0, u"A");
  const TgaImage img = picture();
  const Box b = inkBox(img);
  EXPECT_EQ(b.left, column(-50));
  EXPECT_EQ(b.top, row(10));
  EXPECT_EQ(b.right - b.left, 2 * glyphWidth('A'));
  EXPECT_EQ(b.bottom - b.top, 16);
  // The glyph's white outline takes the placer's colour.
  EXPECT_EQ(img.at(uint32_t(b.left), uint32_t(b.top)), 0xFF40C080u);
}

TEST_F(FontDraw, OneDrawPerGlyphAndAccent) {
  FontQuad* f = font();
  struct Case {
    const char16_t* text;
    int32_t draws;
  };
  // Spaces and code points without glyphs draw nothing; a composed letter
  // draws its accent and its base.
  const Case cases[] = {{u"", 0}, {u"abc", 3}, {u"abcd", 4}, {u"a b", 2}, {u"\u4E00\u4E01", 0}, {u"e\u00E9", 2}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      resetCounters();
      f->drawTextAt(0, 0, 0, 0xFFFFFFFF, 0, c.text);
      EXPECT_EQ(drawn(), c.draws + (pass == 1 && c.text == std::u16string(u"e\u00E9") ? 1 : 0))
          << std::u16string(c.text).size() << " characters, pass " << pass;
    }
    f->addCompositeChars();
  }
}

TEST_F(FontDraw, CacheIsForLongerTextsWhenEveryoneAllowsIt) {
  FontQuad* f = font();
  EXPECT_FALSE(f->isCacheAllowed(0, u"abc"));
  EXPECT_TRUE(f->isCacheAllowed(0, u"abcd"));
  EXPECT_FALSE(f->isCacheAllowed(FontQuad::FLAG_NO_CACHE, u"abcd"));
  graphics().bEnableFontCache = false;
  EXPECT_FALSE(f->isCacheAllowed(0, u"abcd"));
  graphics().bEnableFontCache = true;
  f->bUseFontCache = false;
  EXPECT_FALSE(f->isCacheAllowed(0, u"abcd"));
  // Until the font has a cache, every text is drawn glyph by glyph; then a
  // longer text is one row.
  f->bUseFontCache = true;
  resetCounters();
  f->drawTextAt(0, 0, 0, 0xFFFFFFFF, 0, u"abcdefgh");
  EXPECT_EQ(drawn(), 8);
  f->createCache();
  resetCounters();
  f->drawTextAt(0, 0, 0, 0xFFFFFFFF, 0, u"abcdefgh");
  EXPECT_EQ(drawn(), 1);
}

TEST_F(FontDraw, ShadowsOnlyWhereTheGraphicsServiceWantsThem) {
  FontQuad* f = font();
  Renderable placer;
  placer.color = 0xFFFFFFFF;
  placer.setPosition(0, 0, 0);
  const Matrix4 before = placer.xform;
  for (const bool shadows : {false, true}) {
    graphics().bTextShadows = shadows;
    resetCounters();
    beginPicture();
    f->drawTextWithShadow(&placer, 0, V3(3, -2, 0), 0x80000000, u"A");
    EXPECT_EQ(drawn(), shadows ? 2 : 1);
    const Box b = inkBox(picture());
    EXPECT_EQ(b.right - b.left, glyphWidth('A') + (shadows ? 3 : 0));
    EXPECT_EQ(b.bottom - b.top, 8 + (shadows ? 2 : 0));
    // The placer is as it was.
    EXPECT_EQ(placer.position, V3(0, 0, 0));
    EXPECT_EQ(placer.color, 0xFFFFFFFFu);
    EXPECT_EQ(std::memcmp(&placer.xform, &before, sizeof before), 0);
  }
  // The variant at a point is centred and anchored at the bottom of the cell.
  graphics().bTextShadows = false;
  beginPicture();
  f->drawTextWithShadowAt(10, 0, 0, 0xFFFFFFFF, V3(1, -1, 0), 0xFF000000, u"AB");
  const Box b = inkBox(picture());
  EXPECT_EQ(b.left, column(10 - 4));
  EXPECT_EQ(b.top, row(10));
}

TEST_F(FontDraw, EllipsisKeepsTheTextWithinTheWidth) {
  FontQuad* f = font();
  const UString text = u"Andromeda Galaxy";
  const int32_t full = f->measureTextRaw(false, nullptr, 0, text).width;
  // A text that fits is drawn unchanged; one that does not ends in "..." within the width.
  for (const int32_t maxWidth : {full, full + 5, full - 1, 40, 20}) {
    SCOPED_TRACE(testing::Message() << "maximum width " << maxWidth);
    beginPicture();
    f->drawTextAt(-90, 20, 0, 0xFFFFFFFF, 0, text);
    const TgaImage whole = picture();
    beginPicture();
    Renderable placer;
    placer.setPosition(-90, 20, 0);
    f->drawTextEllipsis(&placer, 0, maxWidth, text);
    const TgaImage cut = picture();
    const Box b = inkBox(cut);
    EXPECT_EQ(b.left, column(-90));
    EXPECT_LE(b.right - b.left, maxWidth);
    if (maxWidth >= full) {
      EXPECT_EQ(cut.pixels, whole.pixels);
    } else {
      // As many characters as leave room for the dots, then the dots.
      const int32_t dots = f->measureTextRaw(false, nullptr, 0, u"...").width;
      int32_t count = maxWidth - dots;
      f->measureTextRaw(false, &count, 0, text);
      beginPicture();
      f->drawTextAt(-90, 20, 0, 0xFFFFFFFF, 0, text.substr(0, size_t(count)) + u"...");
      EXPECT_EQ(cut.pixels, picture().pixels);
      EXPECT_LT(count, int32_t(text.size()));
    }
  }
}

TEST_F(FontDraw, SystemFontFlagDrawsNoGlyphs) {
  FontQuad* f = font();
  resetCounters();
  f->drawTextAt(0, 0, 0, 0xFFFFFFFF, FontQuad::FLAG_SYSTEM_FONT, u"abc");
  EXPECT_EQ(drawn(), 0);
  EXPECT_NE(f->pGDIFont, nullptr) << "handed to the fallback font";
}

// ---- Reference pictures ------------------------------------------------------------------

TEST_F(FontDraw, AccentsPicture) {
  FontQuad* f = font();
  f->fontUppercaseLineRaw = 0;
  f->addCompositeChars();
  beginPicture();
  f->drawTextAt(-90, 40, 0, 0xFFFFFFFF, 0, u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C7\u00C9\u00D1\u00D6\u0178");
  f->drawTextAt(-90, 20, 0, 0xFFFFD040, 0, u"\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E7\u00E9\u00ED\u00F1\u00FF");
  f->drawTextAt(-90, 0, 0, 0xFF80FF80, 0, u"e\u00E9 i\u00ED c\u00E7 y\u00FF");
  language.setText(u"LANGUAGECODEPAGE", u"1250");
  FontQuad* f1250 = font();
  f1250->addCompositeChars();
  f1250->drawTextAt(-90, -20, 0, 0xFF80C0FF, 0, u"\u0104\u0118\u0106\u0143\u00D3\u015A\u0179\u017B \u0105\u0119\u0107\u0144\u00F3\u015B\u017A\u017C");
  EXPECT_TRUE(matchesGolden(goldenFolder(), "font_accents", picture()));
}

TEST_F(FontDraw, AnchorsPicture) {
  FontQuad* f = font();
  f->fontUppercaseLineRaw = 1;
  beginPicture();
  // Three anchors on one line, each marked by a vertical line through its x
  // and the common line through their y; the flags 0x24 (centred, bottom of
  // the cell), 0x40 (middle of the capitals) and 0x80 (baseline).
  const float xs[] = {-60, 0, 60};
  const uint32_t flags[] = {0x24, 0x40, 0x80};
  const UColor colours[] = {0xFFFF8080, 0xFF80FF80, 0xFF8080FF};
  drawLine(-100, 0, 100, 0, 0xFF606060);
  for (int k = 0; k < 3; ++k) {
    drawLine(xs[k], 20, xs[k], -20, 0xFF606060);
    f->drawTextAt(xs[k], 0, 0, colours[k], flags[k], u"Agy");
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "font_anchors", picture()));
}

TEST_F(FontDraw, EllipsisPicture) {
  FontQuad* f = font();
  beginPicture();
  Renderable placer;
  placer.color = 0xFFFFE0A0;
  const int32_t widths[] = {120, 60, 30, 20};
  float y = 45;
  for (const int32_t w : widths) {
    placer.setPosition(-90, y, 0);
    f->drawTextEllipsis(&placer, 0, w, u"Andromeda Galaxy");
    // The maximum width, marked by a bar right after it.
    drawLine(-90.0f + float(w), y + 2, -90.0f + float(w), y - 12, 0xFFFF4040);
    y -= 20;
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "font_ellipsis", picture()));
}

} // namespace

}  // namespace FontQuadDrawTest
