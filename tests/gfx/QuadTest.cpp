// Skins and quads: hit rectangles, alignment, texture rectangles and sizes in
// both resolutions, repeated textures, the draw's tint, and the segmented and
// clipped forms of a quad.

#include <gtest/gtest.h>

#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "support/gfx/GfxEngineFixture.h"

namespace QuadTest {

namespace {

using gfxtest::GfxEngineTest;

class QuadTest : public GfxEngineTest {
 protected:
  void TearDown() override {
    engine->hq2x = 1;
    GfxEngineTest::TearDown();
  }
  // A quad of the texture, cut from the pixel rectangle.
  std::unique_ptr<Quad> quadOf(Texture& t, IntRect r) {
    auto q = std::make_unique<Quad>();
    q->pTexture = &t;
    q->setTextureRect(r);
    return q;
  }
};

using QuadDeathTest = QuadTest;

void expectVertex(const Vertex& v, float x, float y, float u, float vv, const char* what) {
  EXPECT_FLOAT_EQ(v.x, x) << what;
  EXPECT_FLOAT_EQ(v.y, y) << what;
  EXPECT_FLOAT_EQ(v.u, u) << what;
  EXPECT_FLOAT_EQ(v.v, vv) << what;
}

TEST_F(QuadTest, TheHitRectangleIsCentredWithItsUpperEdgesOutside) {
  Skin skin;
  skin.width = 10;
  skin.height = 4;
  skin.centre = V3(100, 100, 0);  // plays no part
  const struct {
    V3 p;
    bool inside;
  } cases[] = {{{-5, -2, 7}, true}, {{4.9f, 1.9f, 0}, true}, {{5, 0, 0}, false}, {{0, 2, 0}, false},
               {{-5.01f, 0, 0}, false}, {{0, -2.01f, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(skin.isPointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_EQ(skin.getCorner(), V3(105, 102, 0));
}

TEST_F(QuadTest, AlignmentCodesPlaceTheChosenPointAtThePosition) {
  Skin skin;
  skin.width = 40;
  skin.height = 20;
  const struct {
    int code;
    V3 origin;
  } cases[] = {{7, {-20, 10, 0}}, {8, {0, 10, 0}},  {9, {20, 10, 0}},   {4, {-20, 0, 0}}, {5, {0, 0, 0}},
               {6, {20, 0, 0}},   {1, {-20, -10, 0}}, {2, {0, -10, 0}}, {3, {20, -10, 0}}, {0, {0, 0, 0}}};
  for (const auto& c : cases) {
    skin.origin = V3(3, 3, 3);  // replaced whole
    skin.setAlignment(c.code);
    EXPECT_EQ(skin.origin, c.origin) << c.code;
  }
  skin.centre = V3(1, 2, 0);
  skin.setAlignment(7);
  EXPECT_EQ(skin.origin, V3(-19, 12, 0));
}

TEST_F(QuadTest, APixelRectangleGivesTheSameTextureCoordinatesInBothResolutions) {
  // Pixels left 16, top 0, bottom 32, right 48 of a 128 x 64 picture.
  for (int f : {1, 2}) {
    engine->hq2x = f;
    Texture t(128, 64, 0);
    ASSERT_EQ(t.logicalWidth, 128 / f);
    ASSERT_EQ(t.logicalHeight, 64 / f);
    auto q = quadOf(t, IntRect{16, 0, 32, 48});
    EXPECT_FLOAT_EQ(q->texRect.u0, 0.125f) << f;
    EXPECT_FLOAT_EQ(q->texRect.v0, 0.0f) << f;
    EXPECT_FLOAT_EQ(q->texRect.u1, 0.375f) << f;
    EXPECT_FLOAT_EQ(q->texRect.v1, 0.5f) << f;
    EXPECT_FLOAT_EQ(q->width, 32.0f / float(f));
    EXPECT_FLOAT_EQ(q->height, 32.0f / float(f));
    EXPECT_EQ(q->pixelRect, (IntRect{16, 0, 32, 48}));
    // Centred on the zero point, the top edge taking the top of the rectangle.
    const float h = 16.0f / float(f);
    expectVertex(q->vertexBuffer.pVertices[0], -h, h, 0.125f, 0.0f, "top left");
    expectVertex(q->vertexBuffer.pVertices[3], h, -h, 0.375f, 0.5f, "bottom right");
  }

  // A flipped rectangle still has a positive height.
  engine->hq2x = 1;
  Texture t(128, 64, 0);
  Quad flipped;
  flipped.pTexture = &t;
  flipped.texRect = TexRect{0.0f, 0.75f, 0.5f, 0.25f};
  flipped.setSizeFromTexture();
  EXPECT_FLOAT_EQ(flipped.width, 64.0f);
  EXPECT_FLOAT_EQ(flipped.height, 32.0f);
}

TEST_F(QuadTest, ATiledQuadRepeatsTheTextureOncePerItsLogicalSize) {
  Texture t(32, 16, 0);
  Quad q;
  q.pTexture = &t;
  q.bTile = true;
  q.tileOffset.x = 8;
  q.tileOffset.y = -4;
  q.setSize(64, 16);
  const Vertex* v = q.vertexBuffer.pVertices;
  expectVertex(v[0], -32, 8, (-32.0f - 8) / 32, (-8.0f + 4) / 16, "top left");
  expectVertex(v[1], 32, 8, (32.0f - 8) / 32, (-8.0f + 4) / 16, "top right");
  expectVertex(v[2], -32, -8, (-32.0f - 8) / 32, (8.0f + 4) / 16, "bottom left");
  expectVertex(v[3], 32, -8, (32.0f - 8) / 32, (8.0f + 4) / 16, "bottom right");
}

TEST_F(QuadTest, TheDrawTintsWithTheObjectsColourThroughTheFirstVertexOnly) {
  auto t = texture(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  auto q = quadOf(*t, IntRect{0, 0, 4, 4});
  Renderable object;
  object.color = 0x80FF4020;
  q->draw(&object);
  ASSERT_EQ(recorder.draws.size(), 1u);
  const auto& d = recorder.draws[0];
  EXPECT_EQ(d.type, plat::GfxPrimitiveType::TriangleStrip);
  EXPECT_EQ(d.primitives, 2u);
  EXPECT_TRUE(d.bTextured);
  EXPECT_EQ(d.textureFactor, 0x80FF4020u);
  EXPECT_EQ(q->vertexBuffer.pVertices[0].diffuse, 0x80FF4020u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(q->vertexBuffer.pVertices[i].diffuse, 0xFFFFFFFFu) << i;
}

TEST_F(QuadTest, ASegmentedQuadTapersAlongItsLength) {
  Texture t(64, 32, 0);
  auto source = quadOf(t, IntRect{16, 8, 24, 48});  // u 0.25 .. 0.75, v 0.25 .. 0.75

  // Two pairs: a plain quad laid from +length/2 to -length/2, the texture stretched.
  Quad plain(2);
  EXPECT_EQ(plain.segments, 2);
  EXPECT_EQ(plain.vertexBuffer.vertices, 4);
  plain.copyTextureFrom(source.get());
  EXPECT_EQ(plain.pTexture, &t);
  plain.setThickness(100, 10, 10);
  EXPECT_FLOAT_EQ(plain.width, 100);
  EXPECT_FLOAT_EQ(plain.height, 10);
  const Vertex* p = plain.vertexBuffer.pVertices;
  expectVertex(p[0], 50, 5, 0.75f, 0.25f, "pair 0 top");
  expectVertex(p[1], 50, -5, 0.75f, 0.75f, "pair 0 bottom");
  expectVertex(p[2], -50, 5, 0.25f, 0.25f, "pair 1 top");
  expectVertex(p[3], -50, -5, 0.25f, 0.75f, "pair 1 bottom");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i].diffuse, 0xFFFFFFFFu);

  // Five pairs, a wedge pointed at the left end.
  Quad wedge(5);
  wedge.copyTextureFrom(source.get());
  wedge.setThickness(80, 0, 12);
  EXPECT_FLOAT_EQ(wedge.height, 12);
  for (int i = 0; i < 5; ++i) {
    const Vertex& top = wedge.vertexBuffer.pVertices[2 * i];
    const Vertex& bottom = wedge.vertexBuffer.pVertices[2 * i + 1];
    const float t01 = float(i) / 4;
    EXPECT_FLOAT_EQ(top.x, 40 - 80 * t01) << i;
    EXPECT_FLOAT_EQ(bottom.x, top.x) << i;
    EXPECT_FLOAT_EQ(top.y, 6 - 6 * t01) << i;
    EXPECT_FLOAT_EQ(bottom.y, -top.y) << i;
    EXPECT_FLOAT_EQ(top.u, 0.75f - 0.5f * t01) << i;
  }

  // With tiling the texture repeats at its pixel scale along the strip.
  Quad band(3);
  band.copyTextureFrom(source.get());
  band.bTile = true;
  band.tileOffset.x = 4;
  band.setThickness(128, 8, 8);
  EXPECT_FLOAT_EQ(band.vertexBuffer.pVertices[0].u, (64.0f - 4) / 64);
  EXPECT_FLOAT_EQ(band.vertexBuffer.pVertices[2].u, (0.0f - 4) / 64);
  EXPECT_FLOAT_EQ(band.vertexBuffer.pVertices[5].u, (-64.0f - 4) / 64);
}

TEST_F(QuadTest, AClipQuadCutsPixelsFromItsReferenceWithoutSqueezingIt) {
  Texture t(64, 32, 0);
  auto reference = quadOf(t, IntRect{0, 0, 20, 40});  // 40 x 20, u 0 .. 0.625, v 0 .. 0.625
  Quad clip;
  clip.pTexture = &t;
  clip.setTextureRect(reference->pixelRect);
  clip.reference = reference.get();
  const Vertex* r = reference->vertexBuffer.pVertices;
  const Vertex* v = clip.vertexBuffer.pVertices;

  clip.clipSpanX(0, 0);
  for (int i = 0; i < 4; ++i) expectVertex(v[i], r[i].x, r[i].y, r[i].u, r[i].v, "uncut");

  // 10 pixels off the left, 4 off the right: x and u move by the same share.
  clip.clipSpanX(10, 4);
  for (int i : {0, 2}) {
    EXPECT_FLOAT_EQ(v[i].x, -10);
    EXPECT_FLOAT_EQ(v[i].u, 0.625f * 0.25f);
  }
  for (int i : {1, 3}) {
    EXPECT_FLOAT_EQ(v[i].x, 16);
    EXPECT_FLOAT_EQ(v[i].u, 0.625f * 0.9f);
  }

  // A cut beyond the width is the whole width: the edges cross, drawn that way.
  clip.clipSpanX(55, 30);
  EXPECT_FLOAT_EQ(v[0].x, 20);
  EXPECT_FLOAT_EQ(v[1].x, -10);

  // Along y: the top pair moves down, the bottom pair up.
  clip.clipSpanX(0, 0);
  clip.clipSpanY(5, 25);
  for (int i : {0, 1}) {
    EXPECT_FLOAT_EQ(v[i].y, 5);
    EXPECT_FLOAT_EQ(v[i].v, 0.625f * 0.25f);
  }
  for (int i : {2, 3}) {
    EXPECT_FLOAT_EQ(v[i].y, 10);
    EXPECT_FLOAT_EQ(v[i].v, 0.0f);
  }
}

TEST_F(QuadDeathTest, AQuadNeedsItsTextureAndASegmentedQuadTwoPairs) {
  Quad q;
  EXPECT_EXIT(q.setSizeFromTexture(), testing::ExitedWithCode(255), "Statement: pTexture");
  EXPECT_EXIT(Quad(1), testing::ExitedWithCode(255), "Statement: n>=2");
  EXPECT_EXIT(q.clipSpanX(1, 1), testing::ExitedWithCode(255), "Statement: reference");
}

} // namespace

}  // namespace QuadTest
