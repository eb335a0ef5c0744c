// Mesh skins drawn: the upload of the row strips with one lock, one strip
// draw per row of cells tinted by the object's colour, and three reference
// pictures (a waved tiled band, an arc with a ring, a tapered band along a
// circular path with a ripple).

#include <gtest/gtest.h>

#include <vector>

#include "gfx/MeshSkin.h"
#include "support/gfx/GfxEngineFixture.h"
#include "support/GoldenImage.h"
#include "TestPaths.h"

namespace MeshSkinDrawTest {

namespace {

using gfxtest::GfxEngineTest;

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kBackground = 0xFF182028;

// 8 x 8 texels: four coloured quarters with a white top row and left column.
std::vector<uint32_t> quarters() {
  std::vector<uint32_t> t(64);
  const uint32_t quarter[4] = {0xFFE04040, 0xFF40C040, 0xFF4060F0, 0xFFF0D040};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t[size_t(y * 8 + x)] = y == 0 || x == 0 ? 0xFFFFFFFF : quarter[(y >= 4) * 2 + (x >= 4)];
  return t;
}

class MeshSkinDrawTest : public GfxEngineTest {
 protected:
  void SetUp() override {
    GfxEngineTest::SetUp();
    sheet = texture(8, 8, quarters());
    frame.pTexture = sheet.get();
  }
  void TearDown() override {
    sheet.reset();
    GfxEngineTest::TearDown();
  }
  // The frame: the whole texture as a w x h rectangle.
  Quad& frameOf(float w, float h) {
    frame.width = w;
    frame.height = h;
    return frame;
  }
  // Draws the objects on a cleared screen and returns the picture.
  TgaImage picture(std::initializer_list<Renderable*> objects) {
    camera->tick(0, 0);
    kit.clear(kBackground);
    camera->apply();
    for (Renderable* r : objects) r->render();
    return kit.backBuffer();
  }

  std::unique_ptr<Texture> sheet;
  Quad frame;
};

TEST_F(MeshSkinDrawTest, OneUploadAndOneStripPerRowOfCells) {
  MeshSkin m;
  m.init(4, 3);
  m.setFrameUV(&frameOf(120, 60), false, false, false);
  m.layoutGrid(-1, -1);
  resetCounters();
  m.updateVertices();
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 1) << "one locked upload";

  Renderable r;
  r.color = 0xC0FF8040;
  r.setSkin(&m);
  picture({&r});
  ASSERT_EQ(recorder.draws.size(), 2u) << "two rows of cells";
  for (uint32_t row = 0; row < 2; ++row) {
    const auto& d = recorder.draws[row];
    EXPECT_EQ(d.type, plat::GfxPrimitiveType::TriangleStrip);
    EXPECT_EQ(d.start, 8 * row) << "2 x knotsX vertices per row";
    EXPECT_EQ(d.primitives, 6u);
    EXPECT_TRUE(d.bTextured);
    EXPECT_EQ(d.textureFactor, 0xC0FF8040u) << "the object's colour is the tint";
    ASSERT_EQ(d.stream.size(), 16u);
    // The pairs knot (i, row), knot (i, row + 1).
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 2; ++k) {
        const Vertex& knot = m.knots[(int(row) + k) * 4 + i];
        const plat::GfxVertex& v = d.stream[size_t(8 * row + 2 * i + k)];
        EXPECT_EQ(v.x, knot.x);
        EXPECT_EQ(v.y, knot.y);
        EXPECT_EQ(v.u, knot.u);
        EXPECT_EQ(v.v, knot.v);
      }
    }
  }
  // A change of the knots reaches the device only with the next upload.
  m.knots[0].x = -999;
  recorder.draws.clear();
  picture({&r});
  EXPECT_NE(recorder.draws[0].stream[0].x, -999.0f);
  m.updateVertices();
  recorder.draws.clear();
  picture({&r});
  EXPECT_EQ(recorder.draws[0].stream[0].x, -999.0f);
}

TEST_F(MeshSkinDrawTest, AWavedTiledBand) {
  // Three frames along a band 600 x 160, waved more at its right end.
  MeshSkin band;
  band.init(25, 5);
  band.setFrameUV(&frameOf(200, 160), false, false, false);
  band.layoutGrid(600, 160);
  band.setTiledUV(0, 0, 3 * band.gridWidth, -1, false);
  band.freezeGrid();
  band.addWave(0.5f, 30, 4 * kPi, 1.0f, 0, 0, 1, 1, 0.2f, 0.2f, 1, 0.5f);
  band.updateVertices();
  Renderable r;
  r.color = 0xFFFFE0C0;
  r.setSkin(&band);
  const TgaImage img = picture({&r});
  EXPECT_EQ(recorder.draws.size(), 4u);
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "meshskin_grid_wave", img));
}

TEST_F(MeshSkinDrawTest, AnArcAndARing) {
  MeshSkin arc;
  arc.init(17, 3);
  arc.setFrameUV(&frameOf(360, 60), false, false, false);
  arc.taperColumnScales(0.4f, 1.2f, 0);
  arc.layoutArc(3.5f);
  arc.updateVertices();
  MeshSkin ring;
  ring.init(33, 2);
  ring.setFrameUV(&frameOf(160, 40), false, true, false);
  ring.setTiledUV(0, 0, 4 * ring.gridWidth, -1, false);
  ring.scaleColumnsBump(0.5f, 0.5f, 1.0f, 0, 0, 1, 1);
  ring.layoutRing(60, 110);
  ring.updateVertices();

  Renderable left, right;
  left.setSkin(&arc);
  left.setPosition(-280, -150, 0);
  right.color = 0xC0FFFFFF;
  right.setSkin(&ring);
  right.setPosition(220, 40, 0);
  const TgaImage img = picture({&left, &right});
  EXPECT_EQ(recorder.draws.size(), 3u);
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "meshskin_arc_ring", img));
}

TEST_F(MeshSkinDrawTest, ATaperedBandAlongACircularPathWithARipple) {
  const gfxtest::CirclePath path(V3(0, 0, 0), 170, -kPi / 2, 4.0f);
  MeshSkin band;
  band.init(33, 5);
  band.setFrameUV(&frameOf(120, 70), false, false, false);
  band.setTiledUV(0, 0, path.getTotalLength(), -1, false);
  band.taperColumnScales(0.3f, 1.2f, 0.5f);
  band.layoutAlongWholePath(path);
  band.addRipple(0.0f, 12, V3(20, 0, 0), 6, 60, false);
  band.updateVertices();
  Renderable r;
  r.setSkin(&band);
  r.setPosition(-60, -200, 0);
  const TgaImage img = picture({&r});
  EXPECT_EQ(recorder.draws.size(), 4u);
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "meshskin_along_path", img));
}

} // namespace

}  // namespace MeshSkinDrawTest
