// The band along a whole editor path: nothing before a source skin, the pairs
// in the path's own space at parameters within the path, u by frame or by
// length, the enclosing size, the hit test near the pairs' midpoints, and a
// new pair count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gfx/BandQuad.h"
#include "StripQuadFixture.h"
#include "TestPaths.h"

namespace BandQuadTest {

namespace {

using BandQuadTest = gfxtest::StripQuadFixture<>;

// 256 units along +x from (-128, 10): four source widths.
const gfxtest::StraightPath kLine(V3(-128, 10, 0), 0, 256);

TEST_F(BandQuadTest, NothingIsLaidOutBeforeASourceSkin) {
  gfxtest::RecordingPath path(kLine);
  resetCounters();
  BandQuad band(&path);
  EXPECT_EQ(band.segments, 8);
  EXPECT_EQ(band.vertexBuffer.vertices, 16);
  EXPECT_TRUE(path.asked.empty());
  EXPECT_EQ(uploads(), 0);
  EXPECT_FALSE(band.isPointInside(V3(-128, 10, 0)));
}

TEST_F(BandQuadTest, PairsFollowThePathInItsOwnSpaceAndTheSizeEnclosesThem) {
  gfxtest::RecordingPath path(kLine);
  BandQuad band(&path);
  band.setSkin(&source);
  // Parameters 0 to the length, never beyond.
  ASSERT_EQ(path.asked.size(), 8u);
  EXPECT_EQ(path.asked.front(), 0.0f);
  EXPECT_EQ(path.asked.back(), 256.0f);
  for (int k = 0; k < 8; ++k) {
    const Vertex* pair = band.vertexBuffer.pVertices + 2 * k;
    const float x = -128 + 256 * float(k) / 7;
    EXPECT_NEAR(pair[0].x, x, 1e-3f) << k;
    EXPECT_NEAR(pair[0].y, 26, 1e-4f) << "the left of the path";
    EXPECT_NEAR(pair[1].y, -6, 1e-4f);
    EXPECT_FLOAT_EQ(pair[0].u, 0.5f - 0.5f * float(k) / 7) << "u1 at the start to u0 at the end";
    EXPECT_FLOAT_EQ(pair[0].v, 0.0f);
    EXPECT_FLOAT_EQ(pair[1].v, 0.5f);
  }
  // Twice the furthest point plus half the full thickness, either way.
  EXPECT_FLOAT_EQ(band.width, (128 + 16) * 2);
  EXPECT_FLOAT_EQ(band.height, (10 + 16) * 2);

  // A bulge and a scale: zero at the ends; the size keeps the full thickness.
  band.taperMix = 1;
  band.thicknessScale = 2;
  resetCounters();
  band.layoutAlongEditorPath();
  EXPECT_EQ(uploads(), 1);
  EXPECT_NEAR(thicknessOf(band, 0), 0, 1e-4f);
  EXPECT_NEAR(thicknessOf(band, 7), 0, 1e-4f);
  EXPECT_NEAR(thicknessOf(band, 3), 64 * std::sin(3.14159265f * 3 / 7), 1e-3f);
  EXPECT_FLOAT_EQ(band.height, (10 + 32) * 2);
}

TEST_F(BandQuadTest, TiledByLengthURunsFromTheSourceWidthsOfThePathDownToZero) {
  BandQuad band(&kLine);
  band.bTileByLength = true;
  band.setSkin(&source);
  for (int k = 0; k < 8; ++k) {
    EXPECT_FLOAT_EQ(band.vertexBuffer.pVertices[2 * k].u, 4 * (1 - float(k) / 7)) << k;
    EXPECT_FLOAT_EQ(band.vertexBuffer.pVertices[2 * k + 1].u, band.vertexBuffer.pVertices[2 * k].u);
  }
}

TEST_F(BandQuadTest, APointHitsWithinHalfTheThicknessOfAPairsMidpointInsideTheRectangle) {
  BandQuad band(&kLine);
  band.setSkin(&source);
  // The midpoints lie on the path, 256 / 7 apart; half the thickness is 16.
  const float gap = 256.0f / 7;
  const struct {
    V3 p;
    bool inside;
  } cases[] = {
      {{-128, 10, 0}, true},
      {{-128 + 15.9f, 10, 0}, true},
      {{-128 + gap, 25.9f, 0}, true},
      {{-128, 26, 0}, false},
      {{-128 + gap / 2, 10, 0}, false},  // on the band, between two pairs' circles
      {{-128, 10, 16}, false},           // z counts
      {{300, 10, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(band.isPointInside(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
  // Outside the rectangle nothing hits, near a midpoint or not.
  band.width = 200;
  EXPECT_FALSE(band.isPointInside(V3(-128, 10, 0)));
  EXPECT_TRUE(band.isPointInside(V3(-128 + gap, 10, 0)));
}

TEST_F(BandQuadTest, ANewPairCountMapsAndLaysOutAgainAndFewerThanTwoIsTwo) {
  BandQuad band(&kLine);
  band.setSkin(&source);
  band.setSegments(3);
  ASSERT_EQ(band.vertexBuffer.vertices, 6);
  EXPECT_FLOAT_EQ(band.vertexBuffer.pVertices[2].u, 0.25f);
  EXPECT_NEAR(band.vertexBuffer.pVertices[2].x, 0, 1e-4f);
  EXPECT_NEAR(band.vertexBuffer.pVertices[5].x, 128, 1e-4f);
  band.setSegments(0);
  EXPECT_EQ(band.segments, 2);
  EXPECT_EQ(band.vertexBuffer.vertices, 4);
  EXPECT_NEAR(band.vertexBuffer.pVertices[3].x, 128, 1e-4f);
  const auto lines = data.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "BandQuad::setSegments(): Segment count 0 raised to 2."), lines.end());
}

} // namespace

}  // namespace BandQuadTest
