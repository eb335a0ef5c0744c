// Panel frames cut from one picture: the centre region's texture coordinates
// in both resolutions, the 24 vertices of a layout, the strips drawn and their
// tint, corner columns that meet; the ring layout of a segmented quad; and the
// pictures of a frame at two sizes and of a ring.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gfx/FrameSkin.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"

namespace FrameSkinTest {

namespace {

using gfxtest::GfxEngineTest;

class FrameSkinTest : public GfxEngineTest {
 protected:
  void TearDown() override {
    engine->hq2x = 1;
    GfxEngineTest::TearDown();
  }
  std::unique_ptr<Quad> quadOf(Texture& t, IntRect r) {
    auto q = std::make_unique<Quad>();
    q->pTexture = &t;
    q->setTextureRect(r);
    return q;
  }
};

TEST_F(FrameSkinTest, BordersCutTheCentreRegionInBothResolutions) {
  // Pixels left 8, top 16, bottom 48, right 56 of a 64 x 64 picture; borders
  // (screen units) left 2, top 3, bottom 4, right 5.
  for (int f : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "HQ2X factor " << f);
    engine->hq2x = f;
    Texture t(64, 64, 0);
    auto source = quadOf(t, IntRect{8, 16, 48, 56});
    FrameSkin frame(source.get());
    EXPECT_EQ(frame.vertexBuffer.vertices, FrameSkin::VERTICES);
    EXPECT_EQ(frame.innerUV.u0, 0.0f);
    EXPECT_EQ(frame.innerUV.u1, 0.0f);
    frame.setBorders(2, 3, 4, 5);
    EXPECT_EQ(frame.borders.left, 2);
    EXPECT_EQ(frame.borders.top, 3);
    EXPECT_EQ(frame.borders.bottom, 4);
    EXPECT_EQ(frame.borders.right, 5);
    EXPECT_FLOAT_EQ(frame.innerUV.u0, float(8 + 2 * f) / 64);
    EXPECT_FLOAT_EQ(frame.innerUV.v0, float(16 + 3 * f) / 64);
    EXPECT_FLOAT_EQ(frame.innerUV.u1, float(56 - 5 * f) / 64);
    EXPECT_FLOAT_EQ(frame.innerUV.v1, float(48 - 4 * f) / 64);
    // Rebuilt at the picture's natural size.
    EXPECT_FLOAT_EQ(frame.width, 48.0f / float(f));
    EXPECT_FLOAT_EQ(frame.height, 32.0f / float(f));
    EXPECT_FLOAT_EQ(frame.vertexBuffer.pVertices[6].x, 24.0f / float(f));
    EXPECT_FLOAT_EQ(frame.vertexBuffer.pVertices[0].y, 16.0f / float(f));
  }
}

TEST_F(FrameSkinTest, TheLayoutGoesStripByStripAndColumnByColumn) {
  Texture t(64, 64, 0);
  auto source = quadOf(t, IntRect{8, 16, 48, 56});  // u 0.125 .. 0.875, v 0.25 .. 0.75
  FrameSkin frame(source.get());
  frame.setBorders(2, 3, 4, 5);
  const int writes = counter(COUNTER_VBUFFER_WRITES);
  frame.layout(100, 60);
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), writes + 1);
  EXPECT_EQ(frame.width, 100.0f);
  EXPECT_EQ(frame.height, 60.0f);
  const float xs[4] = {-50, -48, 45, 50};
  const float us[4] = {0.125f, 10.0f / 64, 51.0f / 64, 0.875f};
  const float ys[4] = {30, 27, -26, -30};
  const float vs[4] = {0.25f, 19.0f / 64, 44.0f / 64, 0.75f};
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 2; ++row) {
        const Vertex& v = frame.vertexBuffer.pVertices[8 * k + 2 * c + row];
        SCOPED_TRACE(testing::Message() << "strip " << k << ", column " << c << ", row " << k + row);
        EXPECT_EQ(v.x, xs[c]);
        EXPECT_EQ(v.y, ys[k + row]);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_FLOAT_EQ(v.u, us[c]);
        EXPECT_FLOAT_EQ(v.v, vs[k + row]);
        EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
      }

  // A height of 0 or less takes the picture's.
  for (float h : {0.0f, -5.0f}) {
    frame.layout(100, h);
    EXPECT_EQ(frame.height, 32.0f);
    EXPECT_EQ(frame.vertexBuffer.pVertices[0].y, 16.0f);
    EXPECT_EQ(frame.vertexBuffer.pVertices[23].y, -16.0f);
  }

  // As wide as both side borders: the inner columns meet and no edge is stretched.
  frame.layout(2 + 5, 60);
  EXPECT_EQ(frame.vertexBuffer.pVertices[2].x, frame.vertexBuffer.pVertices[4].x);
  EXPECT_EQ(frame.vertexBuffer.pVertices[2].x, -1.5f);
  // Twice as wide: the middle columns span the sum of the borders.
  frame.layout(2 * (2 + 5), 60);
  EXPECT_EQ(frame.vertexBuffer.pVertices[4].x - frame.vertexBuffer.pVertices[2].x, 7.0f);
}

TEST_F(FrameSkinTest, DrawsTheMiddleStripAloneOrAllThreeTinted) {
  auto t = texture(16, 16, std::vector<uint32_t>(256, 0xFFFFFFFF));
  auto source = quadOf(*t, IntRect{0, 0, 16, 16});
  Renderable object;
  object.color = 0x80FF4020;
  struct Case {
    int32_t top, bottom;
    std::vector<uint32_t> starts;
  };
  for (const Case& c : {Case{0, 0, {8}}, Case{3, 0, {0, 8, 16}}, Case{0, 3, {0, 8, 16}}, Case{2, 2, {0, 8, 16}}}) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << ", bottom " << c.bottom);
    FrameSkin frame(source.get());
    frame.setBorders(4, c.top, c.bottom, 4);
    recorder.draws.clear();
    frame.draw(&object);
    std::vector<uint32_t> starts;
    for (const auto& d : recorder.draws) {
      starts.push_back(d.start);
      EXPECT_EQ(d.type, plat::GfxPrimitiveType::TriangleStrip);
      EXPECT_EQ(d.primitives, 6u) << "8 vertices a strip";
      EXPECT_TRUE(d.bTextured);
      EXPECT_EQ(d.textureFactor, 0x80FF4020u);
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(frame.vertexBuffer.pVertices[0].diffuse, 0x80FF4020u);
    EXPECT_EQ(frame.vertexBuffer.pVertices[1].diffuse, 0xFFFFFFFFu);
  }
}

TEST_F(FrameSkinTest, ARingClosesExactlyOnItsFirstPair) {
  Texture t(64, 64, 0);
  auto source = quadOf(t, IntRect{0, 16, 48, 32});  // v 0.25 .. 0.75
  constexpr int kSegments = 8;
  Quad ring(kSegments + 1);
  ring.setRingTexture(source.get(), 3);
  EXPECT_EQ(ring.pTexture, &t);
  EXPECT_EQ(ring.width, 0.0f) << "laid out with both radii 0";
  for (int i = 0; i <= kSegments; ++i) {
    const Vertex* pair = ring.vertexBuffer.pVertices + 2 * i;
    EXPECT_FLOAT_EQ(pair[0].u, float(i) / kSegments * 3) << i;
    EXPECT_EQ(pair[1].u, pair[0].u) << i;
    EXPECT_EQ(pair[0].v, 0.25f) << i;
    EXPECT_EQ(pair[1].v, 0.75f) << i;
    EXPECT_EQ(pair[0].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(pair[1].x, 0.0f);
  }

  const int writes = counter(COUNTER_VBUFFER_WRITES);
  ring.layoutRing(50, 40);
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), writes + 1) << "one write";
  EXPECT_EQ(ring.width, 100.0f);
  EXPECT_EQ(ring.height, 100.0f);
  const Vertex* v = ring.vertexBuffer.pVertices;
  for (int i = 0; i < kSegments; ++i) {
    const double a = double(i) / kSegments * 2 * 3.14159265358979;
    EXPECT_NEAR(v[2 * i].x, 50 * std::cos(a), 1e-4) << i;
    EXPECT_NEAR(v[2 * i].y, 50 * std::sin(a), 1e-4) << i;
    EXPECT_NEAR(v[2 * i + 1].x, 40 * std::cos(a), 1e-4) << i;
    EXPECT_NEAR(v[2 * i + 1].y, 40 * std::sin(a), 1e-4) << i;
    EXPECT_EQ(v[2 * i].z, 0.0f);
  }
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(v[2 * kSegments + k].x, v[k].x) << "the closing pair is pair 0";
    EXPECT_EQ(v[2 * kSegments + k].y, v[k].y);
  }
  EXPECT_EQ(v[0].x, 50.0f);
  EXPECT_EQ(v[1].x, 40.0f);
  // The larger radius sets the size whichever edge it belongs to.
  ring.layoutRing(20, 35);
  EXPECT_EQ(ring.width, 70.0f);
}

// A 12 x 12 panel picture whose 4-texel corners, edges and centre each have a
// colour of their own, the edges with a stripe along their length.
std::vector<uint32_t> panelTexels() {
  std::vector<uint32_t> texels(16 * 16, 0xFF000000);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const int col = x / 4, row = y / 4;
      uint32_t c;
      if (col != 1 && row != 1) c = 0xFFE04030 + uint32_t(row * 2 + col / 2) * 0x30;   // corners
      else if (col == 1 && row == 1) c = 0xFF2050C0;                                   // centre
      else if (col == 1) c = (x % 2 ? 0xFF40D060 : 0xFF208030);                         // top, bottom
      else c = (y % 2 ? 0xFFE0D040 : 0xFF806020);                                       // left, right
      if (x % 4 == 0 && y % 4 == 0) c = 0xFFFFFFFF;  // a marker in every part's corner
      texels[size_t(y * 16 + x)] = c;
    }
  return texels;
}

TEST_F(FrameSkinTest, OnePanelPictureAtTwoSizes) {
  auto t = texture(16, 16, panelTexels(), false);
  auto source = quadOf(*t, IntRect{0, 0, 12, 12});
  FrameSkin small(source.get()), large(source.get());
  small.setBorders(4, 4, 4, 4);
  large.setBorders(4, 4, 4, 4);
  EXPECT_EQ(small.width, 12.0f) << "the picture's own size";
  large.layout(60, 24);
  // Scaled by five, one logical unit is one back-buffer pixel.
  Renderable a, b;
  a.setSkin(&small);
  a.setScale(5, 5, 1);
  a.setPosition(-250, 0, 0);
  b.setSkin(&large);
  b.setScale(5, 5, 1);
  b.setPosition(100, 0, 0);
  camera->tick(0, 0);
  kit.clear(0xFF102030);
  camera->apply();
  a.render();
  b.render();
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "frameskin_two_sizes", kit.backBuffer()));
}

TEST_F(FrameSkinTest, ARingWithItsPictureRepeatedAroundIt) {
  // Eight texels across: four colours, two each; the top row lighter.
  std::vector<uint32_t> texels(8 * 4);
  const uint32_t colours[4] = {0xFFE04030, 0xFF40D060, 0xFF2050C0, 0xFFE0D040};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) texels[size_t(y * 8 + x)] = colours[x / 2] | (y == 0 ? 0x00404040u : 0u);
  auto t = texture(8, 4, texels, false);
  auto source = quadOf(*t, IntRect{0, 0, 4, 8});
  Quad ring(24 + 1);
  ring.setRingTexture(source.get(), 4);
  ring.layoutRing(40, 25);
  Renderable object;
  object.setSkin(&ring);
  object.setScale(5, 5, 1);
  camera->tick(0, 0);
  kit.clear(0xFF102030);
  camera->apply();
  object.render();
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "quad_ring", kit.backBuffer()));
}

} // namespace

}  // namespace FrameSkinTest
