// System fonts: creation and its checks, the bitmap fonts' fallback, measuring
// with overhangs, where the placement flags put a text, and reference pictures.
// The widths are this platform's own (Liberation Sans for "Arial", DejaVu Sans
// Condensed Bold for "Impact"), measured once and kept here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FontCacheFixture.h"
#include "gfx/Renderable.h"
#include "plat/GdiFont.h"
#include "support/GoldenImage.h"

namespace FontGDITest {

namespace {

using fonttest::FontCacheTest;
using fonttest::goldenFolder;
using fonttest::kBackground;
using fonttest::literally;

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right, bottom exclusive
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

using SystemFont = FontCacheTest;

TEST_F(SystemFont, CreationSetsTheLinesFromTheRawHeight) {
  struct Case {
    int32_t height;
    V3 scale;
    const char16_t* face;
    int32_t raw, baseline, uppercase, lowercase;
    const char16_t* cacheName;
  };
  const Case cases[] = {
      {12, V3(1, 1, 1), u"Arial", 12, 9, 2, 4, u"Arial12px"},
      {20, V3(0.75f, 1, 1), u"Impact", 20, 16, 4, 6, u"Impact20px"},
      {24, V3(1, 2, 1), u"Arial", 12, 9, 2, 4, u"Arial24px"},
      {10, V3(1, 0.75f, 1), u"Arial", 13, 10, 2, 4, u"Arial10px"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", scale y " << c.scale.y);
    FontGDI* f = systemFont(c.height, c.scale, c.face);
    EXPECT_EQ(f->fontHeight, c.height);
    EXPECT_EQ(f->fontHeightRaw, c.raw);
    EXPECT_EQ(f->fontBaselineRaw, c.baseline);
    EXPECT_EQ(f->fontUppercaseLineRaw, c.uppercase);
    EXPECT_EQ(f->fontLowercaseLineRaw, c.lowercase);
    EXPECT_EQ(f->scale, c.scale);
    ASSERT_NE(f->pFontCache, nullptr);
    EXPECT_EQ(f->pFontCache->lineHeight, c.raw + 1);
    EXPECT_TRUE(f->pFontCache->bWhiteBackground);
    EXPECT_EQ(f->pFontCache->cacheName, c.cacheName);
    // The platform's font has the raw height as its cell.
    EXPECT_EQ(f->hFont->cellHeight(), c.raw);
    EXPECT_EQ(f->measureTextRaw(nullptr, nullptr, u"x").height, c.raw);
  }
  // The first font's two lines, one after the other.
  const std::vector<std::string> lines = logLines();
  const auto created = std::find(lines.begin(), lines.end(),
                                 "FontGDI::FontGDI(): Creating GDI font (height=12 pixels, raw=12).");
  ASSERT_NE(created, lines.end());
  ASSERT_NE(created + 1, lines.end());
  EXPECT_EQ(created[1], "FontGDI::FontGDI(): fontBaselineRaw=9, fontUppercaseLineRaw=2, fontLowercaseLineRaw=4");
  // A face of 30 characters is still a face: the system picks a font for it.
  EXPECT_NE(systemFont(12, V3(1, 1, 1), UString(30, u'Q'))->hFont, nullptr);
}

TEST_F(SystemFont, TheBitmapFontsFallbackIsImpactAtTheirHeightDrawnNarrower) {
  FontQuad* bitmap = font(1, false);
  bitmap->addSourceTexture(page(0, 256, 20), 0, false);
  bitmap->createCache();
  ASSERT_EQ(bitmap->fontHeight, 20);
  FontGDI* fallback = bitmap->getGDIFont();
  EXPECT_EQ(fallback->fontHeightRaw, 20);
  EXPECT_EQ(fallback->scale, V3(0.75f, 1, 1));
  EXPECT_EQ(fallback->pFontCache->cacheName, u"Impact20px");
  const UString text = u"SCORE 1200";
  const TextSizeRaw raw = fallback->measureTextRaw(nullptr, nullptr, text);
  EXPECT_EQ(raw, (TextSizeRaw{108, 20}));
  EXPECT_EQ(bitmap->measureText(false, nullptr, FontQuad::FLAG_SYSTEM_FONT, text), (TextSize{108 * 0.75f, 20}));
  EXPECT_EQ(bitmap->measureTextRaw(false, nullptr, FontQuad::FLAG_SYSTEM_FONT, text), raw)
      << "the raw size is the fallback's own";

  // One row, drawn through a pen that squeezes it to 0.75 of its width.
  gfxtest::RecordingDevice& rec = record();
  bitmap->drawTextAt(-50, 10, 0, 0xFFFFFFFF, FontQuad::FLAG_SYSTEM_FONT, text);
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_FLOAT_EQ(rec.draws[0].world.m[0][0], 0.75f);
  EXPECT_FLOAT_EQ(rec.draws[0].world.m[1][1], 1.0f);
  EXPECT_NE(fallback->pFontCache->findText(text), nullptr);
}

using SystemFontDeathTest = SystemFont;

TEST_F(SystemFontDeathTest, ALongFaceNameEndsTheProgram) {
  EXPECT_EXIT(systemFont(12, V3(1, 1, 1), UString(31, u'Q')), testing::ExitedWithCode(255),
              literally("Error: Assertion failed.\n Statement: fontName.length()<LF_FACESIZE-1\n"
                        " Function: FontGDI::FontGDI()\n File: FontGDI.cpp"));
}

TEST_F(SystemFontDeathTest, AFaceWithoutAFontFileEndsTheProgram) {
  // A font configuration that knows no font folder.
  const std::string config = data.path() + "no-fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig><cachedir>" + data.path() + "fc-cache</cachedir></fontconfig>\n";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        systemFont(12, V3(1, 1, 1), u"Arial");
      },
      testing::ExitedWithCode(255),
      literally("Error: Assertion failed.\n Statement: hFont!=NULL\n Function: FontGDI::FontGDI()\n File: FontGDI.cpp"));
}

TEST_F(SystemFont, MeasuringAddsTheOverhangsAndTwoPixels) {
  FontGDI* f = arial();
  // An empty text is as high as the cell and 0 wide, and leaves the overhangs alone.
  int32_t left = -7, right = -7;
  EXPECT_EQ(f->measureTextRaw(&left, &right, u""), (TextSizeRaw{0, 12}));
  EXPECT_EQ(left, -7);
  EXPECT_EQ(right, -7);
  EXPECT_EQ(f->measureText(u""), (TextSize{0, 12}));

  struct Case {
    const char16_t* text;
    int32_t width, left, right;
  };
  // 'j' and 'w' overhang to the left by a pixel, 'A' to the right; the
  // overhang asked for is one more than the ink's.
  const Case cases[] = {
      {u"mum", 26, 1, 1},         {u"jump", 26, 2, 1},        {u"wA", 19, 2, 2},
      {u"Hello, world", 58, 1, 1}, {u"FPS: 60.0", 50, 1, 1},  {u"The quick brown fox", 101, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    const plat::GdiTextExtent extent = f->hFont->textExtent(c.text);
    left = right = 0;
    EXPECT_EQ(f->measureTextRaw(&left, &right, c.text), (TextSizeRaw{c.width, 12}));
    EXPECT_EQ(c.width, extent.width + (c.left - 1) + (c.right - 1) + 2);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(f->measureText(c.text), (TextSize{float(c.width), 12}));
  }
  // The fallback's widths, at its own height.
  FontGDI* impact = systemFont(20, V3(0.75f, 1, 1), u"Impact");
  EXPECT_EQ(impact->measureTextRaw(nullptr, nullptr, u"GAME OVER").width, 104);
  EXPECT_EQ(impact->measureTextRaw(nullptr, nullptr, u"jackpot").width, 66);
  EXPECT_EQ(impact->measureText(u"GAME OVER"), (TextSize{104 * 0.75f, 20}));
}

TEST_F(SystemFont, AnOverhangingFirstCharacterIsDrawnWhole) {
  FontGDI* f = arial();
  // The bitmap of "jump" starts its ink one pixel in: the overhang of 'j' is
  // inside, the pixel of the measure's +1 before it.
  FontCacheEntry* row = f->rasteriseText(u"jump");
  ASSERT_NE(row, nullptr);
  const int32_t margin = f->pFontCache->cacheMargin;
  const std::string ink = inkColumns(*row);
  EXPECT_EQ(ink.find('#'), size_t(margin + 1)) << ink;
  EXPECT_EQ(row->pQuad->width, 26.0f);
  // Without an overhang the ink starts one pixel further in than the
  // character's own space before it.
  FontCacheEntry* plain = f->rasteriseText(u"mum");
  EXPECT_EQ(inkColumns(*plain).find('#'), size_t(margin + 1 + f->hFont->charWidths(u'm').a));
}

TEST_F(SystemFont, EmptyTextsDrawNothing) {
  FontGDI* f = arial();
  gfxtest::RecordingDevice& rec = record();
  f->drawTextAt(0, 0, 0, 0xFFFFFFFF, 0, u"");
  EXPECT_TRUE(rec.draws.empty());
  EXPECT_EQ(f->findCachedText(u""), nullptr);
  EXPECT_EQ(f->rasteriseText(u""), nullptr);
  EXPECT_TRUE(rows(*f->pFontCache).empty()) << "no texture is made for nothing";
}

TEST_F(SystemFont, PlacementFlagsMoveTheTextLikeABitmapFontsText) {
  FontGDI* f = arial();
  const UString text = u"Hello";
  const int32_t w = f->measureTextRaw(nullptr, nullptr, text).width;
  beginPicture();
  f->drawTextAt(-40, 20, 0, 0xFFFFFFFF, 0, text);
  const Box home = inkBox(picture());
  ASSERT_GT(home.right, home.left);
  struct Case {
    uint32_t flags;
    int dx, dy;  // y upward
  };
  const Case cases[] = {{0x04, -w / 2, 0}, {0x08, -w, 0}, {0x10, 0, 6}, {0x20, 0, 12},
                        {0x40, 0, (2 + 9) / 2}, {0x80, 0, 9}, {0x324, -w / 2, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    beginPicture();
    f->drawTextAt(-40, 20, 0, 0xFFFFFFFF, c.flags, text);
    const Box b = inkBox(picture());
    EXPECT_EQ(b.left, home.left + c.dx);
    EXPECT_EQ(b.top, home.top - c.dy);
    EXPECT_EQ(b.right - b.left, home.right - home.left);
  }
  // Every drawing found the text in the cache: one row holds it, the next is still free.
  const std::vector<FontCacheEntry*> all = rows(*f->pFontCache);
  EXPECT_EQ(f->pFontCache->findText(text), all[0]);
  EXPECT_EQ(all[1]->lastUsedFrame, FontCacheEntry::FREE_FRAME);
}

// ---- Reference pictures ------------------------------------------------------------------

TEST_F(SystemFont, EngineFontPicture) {
  FontGDI* f = arial();
  beginPicture();
  const UColor white = 0xFFFFFFFF, grey = 0xFFA0A0A0, yellow = 0xFFFFE060;
  f->drawTextAt(-98, 58, 0, grey, 0, u"> bind F9 screenshot");
  f->drawTextAt(-98, 46, 0, white, 0, u"Commands: quit, fps, bind");
  f->drawTextAt(-98, 34, 0, yellow, 0, u"FPS: 60.0 (16.7 ms)");
  f->drawTextAt(-98, 22, 0, white, 0, u"\u00C0\u00C9\u00CE\u00D5\u00DC \u00DF \u00E4\u00F6\u00FC \u00E7 \u00F1 \u00A9 \u20AC");
  f->drawTextAt(0, 4, 0, 0xFF80FF80, FontQuad::FLAG_CENTRED, u"jump quickly");
  f->drawTextAt(98, -8, 0, 0xFF80C0FF, FontQuad::FLAG_RIGHT, u"right-aligned 1234");
  // A line longer than a cache row: the seam of its two rows lies on the picture.
  f->drawTextAt(-250, -24, 0, white, 0,
                u"The quick brown fox jumps over the lazy dog; the lazy dog sleeps on, 0123456789.");
  f->drawTextAt(-98, -40, 0, 0x80FFFFFF, 0, u"half transparent");
  EXPECT_TRUE(matchesGolden(goldenFolder(), "gdi_arial12", picture()));
}

TEST_F(SystemFont, ImpactFallbackPicture) {
  FontQuad* bitmap = font(1, false);
  bitmap->addSourceTexture(page(0, 256, 20), 0, false);
  bitmap->createCache();
  beginPicture();
  for (const uint32_t flags : {0u, uint32_t(FontQuad::FLAG_SYSTEM_FONT)}) {
    const float y = flags ? 0.0f : 40.0f;
    bitmap->drawTextAt(-95, y, 0, 0xFFFFD040, flags, u"SCORE 1200");
    bitmap->drawTextAt(95, y - 22, 0, 0xFF80C0FF, flags | FontQuad::FLAG_RIGHT, u"jackpot!");
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "gdi_impact_fallback", picture()));
}

} // namespace

}  // namespace FontGDITest
