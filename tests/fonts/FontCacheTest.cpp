// Font caches: textures cut into rows, chains of rows for long texts, the
// seam columns of rasterised texts, reuse of undrawn rows, the configured
// time to live, and what a device loss or a purge leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FontCacheFixture.h"
#include "fonts/FontSymbol.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "object/QelMode.h"

namespace FontCacheTest {

namespace {

using fonttest::FontCacheTest;
using fonttest::literally;

// A white-on-black bitmap whose every pixel has its own grey level in the blue
// byte (and only there: the cache must read the first byte).
struct Bitmap {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Bitmap(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h)) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = grey(x, y);
  }
  // The result lies in 1 to 255, so a copied pixel cannot be mistaken for the background, whose
  // alpha is 0. Neighbouring columns differ by 7 (modulo 255), which exposes a copy that is one
  // column off. The pattern repeats after 255 columns, not after 254, so the same place in two
  // successive rows of a cut text has different levels too.
  static uint32_t grey(int32_t x, int32_t y) { return uint32_t(1 + (x * 7 + y * 31) % 255); }
};

using FontCacheRows = FontCacheTest;

TEST_F(FontCacheRows, ATextureIsCutIntoRowsOfTheRowHeight) {
  FontCache* c = cache(13, true, u"Test13px");
  EXPECT_EQ(c->cacheTextureSize, 256);
  EXPECT_EQ(c->cacheMargin, 1);
  // 256 less a margin of 1 on both sides.
  EXPECT_EQ(c->maxLineWidth, 254);
  EXPECT_TRUE(rows(*c).empty()) << "no texture before the first text";

  FontCacheEntry* first = c->createCacheTexture();
  const std::vector<FontCacheEntry*> all = rows(*c);
  // 256 / 13 rounds down to 19 rows.
  ASSERT_EQ(all.size(), 19u);
  EXPECT_EQ(first, all[0]);
  for (size_t r = 0; r < all.size(); ++r) {
    // The braces list left, top, bottom, right, so the last row, r = 18, is {0, 234, 247, 256}.
    EXPECT_EQ(all[r]->cacheBounds, (IntRect{0, int32_t(r) * 13, int32_t(r + 1) * 13, 256})) << r;
    EXPECT_TRUE(all[r]->bPrimaryLine);
    EXPECT_EQ(all[r]->lastUsedFrame, FontCacheEntry::FREE_FRAME);
    EXPECT_EQ(all[r]->margin, 1);
  }
  EXPECT_EQ(256 - all.back()->cacheBounds.bottom, 9) << "the lines below the last row are unused";

  // A second texture follows the first, numbered after it; both keep their
  // picture, cleared to the background.
  c->createCacheTexture();
  // The new texture adds 19 rows behind the 19 already there. The pointers in the older list stay
  // valid and are used again below.
  EXPECT_EQ(rows(*c).size(), 38u);
  const std::vector<Texture*> tex = textures(*c);
  ASSERT_EQ(tex.size(), 2u);
  EXPECT_EQ(tex[0]->textureName, u"FontCacheTexTest13px[0]");
  EXPECT_EQ(tex[1]->textureName, u"FontCacheTexTest13px[1]");
  // The mask tests two things at once: the keep flag is set and the 512 limit is not.
  EXPECT_EQ(tex[0]->textureFlags & (Texture::FLAG_KEEP_PICTURE | Texture::FLAG_LIMIT_512), Texture::FLAG_KEEP_PICTURE);
  // This is the last pixel of the last row, at (255, 246) in the texture. The background of a
  // white cache is white with alpha 0, that of the other kind is 0 throughout.
  EXPECT_EQ(rowPixel(*all[18], 255, 12), 0x00FFFFFFu);
  EXPECT_EQ(rowPixel(*cache(13, false, u"Black")->createCacheTexture(), 0, 0), 0u);
}

using FontCacheRowsDeathTest = FontCacheRows;

TEST_F(FontCacheRowsDeathTest, ARowHigherThanTheTextureEndsTheProgram) {
  // 256 / 257 gives no row at all, so there is no first row to return. The statement runs in a
  // child process, and its error output is matched as a regular expression, hence the escaping of
  // the dots and brackets in the message.
  EXPECT_EXIT(cache(257, true, u"Tall")->createCacheTexture(), testing::ExitedWithCode(255),
              literally("Statement: result!=NULL\n Function: FontCache::createCacheTexture()\n File: FontCache.cpp"));
}

TEST_F(FontCacheRows, ARasterisedTextIsCutIntoChainedRowsWithSeamColumns) {
  FontCache* c = cache(13, true, u"Test13px");
  // 600 columns are cut at 254 and 508, which leaves 92 for the third row. At 12 pixels the text
  // is one line lower than the row, so the row's last line must stay background.
  const Bitmap bmp(600, 12);
  FontCacheEntry* first = c->addTextFromBitmap(bmp.pixels.data(), u"long text", bmp.width, bmp.height);
  const std::vector<FontCacheEntry*> chain = chainOf(first);
  ASSERT_EQ(chain.size(), 3u);
  const std::vector<FontCacheEntry*> all = rows(*c);
  const float widths[] = {254, 254, 92};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(chain[k], all[k]) << "the first free rows, in order";
    // The quad covers the text without its margins, so the first text column is at x 1 of the row
    // while the quad is 254 wide and not 256.
    EXPECT_EQ(chain[k]->pQuad->width, widths[k]);
    EXPECT_EQ(chain[k]->pQuad->height, 12.0f);
    EXPECT_EQ(chain[k]->bPrimaryLine, k == 0);
    // The text is stored in the primary row alone; the continuation rows are reached through
    // pNextLine.
    EXPECT_EQ(chain[k]->text, k == 0 ? u"long text" : u"");
    // The piece's own pixels: grey into alpha, the colour stays white.
    for (const int32_t x : {0, int32_t(widths[k]) / 2, int32_t(widths[k]) - 1})
      for (const int32_t y : {0, 11})
        EXPECT_EQ(rowPixel(*chain[k], 1 + x, y), (Bitmap::grey(int32_t(k) * 254 + x, y) << 24) | 0x00FFFFFFu)
            << x << ", " << y;
  }
  EXPECT_EQ(c->findText(u"long text"), first);
  // A lookup compares the whole text; a prefix is no match.
  EXPECT_EQ(c->findText(u"long tex"), nullptr);
  // The neighbours' columns at the seams, inside the margins; nothing beside
  // the text's own ends.
  EXPECT_EQ(rowPixel(*chain[0], 255, 5) >> 24, Bitmap::grey(254, 5));
  // Row 1 begins with source column 254 at x 1, so its left margin repeats column 253: 1 + (253 *
  // 7 + 5 * 31) % 255 = 142. A filtered sample at the cut then meets the neighbouring pixel
  // instead of background.
  EXPECT_EQ(rowPixel(*chain[1], 0, 5) >> 24, Bitmap::grey(253, 5));
  EXPECT_EQ(rowPixel(*chain[1], 255, 5) >> 24, Bitmap::grey(508, 5));
  EXPECT_EQ(rowPixel(*chain[2], 0, 5) >> 24, Bitmap::grey(507, 5));
  EXPECT_EQ(rowPixel(*chain[0], 0, 5), 0x00FFFFFFu);
  // The last piece is 92 wide and fills x 1 to 92, so x 93 is the first column after the text's
  // end.
  EXPECT_EQ(rowPixel(*chain[2], 93, 5), 0x00FFFFFFu);
  EXPECT_EQ(rowPixel(*chain[0], 10, 12), 0x00FFFFFFu) << "the row's line below the text";
}

TEST_F(FontCacheRows, ABitmapFontTextContinuesWithTheFirstCharacterThatDidNotFit) {
  FontQuad* f = font(1);
  f->createCache();
  FontCache& c = *f->pFontCache;
  EXPECT_EQ(c.lineHeight, f->fontHeightRaw + 1);
  // 'a' advances 6 pixels: 42 of them fill a row up to its margin.
  const UString text = UString(42, u'a') + u"Qxyz" + UString(20, u'b');
  // The 42 letters take 42 * 6 = 252 of the 254 usable pixels. The 2 that remain are too few for
  // 'Q', so the break falls before it.
  FontCacheEntry* first = c.addTextFromFontQuad(f, text);
  const std::vector<FontCacheEntry*> chain = chainOf(first);
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0]->pQuad->width, 42.0f * 6.0f);
  // The primary row keeps the complete text, including the part shown by the second row, so that a
  // lookup with the full text finds it.
  EXPECT_EQ(chain[0]->text, text);
  EXPECT_FALSE(chain[1]->bPrimaryLine);
  // The second row starts with the glyph of 'Q', pixel for pixel.
  const Quad* q = static_cast<const Quad*>(f->getSymbol(u'Q')->pBaseQuad);
  // The expected pixels come from the glyph page itself, at the symbol's pixelRect; in the cache
  // row they are shifted right by the margin of 1.
  MemoryImageFile* pageImage = q->pTexture->getSavedSourceData();
  for (int32_t y = 0; y < q->pixelRect.height(); ++y)
    for (int32_t x = 0; x < q->pixelRect.width(); ++x)
      ASSERT_EQ(rowPixel(*chain[1], 1 + x, y),
                pageImage->pImageData[size_t(q->pixelRect.top + y) * size_t(pageImage->width) +
                                      size_t(q->pixelRect.left + x)])
          << x << ", " << y;
  // It ends after the advance of the text's last character.
  int32_t rest = 0;
  for (const char16_t ch : text.substr(42)) rest += f->getAdvance(*f->getSymbol(ch), true);
  EXPECT_EQ(chain[1]->pQuad->width, float(rest));
}

// ---- Reuse -------------------------------------------------------------------------------

using FontCacheReuse = FontCacheTest;

TEST_F(FontCacheReuse, ARowUndrawnForTheTimeToLiveTakesTheNextText) {
  FontCache* c = cache(13, true, u"Test13px");
  EXPECT_EQ(c->cacheTTLframes, 2);
  EXPECT_EQ(core->pUserConfig->getString(u"FontCache", u"cacheTTLframes"), u"2") << "written when missing";
  const Bitmap bmp(40, 12);
  Renderable placer;
  // No engine object advances the frame number here, so the test sets it by hand. Adding a text
  // counts as a use in the current frame, which is why the second text does not get the first
  // one's row.
  core->frameNumber = 100;
  FontCacheEntry* once = c->addTextFromBitmap(bmp.pixels.data(), u"once", bmp.width, bmp.height);
  FontCacheEntry* always = c->addTextFromBitmap(bmp.pixels.data(), u"always", bmp.width, bmp.height);
  ASSERT_NE(once, always);
  once->draw(&placer);
  always->draw(&placer);
  EXPECT_EQ(once->lastUsedFrame, 100);

  core->frameNumber = 101;
  always->draw(&placer);
  // In frame 101 neither row is free: the first free one is the third.
  EXPECT_EQ(c->allocateEntry(), rows(*c)[2]);

  core->frameNumber = 102;
  always->draw(&placer);
  // The lookup must leave lastUsedFrame at 100. If it counted as a use, the row would not be free
  // for the text added next.
  EXPECT_EQ(c->findText(u"once"), once) << "finding is no use";
  FontCacheEntry* next = c->addTextFromBitmap(bmp.pixels.data(), u"next", bmp.width, bmp.height);
  EXPECT_EQ(next, once) << "the row of the text not drawn in 101 is taken";
  EXPECT_EQ(c->findText(u"once"), nullptr);
  EXPECT_EQ(c->findText(u"always"), always);
  // An expired row is preferred to a new texture, so the cache does not grow.
  EXPECT_EQ(textures(*c).size(), 1u);
}

TEST_F(FontCacheReuse, AChainIsFreedWholeWithItsPrimaryRow) {
  FontCache* c = cache(13, true, u"Test13px");
  const Bitmap wide(600, 12), narrow(30, 12);
  core->frameNumber = 10;
  FontCacheEntry* first = c->addTextFromBitmap(wide.pixels.data(), u"wide", wide.width, wide.height);
  const std::vector<FontCacheEntry*> chain = chainOf(first);
  ASSERT_EQ(chain.size(), 3u);
  // The rows were last used in frame 10, and 10 + 2 lies well before 20, so the whole chain has
  // expired.
  core->frameNumber = 20;
  // The continuation rows are never taken alone: the primary row comes first
  // and takes its chain with it.
  EXPECT_EQ(c->addTextFromBitmap(narrow.pixels.data(), u"n", narrow.width, narrow.height), chain[0]);
  EXPECT_EQ(chain[0]->pNextLine, nullptr);
  for (size_t k = 1; k < 3; ++k) {
    // A freed continuation row becomes a primary row again; otherwise it could not be handed out
    // on its own.
    EXPECT_TRUE(chain[k]->bPrimaryLine);
    EXPECT_EQ(chain[k]->lastUsedFrame, FontCacheEntry::FREE_FRAME);
    // Column 50 held text in both rows (254 and 92 wide), and text pixels have an alpha of at
    // least 1, so background here shows that the old picture was wiped.
    EXPECT_EQ(rowPixel(*chain[k], 50, 5), 0x00FFFFFFu) << "cleared in the picture";
  }
  EXPECT_EQ(c->allocateEntry(), chain[1]);
}

TEST_F(FontCacheReuse, ATimeToLiveIsTakenWithinOneToSixty) {
  struct Case {
    int configured, used;
  };
  for (const Case k : {Case{0, 1}, Case{-3, 1}, Case{INT32_MIN, 1}, Case{1, 1}, Case{5, 5}, Case{60, 60},
                       Case{61, 60}, Case{INT32_MAX, 60}}) {
    SCOPED_TRACE(k.configured);
    // The value must be set before the cache is made, because the constructor reads it and writes
    // the log line.
    core->pUserConfig->setInt(k.configured, u"FontCache", u"cacheTTLframes");
    FontCache* c = cache(13, true, u"Test13px");
    EXPECT_EQ(c->cacheTTLframes, k.used);
    const std::vector<std::string> lines = logLines();
    const std::string prefix = "FontCache::FontCache(): cacheTTLframes=" + std::to_string(k.configured);
    const auto logged = [&](const std::string& rest) {
      return std::find(lines.begin(), lines.end(), prefix + rest) != lines.end();
    };
    // Both comparisons work in each direction: a value within 1 to 60 must leave neither message.
    // The whole line has to match, with the configured number in it, so a line of another case
    // does not count.
    EXPECT_EQ(logged(" is below 1; rows are kept for 1 frame."), k.configured < 1);
    EXPECT_EQ(logged(" is above 60; rows are kept for 60 frames."), k.configured > 60);

    // A long text added in one frame keeps all its rows, is found again, and
    // is not added twice in the next frame.
    const Bitmap wide(600, 12);
    // With a time to live of 1 this is the tightest case. Each row must count as used as soon as
    // it is taken, or the second piece of the text would be given the first piece's row.
    core->frameNumber = 50;
    FontCacheEntry* first = c->addTextFromBitmap(wide.pixels.data(), u"wide", wide.width, wide.height);
    const std::vector<FontCacheEntry*> chain = chainOf(first);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_NE(chain[0], chain[1]);
    EXPECT_NE(chain[1], chain[2]);
    EXPECT_NE(chain[0], chain[2]);
    EXPECT_EQ(c->findText(u"wide"), first);
    // For a time to live of 1 the rows have expired by now (50 + 1 = 51), yet they keep their text
    // until an allocation takes them, so finding and drawing them still works.
    core->frameNumber = 51;
    Renderable placer;
    for (FontCacheEntry* e : chain) e->draw(&placer);
    EXPECT_EQ(c->findText(u"wide"), first);
    EXPECT_EQ(rows(*c).size(), 19u);
  }
}

// A row drawn in the last frames before the frame number's end is not free
// again at once: the time to live is added without wrapping round.
TEST_F(FontCacheReuse, ARowDrawnNearTheLastFrameNumberStaysTaken) {
  core->pUserConfig->setInt(60, u"FontCache", u"cacheTTLframes");
  FontCache* c = cache(13, true, u"Test13px");
  const Bitmap bmp(40, 12);
  core->frameNumber = INT32_MAX - 10;
  FontCacheEntry* row = c->addTextFromBitmap(bmp.pixels.data(), u"late", bmp.width, bmp.height);
  // Only 10 of the 60 frames have passed. A plain 32-bit sum of INT32_MAX - 10 and 60 would wrap
  // to a negative number and make the row look long expired.
  core->frameNumber = INT32_MAX;
  EXPECT_NE(c->allocateEntry(), row);
  EXPECT_EQ(c->findText(u"late"), row);
}

// ---- Drawing -----------------------------------------------------------------------------

using FontCacheDraw = FontCacheTest;

TEST_F(FontCacheDraw, LongerTextsAreOneRowDrawShorterOnesGlyphByGlyph) {
  FontQuad* f = font(1);
  graphics().bEnableFontCache = true;
  f->bUseFontCache = true;
  f->createCache();
  struct Case {
    const char16_t* text;
    uint32_t flags;
    size_t draws;
  };
  // Three characters are drawn as three glyphs and four as one row; the flag brings the four back
  // to one draw per glyph.
  const Case cases[] = {{u"abc", 0, 3}, {u"abcd", 0, 1}, {u"abcd", FontQuad::FLAG_NO_CACHE, 4}};
  for (const Case& k : cases) {
    // Asking for the recorder again empties its list, so each case counts its own draws.
    gfxtest::RecordingDevice& rec = record();
    f->drawTextAt(0, 0, 0, 0xFFFFFFFF, k.flags, k.text);
    EXPECT_EQ(rec.draws.size(), k.draws) << std::u16string(k.text).size() << " characters, flags " << k.flags;
  }
}

TEST_F(FontCacheDraw, CachedTextsLookLikeTheirGlyphs) {
  graphics().bEnableFontCache = true;
  for (const int32_t spacing : {0, 1, 3}) {
    SCOPED_TRACE(spacing);
    FontQuad* f = font(spacing);
    f->bUseFontCache = true;
    f->createCache();
    // Both texts have more than three characters, so they are long enough to go through the cache.
    const UString texts[] = {u"Hello, jumpy world", u"0123 QJqg @#"};
    for (const UString& text : texts) {
      beginPicture();
      f->drawTextAt(-90, 30, 0, 0xFFFFE080, 0, text);
      f->drawTextAt(90, -10, 0, 0xFF80C0FF, FontQuad::FLAG_RIGHT | FontQuad::FLAG_BASELINE, text);
      // Despite its name, this picture is the one drawn through the cache; the glyph-by-glyph
      // picture is made after it with FLAG_NO_CACHE.
      const TgaImage glyphs = picture();
      beginPicture();
      f->drawTextAt(-90, 30, 0, 0xFFFFE080, FontQuad::FLAG_NO_CACHE, text);
      f->drawTextAt(90, -10, 0, 0xFF80C0FF, FontQuad::FLAG_NO_CACHE | FontQuad::FLAG_RIGHT | FontQuad::FLAG_BASELINE,
                    text);
      EXPECT_EQ(glyphs.pixels, picture().pixels);
      // Without this check the pictures would also agree if the first pass had bypassed the cache.
      EXPECT_NE(f->pFontCache->findText(text), nullptr);
    }
  }
}

// ---- Device loss and purge -------------------------------------------------------------

TEST_F(FontCacheDraw, AfterADeviceLossTheCacheStartsAgainAndDrawsTheSame) {
  FontGDI* f = arial();
  // The cache object outlives the loss and the purge, which drop its rows and textures, so this
  // reference stays good to the end of the test.
  FontCache& c = *f->pFontCache;
  const UString text = u"Lost and found";
  beginPicture();
  f->drawTextAt(-60, 0, 0, 0xFFFFFFFF, 0, text);
  const TgaImage before = picture();
  ASSERT_EQ(textures(c).size(), 1u);

  graphics().dxDevice->testLoseDevice();
  modeStep(MODE_OK, MODE_PAUSED);
  EXPECT_EQ(textures(c).size(), 1u) << "pausing alone keeps the cache";
  modeStep(MODE_PAUSED, MODE_FROZEN);
  EXPECT_TRUE(rows(c).empty());
  EXPECT_TRUE(textures(c).empty());
  graphics().dxDevice->testEndDeviceLoss();
  // The presentation has to be restored after the loss has ended and before anything is drawn, so
  // a failure stops the test here.
  ASSERT_TRUE(graphics().restorePresentation(true));

  beginPicture();
  f->drawTextAt(-60, 0, 0, 0xFFFFFFFF, 0, text);
  ASSERT_EQ(textures(c).size(), 1u);
  // The numbering starts again at 0, since the cache was emptied.
  EXPECT_EQ(textures(c)[0]->textureName, u"FontCacheTexArial12px[0]");
  EXPECT_EQ(picture().pixels, before.pixels);

  // A purge empties it the same way, at any time.
  c.purge();
  EXPECT_TRUE(rows(c).empty());
  EXPECT_TRUE(textures(c).empty());
  EXPECT_EQ(c.findText(text), nullptr);
  beginPicture();
  f->drawTextAt(-60, 0, 0, 0xFFFFFFFF, 0, text);
  EXPECT_EQ(picture().pixels, before.pixels);
}

} // namespace

}  // namespace FontCacheTest
