// Textures and picture sheets: skins from the description, lazy creation and
// filling, the 256 simulation with bordered pieces and with halving, the
// compiled description written by an archive creation run and read back from
// the archive, and the release on a device loss with the refill afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "file/FileManager.h"
#include "file/WadWriter.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/SheetDescription.h"
#include "gfx/Texture.h"
#include "gfx/TiledSkin.h"
#include "PictureTestKit.h"
#include "support/gfx/GfxEngineFixture.h"

namespace TextureTest {

namespace {

using gfxtest::GfxEngineTest;
using namespace picturetest;

// Runs the texture tests on the engine fixture with picture files written by the tests themselves.
// Files are read from the disk unless a test turns the archive on or puts in its own file manager.
class TextureTest : public GfxEngineTest {
 protected:
  void SetUp() override {
    GfxEngineTest::SetUp();
    // The configuration's defaults; the pictures lie on the disk.
    engine->pQelGraphics->bSimulate256x256TextureHW = true;
    engine->pFileManager->bUseWad = false;
  }
  void TearDown() override {
    // Single tests set these two to 2 and to false. They go back to their usual values while the
    // engine is still there, before the base fixture takes it down.
    engine->hq2x = 1;
    engine->bLoadOnDemand = true;
    GfxEngineTest::TearDown();
  }

  // A picture file of the pattern.
  static std::vector<uint32_t> picture(const std::string& name, int w, int h) {
    // The pattern is made with an alpha channel. The pixels are returned so that a test can
    // compare them with the texels later.
    auto pixels = pattern(w, h, true);
    writeFile(name, tgaBytes(w, h, pixels));
    return pixels;
  }

  // The texture's texels match the picture over the picture's size.
  static void expectPicture(const Texture& t, const std::vector<uint32_t>& pixels, int w, int h) {
    // The texels come in rows of realWidth, the picture in rows of w. For a 100 x 60 picture in a
    // 256 x 256 texture, pixel (5, 2) is texel 2 * 256 + 5 = 517 but picture index 205.
    const std::vector<uint32_t> got = texels(t);
    ASSERT_EQ(got.size(), size_t(t.realWidth) * size_t(t.realHeight));
    // Mismatches are counted and checked once, so a wrong picture gives one failure instead of
    // thousands. Texels beyond the picture's size are not looked at.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) wrong += got[size_t(y * t.realWidth + x)] != pixels[size_t(y * w + x)];
    EXPECT_EQ(wrong, 0);
  }

  static std::vector<Texture*> piecesOf(const Texture& t) {
    std::vector<Texture*> list;
    // The pieces hang in a linked list of BasicLink nodes. The static cast relies on every child
    // of this list being a Texture. The order of the list is the order in which the tests index
    // the pieces.
    for (BasicLink* c = t.pieces->pFirstChild; c; c = c->pNext) list.push_back(static_cast<Texture*>(c));
    return list;
  }

  // Draws the skin once for a white object.
  static void draw(Skin* skin) {
    Renderable object;
    skin->draw(&object);
  }

  // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans the
  // whole life of the engine state in a test.
  WorkingFolder folder;
};

using TextureDeathTest = TextureTest;

// Packs the named byte blocks into one archive file. The assertions in here leave only this helper
// on failure, not the test that called it.
void writeArchive(const std::string& path, const std::vector<std::pair<UString, Bytes>>& files) {
  std::vector<WadEntry> entries;
  for (const auto& [name, bytes] : files) {
    WadEntry& e = entries.emplace_back(name, UString());
    ASSERT_TRUE(WadWriter::prepareEntry(e, bytes.data(), uint32_t(bytes.size()), false));
  }
  WadWriter writer;
  // writeArchive returns the error as text, so an empty string means success.
  ASSERT_EQ(toUtf8(writer.writeArchive(fromUtf8(path), entries)), "");
}

// The text starts with a UTF-8 byte order mark and has CRLF line ends, so the reader has to cope
// with both. Each section leaves out one of the two origin adjustments, which then counts as 0.
const char* kSheetIni =
    "\xEF\xBB\xBF[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=33\r\nheight=20\r\norigin_adjust_x=4\r\n\r\n"
    "[Skin 1]\r\nleft=40\r\ntop=10\r\nwidth=10\r\nheight=9\r\norigin_adjust_y=2\r\n";

TEST_F(TextureTest, APictureWithoutDescriptionIsOneSkinMadeOnTheDeviceWhenFirstDrawn) {
  const auto pixels = picture("plain.tga", 100, 60);
  // The byte count is shared by all textures and need not start at 0, so the test compares against
  // its value before the texture exists.
  const int32_t before = residentTextureBytes;
  Texture t(0, u"plain.tga");
  ASSERT_EQ(t.skins.size(), 1u);
  auto* q = dynamic_cast<Quad*>(t.skins[0]);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->pTexture, &t);
  EXPECT_FLOAT_EQ(q->width, 100);
  EXPECT_FLOAT_EQ(q->height, 60);
  EXPECT_EQ(q->origin, V3());
  // The quad is centred on its origin: vertex 0 is the top left corner at (-50, 30), vertex 3 the
  // bottom right one at (50, -30), with y pointing up.
  EXPECT_FLOAT_EQ(q->vertexBuffer.pVertices[0].x, -50);
  EXPECT_FLOAT_EQ(q->vertexBuffer.pVertices[0].y, 30);
  EXPECT_FLOAT_EQ(q->vertexBuffer.pVertices[3].x, 50);
  EXPECT_FLOAT_EQ(q->vertexBuffer.pVertices[3].y, -30);
  EXPECT_EQ(t.requestedWidth, 100);
  EXPECT_EQ(t.realWidth, 256);
  EXPECT_EQ(t.realHeight, 256);
  EXPECT_TRUE(t.bHasAlpha);
  EXPECT_FALSE(t.dxTexture) << "made on first use";

  // The counters start again here so that they cover just the two draws below.
  resetCounters();
  draw(q);
  draw(q);
  ASSERT_TRUE(t.dxTexture);
  EXPECT_EQ(counter(COUNTER_TEXTURES_USED), 1) << "bound twice in a frame, counted once";
  EXPECT_EQ(counter(COUNTER_TEXELS_USED), 256 * 256);
  // The memory is counted by the real size with 4 bytes a texel, 256 * 256 * 4 = 262144 bytes,
  // although the picture fills only 100 x 60 of it.
  EXPECT_EQ(residentTextureBytes, before + 256 * 256 * 4);
  expectPicture(t, pixels, 100, 60);

  // Without on-demand loading the texture is made at once.
  engine->bLoadOnDemand = false;
  Texture now(0, u"plain.tga");
  EXPECT_TRUE(now.dxTexture);
}

TEST_F(TextureTest, AlphaComesFromThePictureOrTheFlag) {
  writeFile("opaque.bmp", bmpBytes(4, 4, pattern(4, 4)));
  picture("clear.tga", 4, 4);
  const struct {
    const char16_t* file;
    int flags;
    bool bAlpha;
  } cases[] = {{u"clear.tga", 0, true}, {u"opaque.bmp", 0, false}, {u"opaque.bmp", Texture::FLAG_ALPHA, true}};
  // The flag gives alpha to a picture that has none of its own. Without the flag the picture
  // decides.
  for (const auto& c : cases) {
    Texture t(c.flags, c.file);
    EXPECT_EQ(t.bHasAlpha, c.bAlpha) << toUtf8(c.file) << " " << c.flags;
  }
}

TEST_F(TextureTest, SheetSkinsTakeTheirRectanglesAndOriginAdjustmentsInBothResolutions) {
  picture("sheet.tga", 64, 32);
  writeText("sheet.tga.ini", kSheetIni);
  for (int f : {1, 2}) {
    // The factor is set before the texture is constructed, because the skins get their sizes and
    // origins in the constructor.
    engine->hq2x = f;
    Texture t(0, u"sheet.tga");
    ASSERT_EQ(t.skins.size(), 2u) << f;
    auto* a = static_cast<Quad*>(t.skins[0]);
    auto* b = static_cast<Quad*>(t.skins[1]);
    // IntRect is filled in the order left, top, bottom, right. Skin 1 at (40, 10) with 10 x 9
    // pixels therefore reads 40, 10, 19, 50. The rectangle stays in picture pixels for both
    // factors; only sizes and origins are divided.
    EXPECT_EQ(a->pixelRect, (IntRect{0, 0, 20, 33}));
    EXPECT_EQ(b->pixelRect, (IntRect{40, 10, 19, 50}));
    // An odd width moves the origin half a pixel left, the adjustment 4 pixels more.
    EXPECT_FLOAT_EQ(a->origin.x, f == 1 ? -4.5f : -2.25f);
    EXPECT_FLOAT_EQ(a->origin.y, 0.0f);
    // An odd height moves it half a pixel up, the adjustment 2 pixels more.
    EXPECT_FLOAT_EQ(b->origin.x, 0.0f);
    // Half a pixel for the odd height 9 and 2 for the adjustment make 2.5 units, or 1.25 at factor
    // 2. The even width 10 has no such half pixel, so x stays 0.
    EXPECT_FLOAT_EQ(b->origin.y, f == 1 ? 2.5f : 1.25f);
    EXPECT_FLOAT_EQ(a->width, 33.0f / float(f));
    EXPECT_FLOAT_EQ(b->height, 9.0f / float(f));
  }
}

// A piece of 256 texels gives up one texel on each side as a border, which leaves steps of 254
// pixels. A width of 300 is split into 254 + 46, and the height of 200 fits without a split. The
// names carry the pixel at which each step starts.
TEST_F(TextureTest, AWidePictureIsSplitIntoPiecesWithBorderTexels) {
  const auto pixels = picture("wide.tga", 300, 200);
  Texture t(0, u"wide.tga");
  EXPECT_EQ(t.realWidth, 256);
  EXPECT_EQ(t.realHeight, 256);
  const std::vector<Texture*> pieces = piecesOf(t);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(toUtf8(pieces[0]->textureName), "wide.tga@(0,0)");
  EXPECT_EQ(toUtf8(pieces[1]->textureName), "wide.tga@(254,0)");
  for (Texture* p : pieces) {
    EXPECT_EQ(p->realWidth, 256);
    EXPECT_TRUE(p->bHasAlpha);
  }

  ASSERT_EQ(t.skins.size(), 1u);
  auto* tiled = dynamic_cast<TiledSkin*>(t.skins[0]);
  ASSERT_TRUE(tiled);
  // The engine's own class query answers plain Skin for a tiled skin, so only the dynamic cast
  // above can tell the two apart.
  EXPECT_EQ(tiled->getClass(), Skin::staticClass());
  ASSERT_EQ(tiled->tileCount, 2);
  EXPECT_EQ(tiled->quads[0]->pTexture, pieces[0]);
  EXPECT_EQ(tiled->quads[1]->pTexture, pieces[1]);
  // The rectangles leave the border texels out: columns 1 to 254 here and 1 to 46 in the second
  // piece, together the 300 columns of the picture. The top is 0 because an unsplit side has no
  // border.
  EXPECT_EQ(tiled->quads[0]->pixelRect, (IntRect{1, 0, 200, 255}));
  EXPECT_EQ(tiled->quads[1]->pixelRect, (IntRect{1, 0, 200, 47}));
  EXPECT_FLOAT_EQ(tiled->width, 300);
  EXPECT_FLOAT_EQ(tiled->height, 200);

  resetCounters();
  draw(tiled);
  EXPECT_EQ(recorder.draws.size(), 2u) << "one draw per piece";
  EXPECT_EQ(counter(COUNTER_TEXTURES_USED), 2);
  EXPECT_FALSE(t.dxTexture) << "the split picture has no texture of its own";
  // The pieces have texels to read only after the draw above, since they are made on first use.
  const std::vector<uint32_t> first = texels(*pieces[0]), second = texels(*pieces[1]);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  auto pic = [&](int x, int y) { return pixels[size_t(y * 300 + x)]; };
  int wrong = 0;
  // Texel 0 of the second piece repeats column 253, the last column shown by the first piece.
  // Filtering at the seam thus finds the real neighbour instead of an empty texel.
  for (int y = 0; y < 200; ++y) {
    // Piece 0: column 0 repeated at texel 0, columns 0 .. 254 at texels 1 .. 255.
    wrong += first[size_t(y * 256)] != pic(0, y);
    for (int x = 0; x <= 254; ++x) wrong += first[size_t(y * 256 + x + 1)] != pic(x, y);
    // Piece 1: columns 253 .. 299 at texels 0 .. 46, column 299 repeated at texel 47.
    for (int x = 253; x <= 299; ++x) wrong += second[size_t(y * 256 + x - 253)] != pic(x, y);
    wrong += second[size_t(y * 256 + 47)] != pic(299, y);
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(TextureTest, ATallAndWidePictureHasBordersOnEverySplitSide) {
  // 300 x 300 with the 512 limit off: a 2 x 2 grid of 254-pixel steps.
  const auto pixels = picture("big.tga", 300, 300);
  // Without the 512 flag both sides exceed 256, and the pieces are listed row by row: index 2 is
  // the first piece of the second row.
  Texture t(0, u"big.tga");
  const std::vector<Texture*> pieces = piecesOf(t);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(toUtf8(pieces[2]->textureName), "big.tga@(0,254)");
  EXPECT_EQ(toUtf8(pieces[3]->textureName), "big.tga@(254,254)");
  auto* tiled = dynamic_cast<TiledSkin*>(t.skins[0]);
  ASSERT_TRUE(tiled);
  EXPECT_EQ(tiled->cols, 2);
  EXPECT_EQ(tiled->rows, 2);
  // The last piece shows the remaining 300 - 254 = 46 pixels each way, from texel 1 up to but not
  // including 47.
  EXPECT_EQ(tiled->quads[3]->pixelRect, (IntRect{1, 1, 47, 47}));
  draw(tiled);
  auto pic = [&](int x, int y) { return pixels[size_t(y * 300 + x)]; };
  // The last piece starts one pixel before its step, above and to the left,
  // and repeats the last row and column after it.
  const std::vector<uint32_t> last = texels(*pieces[3]);
  ASSERT_FALSE(last.empty());
  // Texel (x, y) of this piece holds pixel (253 + x, 253 + y) up to 46. Texel 47 in either
  // direction lies past the picture's end and repeats pixel 299.
  EXPECT_EQ(last[0], pic(253, 253));
  EXPECT_EQ(last[size_t(46 * 256 + 46)], pic(299, 299));
  EXPECT_EQ(last[size_t(10 * 256 + 47)], pic(299, 263));
  EXPECT_EQ(last[size_t(47 * 256 + 10)], pic(263, 299));
  // The first piece repeats the first row and column, its corner stays empty.
  const std::vector<uint32_t> first = texels(*pieces[0]);
  ASSERT_FALSE(first.empty());
  // The border shifts the picture by one texel, so texel 10 along the top edge shows pixel 9.
  EXPECT_EQ(first[size_t(0 * 256 + 10)], pic(9, 0));
  EXPECT_EQ(first[size_t(10 * 256 + 0)], pic(0, 9));
  EXPECT_EQ(first[size_t(1 * 256 + 1)], pic(0, 0));
  EXPECT_EQ(first[0], 0u);
}

TEST_F(TextureTest, PiecesOfAPictureWithTheLargerLimitKeepIt) {
  picture("huge.tga", 600, 40);
  // The pieces take over the limit of the texture they belong to. Their step is then 512 - 2 = 510
  // pixels, which gives the second piece its name.
  Texture t(Texture::FLAG_LIMIT_512, u"huge.tga");
  EXPECT_EQ(t.realWidth, 512);
  const std::vector<Texture*> pieces = piecesOf(t);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->realWidth, 512);
  EXPECT_EQ(toUtf8(pieces[1]->textureName), "huge.tga@(510,0)");
}

TEST_F(TextureTest, TheShrinkFlagHalvesThePictureAndKeepsTheSkinsFullSize) {
  const auto pixels = picture("wide.tga", 300, 200);
  Texture t(Texture::FLAG_SHRINK, u"wide.tga");
  // Halving once brings 300 x 200 down to 150 x 100, which fits into 256 x 256, so no pieces are
  // needed. The logical size is the real size times the scale factor.
  EXPECT_EQ(t.scaleFactor, 2);
  EXPECT_EQ(t.realWidth, 256);
  EXPECT_EQ(t.logicalWidth, 512);
  EXPECT_EQ(t.logicalHeight, 512);
  EXPECT_EQ(t.pieces->getChildCount(), 0);
  auto* q = dynamic_cast<Quad*>(t.skins[0]);
  ASSERT_TRUE(q);
  EXPECT_FLOAT_EQ(q->width, 300);
  EXPECT_FLOAT_EQ(q->height, 200);
  // The coordinate is the same whether taken as 300 / 512 in full-size pixels or 150 / 256 in real
  // texels, which is why the skin can keep its full size.
  EXPECT_FLOAT_EQ(q->texRect.u1, 300.0f / 512);

  // Each of the four samples of a channel is divided by 4 before they are added, and the
  // remainders are lost. Four samples of 255 give 4 * 63 = 252, not 255. An average taken after
  // the sum would not match the texels.
  auto halved = [&](int x, int y) {
    uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      uint32_t c = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) c += (pixels[size_t((2 * y + dy) * 300 + 2 * x + dx)] >> shift & 0xFF) >> 2;
      sum |= c << shift;
    }
    return sum;
  };
  // Made twice: the scale is worked out anew each time, not doubled again.
  for (int round = 0; round < 2; ++round) {
    draw(q);
    EXPECT_EQ(t.scaleFactor, 2);
    EXPECT_EQ(t.logicalWidth, 512);
    const std::vector<uint32_t> got = texels(t);
    ASSERT_FALSE(got.empty());
    // The points are the four corners of the 150 x 100 result and one inside. At (149, 99) the
    // four samples are the picture's last two columns and rows.
    for (auto [x, y] : {std::pair{0, 0}, {149, 0}, {0, 99}, {149, 99}, {77, 41}})
      EXPECT_EQ(got[size_t(y * 256 + x)], halved(x, y)) << x << "," << y;
    // Freezing releases the device texture and going back to OK allows it again, so the next
    // round's draw has to load and halve the picture anew.
    engine->changeQELmode(MODE_FROZEN);
    engine->changeQELmode(MODE_OK);
  }
  const auto lines = data.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "MemoryImageFile::halveSize(): Halving texture size (original size: 300x200)"),
            lines.end());
}

TEST_F(TextureTest, ADeviceLossReleasesTexturesAndTheNextDrawMakesAndFillsThemAgain) {
  const auto plainPixels = picture("plain.tga", 100, 60);
  const auto widePixels = picture("wide.tga", 300, 200);
  const int32_t before = residentTextureBytes;
  Texture plain(0, u"plain.tga"), wide(0, u"wide.tga");
  draw(plain.skins[0]);
  draw(wide.skins[0]);
  const std::vector<Texture*> pieces = piecesOf(wide);
  ASSERT_TRUE(plain.dxTexture && pieces[0]->dxTexture && pieces[1]->dxTexture);
  // Three textures are resident: the plain one and the two pieces. The split picture itself adds
  // nothing.
  EXPECT_EQ(residentTextureBytes, before + 3 * 256 * 256 * 4);

  engine->changeQELmode(MODE_PAUSED);
  EXPECT_TRUE(plain.dxTexture) << "pausing keeps the textures";
  engine->changeQELmode(MODE_FROZEN);
  // From here on the mode counts as a device loss. The Texture objects and their skins stay, and
  // only what lies on the device goes, down to the byte count from before.
  EXPECT_FALSE(plain.dxTexture);
  EXPECT_FALSE(pieces[0]->dxTexture);
  EXPECT_FALSE(pieces[1]->dxTexture);
  EXPECT_EQ(residentTextureBytes, before);

  engine->changeQELmode(MODE_OK);
  EXPECT_FALSE(plain.dxTexture) << "made again on the next use only";
  draw(plain.skins[0]);
  draw(wide.skins[0]);
  EXPECT_EQ(residentTextureBytes, before + 3 * 256 * 256 * 4);
  expectPicture(plain, plainPixels, 100, 60);
  const std::vector<uint32_t> second = texels(*pieces[1]);
  ASSERT_FALSE(second.empty());
  // Texel 46 of the second piece is picture column 253 + 46 = 299, the last one. This shows that a
  // refilled piece still takes its own part of the picture.
  EXPECT_EQ(second[size_t(5 * 256 + 46)], widePixels[size_t(5 * 300 + 299)]);
}

TEST_F(TextureTest, KeptPicturesSurviveADeviceLoss) {
  // An empty texture keeps an image of its real size to draw into; a made
  // image is never purged, so the texture is filled from it again.
  Texture canvas(20, 10, Texture::FLAG_KEEP_PICTURE);
  EXPECT_EQ(canvas.realWidth, 256);
  MemoryImageFile* image = canvas.getSavedSourceData();
  ASSERT_EQ(image->width, 256);
  ASSERT_EQ(image->height, 256);
  image->clear(nullptr, false);
  // In the order left, top, bottom, right this covers columns 3 to 7 and rows 2 to 5. Clearing it
  // with true writes white with alpha 0, while the call above set the whole image to 0.
  const IntRect spot{3, 2, 6, 8};
  image->clear(&spot, true);
  canvas.copyImageData(image, nullptr, nullptr);
  EXPECT_EQ(texels(canvas)[size_t(4 * 256 + 5)], 0x00FFFFFFu);

  // A sheet's kept picture is decoded on demand, purged by the loss and decoded again.
  const auto pixels = picture("kept.tga", 16, 16);
  Texture sheet(Texture::FLAG_SHRINK | Texture::FLAG_KEEP_PICTURE, u"kept.tga");
  // The object for the kept picture exists from the start, but its pixels are decoded only when
  // getSavedSourceData asks for them.
  EXPECT_EQ(sheet.pSavedSourceData->pImageData, nullptr);
  EXPECT_EQ(pixelsOf(*sheet.getSavedSourceData()), pixels);

  engine->changeQELmode(MODE_FROZEN);
  EXPECT_FALSE(canvas.dxTexture);
  // The drawn image has no file it could be read from again, so its pixels must outlast the loss.
  // The sheet's pixels can be dropped because its file is still there.
  EXPECT_NE(image->pImageData, nullptr);
  EXPECT_EQ(sheet.pSavedSourceData->pImageData, nullptr);
  engine->changeQELmode(MODE_OK);
  draw(canvas.skins[0]);
  const std::vector<uint32_t> got = texels(canvas);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[size_t(4 * 256 + 5)], 0x00FFFFFFu);
  // Row 1 lies just above the cleared spot. Its 0 shows that the refill brought back the whole
  // image and not just white everywhere.
  EXPECT_EQ(got[size_t(1 * 256 + 5)], 0u);
  EXPECT_EQ(pixelsOf(*sheet.getSavedSourceData()), pixels);
}

TEST_F(TextureTest, ACreationRunWritesTheCompiledDescriptionThatTheArchiveServes) {
  const auto pixels = picture("sheet.tga", 64, 32);
  writeText("sheet.tga.ini", kSheetIni);
  // The skins' values are copied out because the texture that is read from the disk is gone before
  // the one from the archive is made.
  struct Shape {
    IntRect rect;
    V3 origin;
    float width, height;
  };
  std::vector<Shape> written;
  {
    // An archive creation run: everything comes from the disk and is recorded.
    engine->pFileManager = new FileManager(true, false);
    engine->pFileManager->useWad(u"pics.dat");
    Texture t(0, u"sheet.tga");
    for (Skin* s : t.skins) {
      auto* q = static_cast<Quad*>(s);
      written.push_back({q->pixelRect, q->origin, q->width, q->height});
    }
    engine->pFileManager = nullptr;  // writes the archive
  }
  const Bytes preload = readFile("sheet.tga.ini.preload");
  // The header takes 20 bytes and each skin 24, six 32-bit values. Two skins make 68 bytes, the 17
  // fields listed below.
  ASSERT_EQ(preload.size(), 20u + 2 * 24u);
  // After the picture size 64 x 32 and the skin count 2 come left, top, width, height and the two
  // origin adjustments of each skin. The adjustments are stored as written in the sheet, without
  // the half pixel for odd sizes.
  const uint32_t expected[] = {1, 64, 32, 1, 2, 0, 0, 33, 20, 4, 0, 40, 10, 10, 9, 0, 2};
  for (size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(get32(preload, 4 * k), expected[k]) << "field " << k;
  SheetDescription parsed;
  UString problem;
  ASSERT_TRUE(parsed.fromBytes(preload.data(), uint32_t(preload.size()), problem));
  EXPECT_EQ(parsed.toBytes(), preload);

  // A normal run reads the sheet from the archive alone.
  std::filesystem::remove("sheet.tga");
  // With the picture, its description and the loose compiled file gone from the disk, the values
  // below can come from the archive alone.
  std::filesystem::remove("sheet.tga.ini");
  std::filesystem::remove("sheet.tga.ini.preload");
  engine->bLoadOnDemand = true;
  engine->pFileManager = new FileManager();
  engine->pFileManager->useWad(u"pics.dat");
  Texture t(0, u"sheet.tga");
  ASSERT_EQ(t.skins.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    auto* q = static_cast<Quad*>(t.skins[i]);
    // Sizes and origins are compared exactly, not within a tolerance: both ways of loading must
    // lead to the same numbers.
    EXPECT_EQ(q->pixelRect, written[i].rect) << i;
    EXPECT_EQ(q->origin, written[i].origin) << i;
    EXPECT_EQ(q->width, written[i].width) << i;
    EXPECT_EQ(q->height, written[i].height) << i;
  }
  EXPECT_TRUE(t.bHasAlpha);
  draw(t.skins[0]);
  expectPicture(t, pixels, 64, 32);
}

// GoogleTest runs suites whose names end in DeathTest before the others, hence the second name for
// the same fixture. The sections must be numbered without a gap: Skin 2 does not stand in for the
// missing Skin 1.
TEST_F(TextureDeathTest, ASheetSectionMissingFromTheRowIsFatal) {
  picture("gap.tga", 16, 16);
  writeText("gap.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n[Skin 2]\nleft=4\ntop=0\nwidth=4\nheight=4\n");
  // The statement runs in a child process, so the fatal exit does not end the test program. The
  // text is a regular expression matched against the child's error output.
  EXPECT_EXIT(Texture(0, u"gap.tga"), testing::ExitedWithCode(255),
              "Error: Key 'left' could not be found in section 'Skin 1'.");
}

TEST_F(TextureDeathTest, InTheArchiveASheetNeedsItsCompiledDescription) {
  const auto pixels = pattern(8, 8, true);
  SheetDescription small;
  small.width = small.height = 8;
  small.skins.push_back(SheetSkinRecord{0, 0, 8, 8, 0, 0});
  // One skin takes 20 + 24 = 44 bytes. Without the last byte 43 are left, the number named in the
  // expected message.
  Bytes cut = small.toBytes();
  cut.resize(cut.size() - 1);
  SheetDescription wrongSize = small;
  // A width of 16 still holds the 8 x 8 skin, so this description is consistent in itself. Only
  // the comparison with the decoded picture can show that it is wrong, which is why that case
  // below also calls ensureCreated.
  wrongSize.width = 16;
  writeArchive("pics.dat", {{u"bare.tga", tgaBytes(8, 8, pixels)},
                            {u"cut.tga", tgaBytes(8, 8, pixels)},
                            {u"cut.tga.ini.preload", cut},
                            {u"liar.tga", tgaBytes(8, 8, pixels)},
                            {u"liar.tga.ini.preload", wrongSize.toBytes()}});
  engine->pFileManager->bUseWad = true;
  engine->pFileManager->useWad(u"pics.dat");
  EXPECT_EXIT(Texture(0, u"bare.tga"), testing::ExitedWithCode(255),
              "Error: WAD entry bare.tga.ini.preload not found.");
  EXPECT_EXIT(Texture(0, u"cut.tga"), testing::ExitedWithCode(255),
              "Error: Damaged file cut.tga.ini.preload \\(1 skin records do not fill 43 bytes\\)\\.");
  EXPECT_EXIT(
      {
        Texture liar(0, u"liar.tga");
        liar.ensureCreated();
      },
      testing::ExitedWithCode(255), "Damaged file liar.tga \\(the picture is 8x8, its description 16x8\\)\\.");
}

// A compiled description whose skins do not lie in its picture, or whose
// bytes are not what its skin count says, is refused when it is read.
TEST(SheetDescription, SkinsOutsideThePictureAndStrayBytesAreRefused) {
  // The accepted rows touch the limits: 299 + 1 = 300 and 199 + 1 = 200 still lie in the picture.
  // The refused ones go past an edge, have an empty or negative size, or carry an origin
  // adjustment that is far too large.
  const struct {
    SheetSkinRecord skin;
    bool bTaken;
  } cases[] = {
      {{0, 0, 300, 200, 0, 0}, true},
      {{299, 199, 1, 1, -300, 300}, true},
      {{0, 0, 301, 200, 0, 0}, false},
      {{-1, 0, 10, 10, 0, 0}, false},
      {{0, -5, 10, 10, 0, 0}, false},
      {{10, 10, 0, 5, 0, 0}, false},
      {{10, 10, 5, -5, 0, 0}, false},
      {{INT32_MAX - 2, 0, 10, 10, 0, 0}, false},  // a sum that would wrap round
      {{0, INT32_MAX, 1, INT32_MAX, 0, 0}, false},
      {{0, 0, 10, 10, INT32_MIN, 0}, false},
      {{0, 0, 10, 10, 0, 70000}, false},
  };
  for (const auto& c : cases) {
    SheetDescription d;
    d.width = 300;
    d.height = 200;
    // A good skin comes first, so the message has to name index 1, the record that is really at
    // fault.
    d.skins = {SheetSkinRecord{0, 0, 4, 4, 0, 0}, c.skin};
    const Bytes bytes = d.toBytes();
    SheetDescription read;
    UString problem;
    EXPECT_EQ(read.fromBytes(bytes.data(), uint32_t(bytes.size()), problem), c.bTaken)
        << c.skin.left << "," << c.skin.top << " " << c.skin.width << "x" << c.skin.height;
    if (!c.bTaken) {
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the skin's number.
      EXPECT_EQ(toUtf8(problem).rfind("skin 1 ", 0), 0u) << toUtf8(problem);
    }
  }
  SheetDescription d;
  d.width = d.height = 8;
  d.skins = {SheetSkinRecord{0, 0, 8, 8, 0, 0}};
  Bytes longer = d.toBytes();
  // The record count asks for 44 bytes and there are now 45. Extra bytes are refused just like
  // missing ones.
  longer.push_back(0);
  SheetDescription read;
  UString problem;
  EXPECT_FALSE(read.fromBytes(longer.data(), uint32_t(longer.size()), problem)) << "a byte after the last record";
  EXPECT_EQ(toUtf8(problem), "1 skin records do not fill 45 bytes");
}

// A sheet larger than a texture is cut into pieces: a skin beyond its
// picture is the damaged-file error naming the description, in the archive
// and on the disk alike, never the tiled skin's check.
TEST_F(TextureDeathTest, ASkinOutsideItsPictureIsADamagedFile) {
  const auto pixels = pattern(300, 200, true);
  SheetDescription beyond;
  beyond.width = 300;
  beyond.height = 200;
  // The skin ends at column 250 + 60 = 310 of a picture 300 wide. The sheet is also wider than
  // 256, so it would be cut into pieces.
  beyond.skins = {SheetSkinRecord{250, 0, 60, 20, 0, 0}};
  writeArchive("pics.dat", {{u"wide.tga", tgaBytes(300, 200, pixels)}, {u"wide.tga.ini.preload", beyond.toBytes()}});
  engine->pFileManager->bUseWad = true;
  engine->pFileManager->useWad(u"pics.dat");
  EXPECT_EXIT(Texture(0, u"wide.tga"), testing::ExitedWithCode(255),
              "Error: Damaged file wide.tga.ini.preload \\(skin 0 \\(250,0 60x20\\) does not lie in the 300x200 "
              "picture\\)\\.");
  // The second half reads from the disk again. There the skin ends at row 190 + 11 = 201, one past
  // the height of 200, and the message names the ini file instead of the compiled one.
  engine->pFileManager->bUseWad = false;
  picture("disk.tga", 300, 200);
  writeText("disk.tga.ini", "[Skin 0]\nleft=0\ntop=190\nwidth=4\nheight=11\n");
  EXPECT_EXIT(Texture(0, u"disk.tga"), testing::ExitedWithCode(255),
              "Error: Damaged file disk.tga.ini \\(skin 0 \\(0,190 4x11\\) does not lie in the 300x200 picture\\)\\.");
}

TEST_F(TextureDeathTest, TheSimulationCanMakeAnEmptyTextureImpossible) {
  // Sizes are raised to at least 256 here, so a height of 16 becomes 256. The flag lets the width
  // of 300 go up to 512.
  Texture wide(300, 16, Texture::FLAG_LIMIT_512);
  EXPECT_EQ(wide.realWidth, 512);
  EXPECT_EQ(wide.realHeight, 256);
  // Without the flag the real width stops at 256, less than the 300 asked for. An empty texture is
  // not split into pieces as a picture would be, so the statement fails. In the next case 257 is
  // one row too many.
  EXPECT_EXIT(Texture(300, 16, 0), testing::ExitedWithCode(255), "Statement: realWidth>=requestedWidth");
  EXPECT_EXIT(Texture(16, 257, 0), testing::ExitedWithCode(255), "Statement: realHeight>=requestedHeight");
}

} // namespace

}  // namespace TextureTest
