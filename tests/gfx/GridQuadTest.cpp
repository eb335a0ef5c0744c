// The tapering grid: knots by column and row for a taper, u stretched over
// the frame, repeated at the texture's scale or kept at the frame's aspect,
// the row strips in the vertex buffer and one draw per row of cells.

#include <gtest/gtest.h>

#include <memory>

#include "gfx/GridQuad.h"
#include "gfx/Renderable.h"
#include "StripQuadFixture.h"

namespace GridQuadTest {

namespace {

using GridQuadTest = gfxtest::StripQuadFixture<>;

// A grid of 4 columns and 2 rows on the source skin.
class GridQuadOnSource : public GridQuadTest {
 protected:
  void SetUp() override {
    GridQuadTest::SetUp();
    grid = std::make_unique<GridQuad>(4, 2);
    grid->setSkin(&source);
  }
  void TearDown() override {
    grid.reset();
    GridQuadTest::TearDown();
  }
  // Made once the drawing state exists, so that it has its device buffer.
  std::unique_ptr<GridQuad> grid;
};

TEST_F(GridQuadOnSource, ATaperFromTheRightEdgeToTheLeftEdge) {
  EXPECT_EQ(grid->vertexBuffer.vertices, 5 * 2 * 2);
  resetCounters();
  grid->setThickness(100, 10, 20);
  EXPECT_EQ(uploads(), 1);
  EXPECT_FLOAT_EQ(grid->width, 100);
  EXPECT_FLOAT_EQ(grid->height, 20);
  // Column i at x = 50 - 25 i, 20 thick at column 0 down to 10 at the left edge.
  for (int i = 0; i <= 4; ++i) {
    const float th = 20 - 2.5f * float(i);
    for (int j = 0; j <= 2; ++j) {
      const Vertex& k = grid->knot(i, j);
      EXPECT_FLOAT_EQ(k.x, 50 - 25 * float(i)) << i;
      EXPECT_FLOAT_EQ(k.y, th / 2 - th * float(j) / 2) << i << "," << j;
      EXPECT_FLOAT_EQ(k.u, 0.5f - 0.125f * float(i)) << "u1 at the right edge to u0 at the left";
      EXPECT_FLOAT_EQ(k.v, 0.25f * float(j)) << "v0 on the top row to v1 on the bottom";
      EXPECT_EQ(k.diffuse, 0xFFFFFFFFu);
    }
  }
  // Row strip j holds the pairs knot (i, j), knot (i, j + 1).
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i <= 4; ++i)
      for (int s = 0; s < 2; ++s) {
        const Vertex& v = grid->vertexBuffer.pVertices[(5 * j + i) * 2 + s];
        EXPECT_EQ(v.x, grid->knot(i, j + s).x);
        EXPECT_EQ(v.y, grid->knot(i, j + s).y);
        EXPECT_EQ(v.u, grid->knot(i, j + s).u);
        EXPECT_EQ(v.v, grid->knot(i, j + s).v);
      }
}

TEST_F(GridQuadOnSource, RepeatedAtTheTexturesScaleOrKeptAtTheFramesAspect) {
  grid->bTile = true;
  grid->tileOffset.x = 8;
  grid->setThickness(256, 32, 32);
  for (int i = 0; i <= 4; ++i)
    EXPECT_FLOAT_EQ(grid->knot(i, 1).u, (128 - 64 * float(i) - 8) / 128) << "(x - tileOffset.x) / texture width";

  // Twice the frame's 32 high: along the strip too one frame covers twice its
  // own width (du 64 / 128 per column, halved).
  grid->bKeepAspect = true;
  grid->setThickness(256, 64, 64);
  for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(grid->knot(i, 0).u, (120 - 32 * float(i)) / 128) << i;
  // Tapered: each column's step follows its own thickness.
  grid->setThickness(256, 16, 64);
  const float steps[4] = {0.5f / 2, 0.5f / 1.625f, 0.5f / 1.25f, 0.5f / 0.875f};
  float u = 120.0f / 128;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(grid->knot(i, 2).u, u) << i;
    u -= steps[i];
  }
  EXPECT_FLOAT_EQ(grid->knot(4, 2).u, u);
}

TEST_F(GridQuadOnSource, OneStripDrawPerRowOfCellsTintedByTheObject) {
  grid->setThickness(100, 10, 20);
  Renderable r;
  r.color = 0xC0FF8040;
  r.setSkin(grid.get());
  camera->tick(0, 0);
  camera->apply();
  r.render();
  ASSERT_EQ(recorder.draws.size(), 2u);
  for (uint32_t j = 0; j < 2; ++j) {
    const auto& d = recorder.draws[j];
    EXPECT_EQ(d.type, plat::GfxPrimitiveType::TriangleStrip);
    EXPECT_EQ(d.start, 10 * j) << "(columns + 1) x 2 vertices a row";
    EXPECT_EQ(d.primitives, 8u) << "2 x columns + 2 vertices";
    EXPECT_EQ(d.textureFactor, 0xC0FF8040u);
  }
  EXPECT_EQ(grid->vertexBuffer.pVertices[0].diffuse, 0xC0FF8040u);
}

} // namespace

}  // namespace GridQuadTest
