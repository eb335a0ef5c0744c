// Electric arc skins: the knot limit, the knots' reset by mode with its draws
// in order, the layout along the length (orbits, arch, texture, a negative
// length), and the tick's orbits, taper and upload.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/GameRandom.h"
#include "gfx/ElectricityArcSkin.h"
#include "support/gfx/GfxEngineFixture.h"

namespace ElectricityArcSkinTest {

namespace {

constexpr float kPi = 3.14159265358979f;

// The game generator's draws from a seed, as the arc must make them.
struct Draws {
  uint32_t seed;
  uint32_t next() {
    seed = seed * 214013u + 2531011u;
    return seed >> 16;
  }
};

class ElectricityArcSkinTest : public gfxtest::GfxEngineTest {
 protected:
  static constexpr uint32_t kSeed = 777;

  void SetUp() override {
    gfxtest::GfxEngineTest::SetUp();
    sheet = texture(64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFFu));
    // 32 x 16 units from the left half of the sheet's middle rows: u 0..0.5, v 0.25..0.75.
    source.pTexture = sheet.get();
    source.setTextureRect(IntRect{0, 8, 24, 32});
    gameRandomSeed = kSeed;
  }
  void TearDown() override {
    sheet.reset();
    gfxtest::GfxEngineTest::TearDown();
  }

  std::unique_ptr<ElectricityArcSkin> shaped(int mode, int knots, float length, float amplitude, float arch) {
    auto arc = std::make_unique<ElectricityArcSkin>(mode, knots);
    arc->setSkin(&source);
    arc->shape(length, amplitude, arch);
    return arc;
  }

  std::unique_ptr<Texture> sheet;
  Quad source;
};

using ElectricityArcSkinDeathTest = ElectricityArcSkinTest;

TEST_F(ElectricityArcSkinDeathTest, ThirtyThreeKnotsAreFatalThirtyTwoGiveSixtyFourVertices) {
  EXPECT_EXIT(ElectricityArcSkin(0, 33), testing::ExitedWithCode(255),
              "Assertion failed.\n Statement: numKnots<=MAXKNOTS\n Function: "
              "ElectricityArcSkin::ElectricityArcSkin\\(\\)\n File: ElectricityArcSkin");
  ElectricityArcSkin arc(0, 32);
  EXPECT_EQ(arc.vertexBuffer.vertices, 64);
  EXPECT_EQ(arc.numKnots, 32);
}

TEST_F(ElectricityArcSkinTest, SetSkinTakesTheSourceAndModeZeroDrawsEachKnotsPhaseAndSpeedInOrder) {
  ElectricityArcSkin arc(0, 5);
  arc.setSkin(&source);
  EXPECT_EQ(arc.pSourceSkin, &source);
  EXPECT_EQ(arc.pTexture, sheet.get());
  EXPECT_FLOAT_EQ(arc.texRect.u1, 0.5f);
  EXPECT_FLOAT_EQ(arc.texRect.v0, 0.25f);
  EXPECT_FLOAT_EQ(arc.texRect.v1, 0.75f);
  EXPECT_FLOAT_EQ(arc.height, 16.0f);
  // The knots reset twice, the second time from setting the rectangle: three
  // draws a knot each time, the second set kept.
  Draws d{kSeed};
  for (int i = 0; i < 15; ++i) d.next();
  for (int k = 0; k < 5; ++k) {
    const uint32_t r1 = d.next(), r2 = d.next(), r3 = d.next();
    const float magnitude = 2 * kPi + float(r3) / 65536.0f * 6 * kPi;
    EXPECT_NEAR(arc.knots[k].phase, float(r1) / 65536.0f * 2 * kPi, 1e-5f) << k;
    EXPECT_NEAR(arc.knots[k].speed, (r2 & 1u) ? magnitude : -magnitude, 1e-4f) << k;
    const Vertex& top = arc.vertexBuffer.pVertices[2 * k];
    const Vertex& bottom = arc.vertexBuffer.pVertices[2 * k + 1];
    EXPECT_EQ(top.x, -1.0f);
    EXPECT_EQ(bottom.y, -1.0f);
    EXPECT_EQ(top.u, -1.0f);
    EXPECT_FLOAT_EQ(top.v, 0.25f) << k;
    EXPECT_FLOAT_EQ(bottom.v, 0.75f) << k;
    EXPECT_EQ(top.diffuse, 0xFFFFFFFFu);
  }
  EXPECT_EQ(gameRandomSeed, d.seed);
}

TEST_F(ElectricityArcSkinTest, ModeOneSetsATravellingWaveAndModeTwoKeepsItsKnotsBothWithoutDraws) {
  ElectricityArcSkin wave(1, 5);
  wave.setSkin(&source);
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(wave.knots[k].phase, 2 * kPi * float(k) / 4) << k;
    EXPECT_FLOAT_EQ(wave.knots[k].speed, 4 * kPi) << k;
  }
  ElectricityArcSkin still(2, 5);
  still.knots[2].phase = 1.5f;
  still.knots[2].speed = 3.0f;
  still.setSkin(&source);
  EXPECT_EQ(still.knots[2].phase, 1.5f);
  EXPECT_EQ(still.knots[2].speed, 3.0f);
  EXPECT_EQ(still.knots[0].speed, 0.0f);
  EXPECT_EQ(gameRandomSeed, kSeed);
}

TEST_F(ElectricityArcSkinTest, ShapeLaysTheKnotsFromPlusToMinusHalfTheLengthWithOrbitsArchAndRepeatedTexture) {
  // Five knots over 100 units, amplitude 2, arch 1: orbits 40 sin(pi t), an
  // arch down to -12.5, u from 100 / 32 source widths to 0.
  const float s[] = {0.0f, std::sqrt(0.5f), 1.0f, std::sqrt(0.5f), 0.0f};
  auto wave = shaped(1, 5, 100, 2, 1);
  EXPECT_FLOAT_EQ(wave->width, 100.0f);
  EXPECT_EQ(gameRandomSeed, kSeed) << "mode 1 draws nothing";
  for (int k = 0; k < 5; ++k) {
    const auto& knot = wave->knots[k];
    EXPECT_FLOAT_EQ(knot.baseX, 50.0f - 25.0f * float(k)) << k;
    EXPECT_NEAR(knot.baseY, -12.5f * s[k], 1e-4f) << k;
    EXPECT_NEAR(knot.radius, 40.0f * s[k], 1e-4f) << k;
    EXPECT_FLOAT_EQ(knot.u, 1.5625f * (1.0f - float(k) / 4)) << k;
    for (int i : {2 * k, 2 * k + 1}) {
      EXPECT_EQ(wave->vertexBuffer.pVertices[i].x, knot.baseX);
      EXPECT_EQ(wave->vertexBuffer.pVertices[i].u, knot.u);
    }
  }

  // Mode 0 scales each orbit by 0.125 + 0.125 r, one draw a knot in knot order.
  Draws d{kSeed};
  for (int i = 0; i < 30; ++i) d.next();
  auto jitter = shaped(0, 5, 100, 2, 1);
  for (int k = 0; k < 5; ++k)
    EXPECT_NEAR(jitter->knots[k].radius, 40.0f * s[k] * (0.125f + 0.125f * float(d.next()) / 65536.0f), 1e-4f) << k;
  EXPECT_EQ(gameRandomSeed, d.seed);

  // Mode 2 has no orbits, only the arch.
  auto still = shaped(2, 5, 100, 2, 1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(still->knots[k].radius, 0.0f) << k;
  EXPECT_FLOAT_EQ(still->knots[2].baseY, -12.5f);
}

TEST_F(ElectricityArcSkinTest, ANegativeLengthGivesAZeroLengthStripWithEveryKnotAtXZero) {
  auto arc = shaped(0, 8, -5, 3, 1);
  EXPECT_EQ(arc->width, 0.0f);
  arc->tick(0.0, 0.1);
  for (int i = 0; i < arc->vertexBuffer.vertices; ++i) {
    EXPECT_EQ(arc->vertexBuffer.pVertices[i].x, 0.0f) << i;
    EXPECT_FLOAT_EQ(arc->vertexBuffer.pVertices[i].u, 0.0f) << i;
  }
}

TEST_F(ElectricityArcSkinTest, TheTickTapersTheThicknessAroundTheStillBandOfModeTwo) {
  // The source is 16 thick, times 1.5: 24 where the taper is 1.
  // Knots 0 to 4 at each taper mix.
  const struct {
    float taperMix;
    float thickness[5];
  } cases[] = {{0.0f, {24, 24, 24, 24, 24}},
               {0.5f, {12, 12 + 12 * std::sqrt(0.5f), 24, 12 + 12 * std::sqrt(0.5f), 12}},
               {1.0f, {0, 24 * std::sqrt(0.5f), 24, 24 * std::sqrt(0.5f), 0}}};
  for (const auto& c : cases) {
    auto arc = shaped(2, 5, 100, 2, -2);
    arc->taperMix = c.taperMix;
    arc->thicknessScale = 1.5f;
    arc->tick(0.0, 0.25);
    for (int k = 0; k < 5; ++k) {
      const Vertex& top = arc->vertexBuffer.pVertices[2 * k];
      const Vertex& bottom = arc->vertexBuffer.pVertices[2 * k + 1];
      EXPECT_NEAR(top.y - bottom.y, c.thickness[k], 1e-4f) << c.taperMix << " knot " << k;
      // Arch -2 bends the band up by 25 at its middle; no orbit moves it.
      EXPECT_NEAR((top.y + bottom.y) / 2, arc->knots[k].baseY, 1e-4f) << k;
      EXPECT_EQ(top.x, arc->knots[k].baseX);
    }
    EXPECT_FLOAT_EQ(arc->knots[2].baseY, 25.0f);
  }
}

TEST_F(ElectricityArcSkinTest, TheTickTurnsEachKnotOnItsOrbitScrollsUAndUploadsOnce) {
  auto jitter = shaped(0, 6, 120, 1, 0);
  jitter->uScroll = 0.25f;
  ElectricityArcSkin::Knot before[6];
  std::copy(jitter->knots, jitter->knots + 6, before);
  resetCounters();
  jitter->tick(3.0, 0.1);
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 1);
  for (int k = 0; k < 6; ++k) {
    const float phase = before[k].phase + before[k].speed * 0.1f;
    EXPECT_FLOAT_EQ(jitter->knots[k].phase, phase) << k;
    const Vertex& top = jitter->vertexBuffer.pVertices[2 * k];
    const Vertex& bottom = jitter->vertexBuffer.pVertices[2 * k + 1];
    EXPECT_NEAR(top.x, before[k].baseX + std::cos(phase) * before[k].radius, 1e-4f) << k;
    EXPECT_EQ(bottom.x, top.x);
    EXPECT_NEAR(top.y, std::sin(phase) * before[k].radius + 8.0f, 1e-4f) << k;
    EXPECT_NEAR(bottom.y, std::sin(phase) * before[k].radius - 8.0f, 1e-4f) << k;
    EXPECT_FLOAT_EQ(top.u, before[k].u + 0.25f) << k;
  }
  EXPECT_GT(before[2].radius, 1.0f) << "the middle knots do orbit";

  // Mode 1 moves only across: a quarter second turns every knot by pi.
  auto wave = shaped(1, 5, 100, 1, 0);
  wave->tick(0.0, 0.25);
  for (int k = 0; k < 5; ++k) {
    const Vertex& top = wave->vertexBuffer.pVertices[2 * k];
    EXPECT_EQ(top.x, wave->knots[k].baseX);
    EXPECT_NEAR(top.y - 8.0f, std::sin(2 * kPi * float(k) / 4 + kPi) * wave->knots[k].radius, 1e-3f) << k;
  }
}

} // namespace

}  // namespace ElectricityArcSkinTest
