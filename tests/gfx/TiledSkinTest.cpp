// Tiled skins: which pieces a skin covers and which texels of each, a tiled
// skin that behaves as the quad it replaces, and a rendered scene of a split
// picture and a segmented quad compared with its reference picture.

#include <gtest/gtest.h>

#include "file/FileManager.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "gfx/TiledSkin.h"
#include "PictureTestKit.h"
#include "support/gfx/GfxEngineFixture.h"
#include "support/GoldenImage.h"

namespace TiledSkinTest {

namespace {

using gfxtest::GfxEngineTest;
using namespace picturetest;

class TiledSkinTest : public GfxEngineTest {
 protected:
  void SetUp() override {
    GfxEngineTest::SetUp();
    engine->pQelGraphics->bSimulate256x256TextureHW = true;
    engine->pFileManager->bUseWad = false;
  }

  // n piece textures of 256 x 256.
  void makePieces(int n) {
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<Texture>(256, 256, 0));
      pieces.push_back(owned.back().get());
    }
  }

  std::vector<std::unique_ptr<Texture>> owned;
  std::vector<Texture*> pieces;
  WorkingFolder folder;
};

TEST_F(TiledSkinTest, ASkinCoversThePiecesItsRectangleOverlaps) {
  // Pieces of 254 picture pixels with a one-texel border (a split width), three to a row.
  makePieces(6);
  const struct {
    IntRect rect;
    int cols, rows;
    std::vector<IntRect> quads;  // the texels of each quad in its piece
  } cases[] = {
      // Wholly inside one piece.
      {{10, 20, 30, 40}, 1, 1, {{11, 20, 30, 41}}},
      // From 250 to 260: texels 251 .. 255 of piece 0 and 1 .. 7 of piece 1.
      {{250, 0, 16, 260}, 2, 1, {{251, 0, 16, 255}, {1, 0, 16, 7}}},
      // A right edge on the piece boundary does not reach the next piece.
      {{200, 0, 16, 254}, 1, 1, {{201, 0, 16, 255}}},
      // Over the boundary between rows: pieces 1 and 4.
      {{260, 250, 262, 270}, 1, 2, {{7, 250, 256, 17}, {7, 0, 6, 17}}},
  };
  for (const auto& c : cases) {
    TiledSkin skin(c.rect, V3(-0.5f, 0.5f, 0), 254, 256, 1, 0, 3, pieces, 1);
    EXPECT_EQ(skin.cols, c.cols);
    EXPECT_EQ(skin.rows, c.rows);
    ASSERT_EQ(skin.tileCount, int(c.quads.size()));
    ASSERT_EQ(skin.vertexBuffer.vertices, 4 * skin.tileCount);
    for (size_t i = 0; i < c.quads.size(); ++i) {
      const Quad& q = *skin.quads[i];
      EXPECT_EQ(q.pixelRect, c.quads[i]) << c.rect.left << " quad " << i;
      EXPECT_FLOAT_EQ(q.texRect.u0, float(c.quads[i].left) / 256);
      EXPECT_FLOAT_EQ(q.texRect.v1, float(c.quads[i].bottom) / 256);
      EXPECT_FLOAT_EQ(q.width, float(c.quads[i].width()));
    }
    // The tiles add up to the skin's rectangle, its origin is the replaced one.
    EXPECT_FLOAT_EQ(skin.width, float(c.rect.width()));
    EXPECT_FLOAT_EQ(skin.height, float(c.rect.height()));
    EXPECT_EQ(skin.origin, V3(-0.5f, 0.5f, 0));
    EXPECT_EQ(skin.centre, V3());
    // The quads join their pieces' skins, which own them.
    for (Quad* q : skin.quads) {
      const std::vector<Skin*>& owners = q->pTexture->skins;
      EXPECT_NE(std::find(owners.begin(), owners.end(), q), owners.end());
    }
  }

  // The tiles meet exactly: each quad starts where the one before it ends.
  TiledSkin wide({100, 100, 300, 700}, V3(), 254, 256, 1, 0, 3, pieces, 1);
  ASSERT_EQ(wide.cols, 3);
  ASSERT_EQ(wide.rows, 2);
  const Vertex* v = wide.vertexBuffer.pVertices;
  EXPECT_FLOAT_EQ(v[0].x, -300);
  EXPECT_FLOAT_EQ(v[0].y, 100);
  for (int i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(v[4 * i].x, v[4 * (i - 1) + 1].x) << i;
  EXPECT_FLOAT_EQ(v[4 * 2 + 3].x, 300);
  EXPECT_FLOAT_EQ(v[4 * 3].y, v[2].y) << "the second row starts below the first";
  EXPECT_FLOAT_EQ(v[4 * 5 + 3].y, -100);
}

TEST_F(TiledSkinTest, ATiledSkinHitsAndBoundsAsTheQuadItReplaces) {
  writeFile("wide.tga", tgaBytes(300, 200, pattern(300, 200)));
  writeText("wide.tga.ini", "[Skin 0]\nleft=200\ntop=30\nwidth=91\nheight=41\norigin_adjust_x=3\n");
  Texture split(0, u"wide.tga");
  engine->pQelGraphics->bSimulate256x256TextureHW = false;
  Texture whole(0, u"wide.tga");
  auto* tiled = dynamic_cast<TiledSkin*>(split.skins[0]);
  auto* quad = dynamic_cast<Quad*>(whole.skins[0]);
  ASSERT_TRUE(tiled && quad);
  EXPECT_EQ(tiled->tileCount, 2);
  EXPECT_EQ(tiled->width, quad->width);
  EXPECT_EQ(tiled->height, quad->height);
  EXPECT_EQ(tiled->origin, quad->origin);
  EXPECT_EQ(tiled->getCorner(), quad->getCorner());

  Renderable a, b;
  a.bHasInvXform = b.bHasInvXform = true;
  a.setSkin(tiled);
  b.setSkin(quad);
  a.setPosition(30, 40, 0);
  b.setPosition(30, 40, 0);
  EXPECT_EQ(a.boundsRadius, b.boundsRadius);
  EXPECT_EQ(a.boundsCentre, b.boundsCentre);
  for (V3 p : {V3(30, 40, 0), V3(78, 40, 0), V3(79, 40, 0), V3(-19, 20, 0), V3(-20, 20, 0), V3(30, 60.9f, 0)})
    EXPECT_EQ(a.hitTest(p), b.hitTest(p)) << p.x << "," << p.y;
}

TEST_F(TiledSkinTest, ASplitPictureAndASegmentedQuadAsTheReferencePictureShows) {
  // A 300 x 200 picture whose pixels name their place: green is the row, blue
  // the column (mod 256), red stripes of three columns. Its one skin crosses
  // the seam between the two pieces.
  std::vector<uint32_t> pixels(300 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      pixels[size_t(y * 300 + x)] = 0xFF000000u | uint32_t(x / 3 % 4 * 80) << 16 | uint32_t(y) << 8 | uint32_t(x & 0xFF);
  writeFile("seam.tga", tgaBytes(300, 200, pixels));
  writeText("seam.tga.ini", "[Skin 0]\nleft=200\ntop=20\nwidth=100\nheight=50\n");
  Texture sheet(0, u"seam.tga");
  ASSERT_EQ(sheet.pieces->getChildCount(), 2);
  ASSERT_EQ(static_cast<TiledSkin*>(sheet.skins[0])->tileCount, 2);

  // A segmented quad over a small two-coloured texture: a wedge pointed at the left.
  Texture stripTexture(16, 4, 0);
  MemoryImageFile strip{16, 4};
  for (int i = 0; i < 64; ++i) strip.pImageData[i] = i % 16 < 8 ? 0xFFFF8000u : 0xFF00A0FFu;
  stripTexture.copyImageData(&strip, nullptr, nullptr);
  Quad wedge(6);
  wedge.copyTextureFrom(stripTexture.skins[0]);
  wedge.setThickness(300, 0, 60);

  // One back-buffer pixel is five logical units: scaled by five, one texel is one pixel.
  Renderable picture, band;
  picture.setSkin(sheet.skins[0]);
  picture.setScale(5, 5, 1);
  picture.setPosition(0, 100, 0);
  band.setSkin(&wedge);
  band.color = 0xFFFFFFC0;
  band.setPosition(0, -150, 0);

  camera->tick(0, 0);
  constexpr uint32_t kBackground = 0xFF102030;
  kit.clear(kBackground);
  camera->apply();
  picture.render();
  band.render();
  EXPECT_EQ(recorder.draws.size(), 3u) << "two pieces and the strip";
  const TgaImage img = kit.backBuffer();
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "tiled_and_segmented", img));

  // The skin is 100 x 50 pixels; every pixel is the picture's texel to the
  // right of and below its neighbour's, across the seam too.
  auto column = [](uint32_t p) { return p & 0xFF; };
  auto row = [](uint32_t p) { return p >> 8 & 0xFF; };
  // The picture lies in the upper part of the screen, the wedge below it.
  uint32_t left = img.width, top = img.height, drawn = 0;
  for (uint32_t y = 0; y < 60; ++y)
    for (uint32_t x = 0; x < img.width; ++x) {
      const uint32_t p = img.at(x, y);
      if (p == kBackground) continue;
      ++drawn;
      left = std::min(left, x);
      top = std::min(top, y);
    }
  ASSERT_LT(left, img.width);
  EXPECT_EQ(column(img.at(left, top)), 200u);
  EXPECT_EQ(row(img.at(left, top)), 20u);
  int wrong = 0;
  for (uint32_t y = 0; y < 50; ++y)
    for (uint32_t x = 0; x < 100; ++x) {
      const uint32_t p = img.at(left + x, top + y);
      wrong += column(p) != ((200 + x) & 0xFF) || row(p) != 20 + y || p != pixels[size_t((20 + y) * 300 + 200 + x)];
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(drawn, 100u * 50u) << "nothing of the picture outside the skin";
}

} // namespace

}  // namespace TiledSkinTest
