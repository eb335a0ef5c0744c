// The shock ring: its two radii and its alpha over its life, the inner lag,
// the backward life and the eased radii, its end, and its grid by detail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectFixture.h"
#include "fx/MeshRenderable.h"
#include "gfx/MeshSkin.h"

namespace MeshRenderableTest {

namespace {

using fxtest::EffectTest;

using MeshRenderableTest = EffectTest;

// Knots lie relative to the ring's centre, so the distance from the origin is the radius wherever
// the ring is placed.
float radiusOf(const Vertex& v) { return std::hypot(v.x, v.y); }

// Named by row and not as outer and inner, because a backward ring with a lag swaps the two edges.
struct Radii {
  float first, last;
};
Radii radii(MeshRenderable& ring) {
  auto* mesh = static_cast<MeshSkin*>(ring.pSkin);
  // Column 0 stands for the whole circle; the last row is taken from the grid, whose row count
  // depends on the detail.
  return {radiusOf(mesh->knot(0, 0)), radiusOf(mesh->knot(0, mesh->knotsY - 1))};
}

Quad* frameOf(Texture& sheet) { return static_cast<Quad*>(sheet.skins[0]); }

TEST_F(MeshRenderableTest, TheOuterEdgeGrowsTheInnerFollowsAfterItsLagAndTheRingFadesAndEnds) {
  // Cleared first, so that only the constructor's updates are counted.
  engine->FrameCounters[COUNTER_UPDATE_VISUALS] = 0;
  MeshRenderable ring(frameOf(sheet("flareBig")), 6, V3(5, 6, 0), 0xFFFF4000u, 100.0f, 0.5, 2.0);
  EXPECT_EQ(engine->FrameCounters[COUNTER_UPDATE_VISUALS], 2) << "one update for the skin, one for the position";
  EXPECT_EQ(ring.position, V3(5, 6, 0));
  EXPECT_TRUE(ring.bOwnsSkin);
  EXPECT_EQ(static_cast<MeshSkin*>(ring.pSkin)->knotsX, 64);
  // Life p = 2 t; ticks of 1/8 s.
  const struct {
    // The outer radius is 100 p. The inner one waits until p = 0.5 and then covers the same
    // distance in the remaining half: at p = 0.75 it is at 50. Alpha is 255 (1 - p^2) cut to a
    // whole number, 111 there. The ring is dead at p = 1 itself.
    float outer, inner;
    uint32_t alpha;
    bool bDead;
  } cases[] = {{25.0f, 0.0f, 239, false}, {50.0f, 0.0f, 191, false}, {75.0f, 50.0f, 111, false}, {100.0f, 100.0f, 0, true}};
  for (const auto& c : cases) {
    ring.tick(0.0, 0.125);
    const Radii r = radii(ring);
    EXPECT_NEAR(r.first, c.outer, 1e-3f) << c.outer;
    EXPECT_NEAR(r.last, c.inner, 1e-3f) << c.outer;
    EXPECT_EQ(ring.color >> 24, c.alpha) << c.outer;
    EXPECT_EQ(ring.color & 0xFFFFFFu, 0xFF4000u);
    EXPECT_EQ(ring.bDead, c.bDead) << c.outer;
  }
}

TEST_F(MeshRenderableTest, BackwardsTheRingStartsFullAndClearAndEasedTheRadiiLead) {
  MeshRenderable back(frameOf(sheet("flareBig")), 6, V3(), 0xFFFFFFFFu, 100.0f, 0.0, 1.0);
  back.bReverse = true;
  // A tick of no length lays out the mesh at the starting point without ageing the ring; the
  // direction must be set before it.
  back.tick(0.0, 0.0);
  Radii r = radii(back);
  EXPECT_NEAR(std::max(r.first, r.last), 100.0f, 1e-3f);
  EXPECT_EQ(back.color >> 24, 0u);
  back.tick(0.0, 0.5);
  EXPECT_NEAR(std::max(radii(back).first, radii(back).last), 50.0f, 1e-3f);
  EXPECT_EQ(back.color >> 24, 191u);

  // With a lag the edges change places: at p = 0.75 the lagging edge (50)
  // is the first row, the leading one (75) the last.
  MeshRenderable lagged(frameOf(sheet("flareBig")), 6, V3(), 0xFFFFFFFFu, 100.0f, 0.5, 1.0);
  lagged.bReverse = true;
  lagged.tick(0.0, 0.0);
  r = radii(lagged);
  EXPECT_NEAR(r.first, 100.0f, 1e-3f) << "starts full";
  EXPECT_NEAR(r.last, 100.0f, 1e-3f);
  EXPECT_EQ(lagged.color >> 24, 0u) << "and clear";
  // A quarter of the life run backwards gives p = 0.75, the same radii and alpha as forwards.
  lagged.tick(0.0, 0.25);
  r = radii(lagged);
  EXPECT_NEAR(r.first, 50.0f, 1e-3f);
  EXPECT_NEAR(r.last, 75.0f, 1e-3f);
  EXPECT_EQ(lagged.color >> 24, 111u);
  EXPECT_FALSE(lagged.bDead);

  MeshRenderable eased(frameOf(sheet("flareBig")), 6, V3(), 0xFFFFFFFFu, 100.0f, 0.0, 1.0);
  eased.bEaseOut = true;
  // Easing turns p = 0.5 into 1 - 0.5^2 = 0.75; without a lag both edges share it.
  eased.tick(0.0, 0.5);
  r = radii(eased);
  EXPECT_NEAR(r.first, 75.0f, 1e-3f);
  EXPECT_NEAR(r.last, 75.0f, 1e-3f);
}

TEST_F(MeshRenderableTest, DetailZeroMakesTheSmallGrid) {
  // Must be set before the ring is made, since the constructor builds the grid.
  EffectHooks::detailSetting = [] { return 0; };
  MeshRenderable ring(frameOf(sheet("flareBig")), 6, V3(), 0xFFFFFFFFu, 10.0f, 0.5, 1.0);
  const auto* mesh = static_cast<const MeshSkin*>(ring.pSkin);
  EXPECT_EQ(mesh->knotsX, 32);
  EXPECT_EQ(mesh->knotsY, 2);
}

} // namespace

}  // namespace MeshRenderableTest
