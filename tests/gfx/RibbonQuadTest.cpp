// The ribbon along a path: pair 0 on the zero point and the pairs across the
// path's direction, the parameter range clamped (a minimum above the maximum
// included) but not the path's own ends, the thickness by bulge, fade-in,
// scale and split, u by frame or by length, and its bounds' corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gfx/RibbonQuad.h"
#include "StripQuadFixture.h"
#include "TestPaths.h"

namespace RibbonQuadTest {

namespace {

using RibbonQuadTest = gfxtest::StripQuadFixture<>;

constexpr float kPi = 3.14159265358979f;

TEST_F(RibbonQuadTest, PairsRunAcrossThePathFromTheZeroPointWithOneUploadPerLayout) {
  // Upward from (10, 20): the left of the path is -x.
  const gfxtest::StraightPath path(V3(10, 20, 0), kPi / 2, 400);
  RibbonQuad ribbon(5);
  ribbon.pPath = &path;
  ribbon.setSkin(&source);
  EXPECT_EQ(ribbon.vertexBuffer.vertices, 10);
  EXPECT_FLOAT_EQ(ribbon.width, 64);
  EXPECT_FLOAT_EQ(ribbon.height, 32);
  resetCounters();
  // From 50 units before the path's start: the path runs on straight there.
  ribbon.layoutAlongPath(-50, 150, -100, 400);
  EXPECT_EQ(uploads(), 1);
  for (int k = 0; k < 5; ++k) {
    const Vertex* pair = ribbon.vertexBuffer.pVertices + 2 * k;
    const float y = 50.0f * float(k);
    EXPECT_NEAR(pair[0].x, -16, 1e-4f) << k;
    EXPECT_NEAR(pair[1].x, 16, 1e-4f) << k;
    EXPECT_NEAR(pair[0].y, y, 1e-3f) << k;
    EXPECT_NEAR(pair[1].y, y, 1e-3f) << k;
    EXPECT_FLOAT_EQ(pair[0].u, 0.125f * float(k)) << "u0 to u1 along the ribbon";
    EXPECT_FLOAT_EQ(pair[1].u, pair[0].u);
    EXPECT_FLOAT_EQ(pair[0].v, 0.0f);
    EXPECT_FLOAT_EQ(pair[1].v, 0.5f);
  }
  const V3 corner = ribbon.getCorner();
  EXPECT_NEAR(corner.x, 16, 1e-4f) << "the last vertex";
  EXPECT_NEAR(corner.y, 200, 1e-3f);
  EXPECT_FLOAT_EQ(ribbon.width, 64) << "the size stays the frame's";
}

TEST_F(RibbonQuadTest, TheRangeIsClampedAndAMinimumAboveTheMaximumPutsEveryPairAtTheMaximum) {
  const gfxtest::StraightPath line(V3(), 0, 400);
  gfxtest::RecordingPath path(line);
  RibbonQuad ribbon(5);
  ribbon.pPath = &path;
  ribbon.setSkin(&source);
  ribbon.layoutAlongPath(0, 200, 60, 120);
  EXPECT_EQ(path.asked, (std::vector<float>{60, 60, 100, 120, 120}));
  path.asked.clear();
  ribbon.layoutAlongPath(0, 200, 150, 40);
  EXPECT_EQ(path.asked, (std::vector<float>(5, 40.0f)));
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(ribbon.vertexBuffer.pVertices[2 * k].x, 0, 1e-4f) << k;
}

TEST_F(RibbonQuadTest, ThicknessFollowsBulgeFadeInAndScale) {
  const gfxtest::StraightPath path(V3(), 0, 400);
  // Nine pairs from parameter 0 to 64: 8 units apart; the source is 32 high.
  const struct {
    const char* what;
    float taperMix, startFade, thicknessScale;
    float expected[9];
  } cases[] = {
      {"uniform", 0, 0, 1, {32, 32, 32, 32, 32, 32, 32, 32, 32}},
      {"sine bulge", 1, 0, 1,
       {0, 32 * std::sin(kPi / 8), 32 * std::sin(kPi / 4), 32 * std::sin(3 * kPi / 8), 32, 32 * std::sin(3 * kPi / 8),
        32 * std::sin(kPi / 4), 32 * std::sin(kPi / 8), 0}},
      {"half bulge", 0.5f, 0, 1, {16, 22.12293f, 27.31371f, 30.78207f, 32, 30.78207f, 27.31371f, 22.12293f, 16}},
      {"fade over one source height", 0, 1, 1, {0, 8, 16, 24, 32, 32, 32, 32, 32}},
      {"fade over half of one, scaled", 0, 0.5f, 2, {0, 32, 64, 64, 64, 64, 64, 64, 64}},
  };
  for (const auto& c : cases) {
    RibbonQuad ribbon(9);
    ribbon.pPath = &path;
    ribbon.taperMix = c.taperMix;
    ribbon.startFade = c.startFade;
    ribbon.thicknessScale = c.thicknessScale;
    ribbon.setSkin(&source);
    ribbon.layoutAlongPath(0, 64, 0, 400);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(thicknessOf(ribbon, k), c.expected[k], 1e-3f) << c.what << ", pair " << k;
  }
}

TEST_F(RibbonQuadTest, SplitMovesTheThicknessToOneSideOfThePath) {
  const gfxtest::StraightPath path(V3(), 0, 400);
  for (float split : {1.0f, 0.25f}) {
    RibbonQuad ribbon(3);
    ribbon.pPath = &path;
    ribbon.split = split;
    ribbon.setSkin(&source);
    ribbon.layoutAlongPath(0, 100, 0, 400);
    for (int k = 0; k < 3; ++k) {
      // Along +x the left is +y.
      EXPECT_NEAR(ribbon.vertexBuffer.pVertices[2 * k].y, 32 * split, 1e-4f) << split;
      EXPECT_NEAR(ribbon.vertexBuffer.pVertices[2 * k + 1].y, -32 * (1 - split), 1e-4f) << split;
    }
  }
}

TEST_F(RibbonQuadTest, TiledByLengthUCountsSourceWidthsOfThePathAndTheOffsetShiftsIt) {
  const gfxtest::StraightPath path(V3(), 0, 256);
  RibbonQuad ribbon(5);
  ribbon.pPath = &path;
  ribbon.bTileByLength = true;
  ribbon.uOffset = 0.25f;
  ribbon.setSkin(&source);
  // The path is 4 source widths long, whatever part of it the ribbon covers.
  ribbon.layoutAlongPath(0, 100, 0, 256);
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(ribbon.vertexBuffer.pVertices[2 * k].u, float(k) + 0.25f) << k;
}

TEST_F(RibbonQuadTest, FewerThanTwoSegmentsAreRaisedToTwo) {
  RibbonQuad ribbon(1);
  EXPECT_EQ(ribbon.segments, 2);
  EXPECT_EQ(ribbon.vertexBuffer.vertices, 4);
  const auto lines = data.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "RibbonQuad::RibbonQuad(): Segment count 1 raised to 2."), lines.end());
  const gfxtest::StraightPath path(V3(), 0, 100);
  ribbon.pPath = &path;
  ribbon.setSkin(&source);
  ribbon.layoutAlongPath(0, 100, 0, 100);
  EXPECT_NEAR(ribbon.getCorner().x, 100, 1e-4f);
}

} // namespace

}  // namespace RibbonQuadTest
