// The warning beam and the electric beam along a path: their meshes and
// placing, the warning beam's scrolling texture and one-second life, the
// electric beam's draws, grid by detail, wave, fade and end.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "fx/ElectroBeam.h"
#include "fx/WarningBeam.h"
#include "gfx/MeshSkin.h"
#include "gfx/TestPaths.h"

namespace HazardBeamsTest {

namespace {

using HazardBeamsTest = fxtest::EffectTest;

// 64 units from (10, 20) to the right; the beams' frames are 8 units wide.
const gfxtest::StraightPath kPath{V3(10, 20, 0), 0.0f, 64.0f};

TEST_F(HazardBeamsTest, TheWarningBeamLiesAlongThePathAndScrollsAQuarterRepeatInItsOneSecond) {
  WarningBeam beam(kPath);
  MeshSkin* mesh = beam.mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(beam.bOwnsSkin);
  EXPECT_EQ(mesh->knotsX, 32);
  EXPECT_EQ(mesh->knotsY, 2);
  EXPECT_EQ(mesh->pTexture, &sheet("warningBeam"));
  EXPECT_EQ(beam.color, 0xFF00FFFFu);
  EXPECT_EQ(beam.position, V3(10, 20, 0));
  EXPECT_EQ(beam.length, 64.0f);
  EXPECT_NEAR(mesh->knot(31, 0).x, 64.0f, 1e-4f) << "laid along the whole path";
  EXPECT_EQ(gameRandomSeed, kSeed) << "no draws";

  // Eight repeats along the 64 units, shifted back by a quarter of one each second.
  const float firstV = mesh->knot(0, 0).v, lastV = mesh->knot(0, 1).v;
  for (int tick = 1; tick <= 4; ++tick) {
    beam.tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(mesh->knot(0, 0).u, -0.0625f * float(tick)) << tick;
    EXPECT_FLOAT_EQ(mesh->knot(31, 1).u, 8.0f - 0.0625f * float(tick)) << tick;
    EXPECT_EQ(mesh->knot(0, 0).v, firstV) << "one repeat down";
    EXPECT_EQ(mesh->knot(0, 1).v, lastV);
    EXPECT_FLOAT_EQ(mesh->vertexBuffer.pVertices[0].u, mesh->knot(0, 0).u) << "the vertices follow";
    EXPECT_FALSE(beam.bDead) << tick;
  }
  EXPECT_EQ(beam.time, 1.0);
  beam.tick(0.0, 0.01);
  EXPECT_TRUE(beam.bDead) << "past one second";
  EXPECT_EQ(beam.timeInState, 0.0) << "its own clock only";
}

TEST_F(HazardBeamsTest, TheElectroBeamDrawsItsOffsetThenEachColumnsThicknessAndTakesItsRowsFromTheDetail) {
  ElectroBeam beam(kPath);
  MeshSkin* mesh = beam.mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->knotsX, 16);
  EXPECT_EQ(mesh->knotsY, 3);
  EXPECT_EQ(mesh->pTexture, &sheet("electroBeam1"));
  EXPECT_EQ(mesh->texRect.v0, static_cast<Quad*>(sheet("electroBeam1").skins[3])->texRect.v0);
  EXPECT_EQ(beam.position, V3(10, 20, 0));
  EXPECT_EQ(beam.color >> 24, 255u);
  ASSERT_NE(mesh->frozenGrid, nullptr);

  uint32_t seed = kSeed;
  auto draw = [&seed] {
    seed = seed * 214013u + 2531011u;
    return float(seed >> 16) / 65536.0f;
  };
  const float offset = draw();
  EXPECT_FLOAT_EQ(mesh->knot(0, 0).u, offset);
  EXPECT_FLOAT_EQ(mesh->knot(15, 0).u, offset + 8.0f) << "eight repeats along the path";
  for (int c = 0; c < 16; ++c) {
    const float scale = 0.5f + draw();
    EXPECT_EQ(mesh->firstRowScale[c], scale) << c;
    EXPECT_EQ(mesh->lastRowScale[c], scale) << c;
    // The frame is 8 high: the column spans 8 x its scale across the path.
    EXPECT_NEAR(mesh->knot(c, 0).y - mesh->knot(c, 2).y, 8.0f * scale, 1e-4f) << c;
  }
  EXPECT_EQ(gameRandomSeed, seed);

  EffectHooks::detailSetting = [] { return 0; };
  ElectroBeam low(kPath);
  EXPECT_EQ(low.mesh()->knotsX, 16);
  EXPECT_EQ(low.mesh()->knotsY, 2);
}

TEST_F(HazardBeamsTest, TheElectroBeamWavesFromItsRestShapeFadesAndEndsAfterOneSecond) {
  ElectroBeam beam(kPath);
  MeshSkin* mesh = beam.mesh();
  const Vertex rest00 = mesh->frozenGrid[0], rest15 = mesh->frozenGrid[15];
  const Vertex rest02 = mesh->frozenGrid[32], rest152 = mesh->frozenGrid[47];
  // The wave's phase is the tick's time, 8 pi across and down, amplitude 5; the
  // corners move: first row first column along x, first row last column along
  // y, last row first column along y, last row last column along x.
  const float kTurn = 8.0f * 3.14159265358979f;
  const struct {
    double time;
    uint32_t alpha;
  } ticks[] = {{0.25, 239}, {0.5, 191}, {1.0, 0}};
  double age = 0.0;
  for (const auto& t : ticks) {
    const double step = t.time - age;
    age = t.time;
    // An absolute time far from the age, so that the phase shows which it is.
    const double now = 100.0 + t.time;
    beam.tick(now, step);
    const float p = float(now);
    EXPECT_NEAR(mesh->knot(0, 0).x, rest00.x + std::cos(p) * 5.0f, 1e-3f) << t.time;
    EXPECT_NEAR(mesh->knot(0, 0).y, rest00.y, 1e-4f) << t.time;
    EXPECT_NEAR(mesh->knot(15, 0).x, rest15.x, 1e-4f) << t.time;
    EXPECT_NEAR(mesh->knot(15, 0).y, rest15.y + std::sin(p + kTurn) * 5.0f, 1e-3f) << t.time;
    EXPECT_NEAR(mesh->knot(0, 2).x, rest02.x, 1e-4f) << t.time;
    EXPECT_NEAR(mesh->knot(0, 2).y, rest02.y + std::sin(p + kTurn) * 5.0f, 1e-3f) << t.time;
    EXPECT_NEAR(mesh->knot(15, 2).x, rest152.x + std::cos(p + 2 * kTurn) * 5.0f, 1e-3f) << t.time;
    EXPECT_NEAR(mesh->knot(15, 2).y, rest152.y, 1e-4f) << t.time;
    EXPECT_EQ(beam.color >> 24, t.alpha) << t.time;
    EXPECT_FALSE(beam.bDead) << t.time;
  }
  beam.tick(101.01, 0.01);
  EXPECT_TRUE(beam.bDead) << "past one second";
}

} // namespace

}  // namespace HazardBeamsTest
