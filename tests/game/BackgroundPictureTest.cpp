// The in-game background and the scenery sprites on the windowless device,
// outside a session (every side draws): reference pictures of a hyperspace
// jump half faded in, of a storm's lightning under the rain and of the cave's
// dim rock wall; the hyperspace fade's four seconds; detail 0 without the hyperspace
// starfield and the lightning; the storm clock; the artefact's corona by age;
// the sizes of the rain and the caustics by the screen mode; the sun's glow;
// the cave plant's frond around its owner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/GameRandom.h"
#include "bullets/Sun.h"
#include "fx/CavePlantVisual.h"
#include "gfx/BlendCamera.h"
#include "gfx/MeshSkin.h"
#include "gfx/QelGraphics.h"
#include "ingame/ContextBackground.h"
#include "ingame/StarfieldBackground.h"
#include "ingame/StormForeground.h"
#include "ingame/WaterCaustics.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "WidgetFixture.h"
#include "world/GodCorona.h"

namespace BackgroundPictureTest {

namespace {

// Thirty ticks a second, the step handed to each tick in these tests.
constexpr double kStep = 1.0 / 30;
// An opaque colour of its own, so a pixel that nothing was drawn over can be told from a black
// one.
constexpr uint32_t kClear = 0xFF304050;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// The parts are not masked: each must lie within 0 to 255, or its bits spill into its neighbours.
uint32_t argb(int a, int r, int g, int b) { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

class BackgroundPictureTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The same seed for every test: the storm's flash and the frond draw from this generator, and
    // the pictures need the same draws in each run.
    gameRandomSeed = 20261217u;
    // Stars: a dark blue tile with a few white points.
    sheet("starfieldZK5", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) {
      // A cheap scatter over 29 values: 0 gives a white star and 5 a bluish one. At x = 9, y = 0
      // it is 63 % 29 = 5.
      const uint32_t h = (x * 7 + y * 13) % 29;
      return h == 0 ? 0xFFFFFFFFu : h == 5 ? 0xFF8090C0u : argb(255, 8, 10, 24 + int(y) / 2);
    });
    // Hyperspace: violet streaks along y.
    sheet("starfieldHyperspace", 32, 64, {IntRect{0, 0, 64, 32}}, [](uint32_t x, uint32_t y) {
      return x % 8 == 3 ? argb(255, 220, 160, 255) : argb(255, 60 + int(y), 0, 90);
    });
    // The starfields' skins take their corner as the origin, as the manifest aligns them.
    for (const char16_t* name : {u"starfieldZK5:0", u"starfieldHyperspace:0"})
      static_cast<Skin*>(engine->pResourceManager->find(true, name))->setAlignment(1);
    // The storm: grey clouds, and a white sky with a jagged bolt.
    sheet("storm1", 128, 64, {IntRect{0, 0, 64, 128}}, [](uint32_t x, uint32_t y) {
      // Blocks of 16 by 8 pixels in three greys, 40, 52 and 64, with a little more blue.
      const int c = 40 + int((x / 16 + y / 8) % 3) * 12;
      return argb(255, c, c, c + 20);
    });
    sheet("storm2", 128, 64, {IntRect{0, 0, 64, 128}}, [](uint32_t x, uint32_t y) {
      // The bolt's column runs from 60 out to 76 and back every 16 rows, and the line is three
      // pixels wide.
      const int bolt = 60 + int(y % 16 < 8 ? y % 8 : 8 - y % 8) * 2;
      return std::abs(int(x) - bolt) <= 1 ? 0xFFFFFFFFu : argb(255, 150, 170, 220);
    });
    sheet("stormFG", 16, 16, {IntRect{0, 0, 16, 16}}, [](uint32_t x, uint32_t y) {
      // Opaque white on every eighth diagonal and fully transparent between, so the clouds show
      // through the rain.
      return (x + y) % 8 == 0 ? 0xFFFFFFFFu : 0u;
    });
    flatSheet("underwaterBG", 64, 32, 0xFF0040A0u);
    flatSheet("earthBG", 64, 32, 0xFF206020u);
    // The cave wall: light and dark stripes across, a little darker at the bottom.
    sheet("caveWallLower", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) {
      // No texel is black: the lowest part is 120 - 31 = 89. The cave's test relies on this when
      // it takes a black pixel for a gap between tiles.
      const int c = (x / 8 + y / 8) % 2 ? 200 : 120;
      return argb(255, c - int(y), c - int(y), c);
    });
    // White sheets leave a sprite's own colour unchanged when the two are multiplied.
    flatSheet("waterCaustics", 16, 16, 0xFFFFFFFFu);
    flatSheet("spark", 16, 16, 0xFFFFFFFFu);
    flatSheet("sun", 16, 16, 0xFFFFFF00u);
    flatSheet("godcorona1", 32, 32, 0x80FFFFFFu);
    flatSheet("godcorona2", 32, 32, 0x80FFFFFFu);
    // The rectangles give row, column, height and width: four skins side by side, starting at
    // columns 0, 16, 32 and 48. The red rises with x up to 63 * 4 = 252, so no two skins look
    // alike.
    sheet("artifacts", 64, 16, {IntRect{0, 0, 16, 16}, {0, 16, 16, 16}, {0, 32, 16, 16}, {0, 48, 16, 16}},
          [](uint32_t x, uint32_t) { return argb(255, int(x) * 4, 0, 0); });
    sheet("cavePlant", 64, 16, {IntRect{0, 0, 16, 8}, {0, 8, 16, 8}, {0, 16, 16, 8}, {0, 24, 16, 8},
                                {0, 32, 16, 8}, {0, 40, 16, 8}},
          [](uint32_t, uint32_t) { return 0xFF00FF00u; });
  }

  // The background drawn with its own camera, one unit a pixel.
  TgaImage draw(ContextBackground& b) {
    // The cast is unchecked, so the background's camera has to be a BlendCamera.
    auto* blend = static_cast<BlendCamera*>(b.camera);
    blend->setPosition(::V3(0, 0, -float(kWidth) / 2));
    blend->tick(0, 0);
    kit.clear(kClear);
    b.render();
    // Reads the picture back after the background alone; what must lie over it has to be drawn
    // before the reading.
    return kit.backBuffer();
  }
  // Advances the caller's clock as well, so that successive calls carry on from one another.
  void tickFor(ContextBackground& b, double seconds, double& now) {
    // The 1e-9 absorbs the rounding of the added steps: one second takes 30 ticks, not a 31st
    // because the sum fell just short of 1.
    for (double end = now + seconds - 1e-9; now < end;) {
      now += kStep;
      b.tickContents(now, kStep);
    }
  }
  // The counter only grows, so one picture's share is the difference around a single draw.
  int rendered(ContextBackground& b) {
    const int before = counter(COUNTER_RENDERABLES_RENDERED);
    draw(b);
    return counter(COUNTER_RENDERABLES_RENDERED) - before;
  }
};

TEST_F(BackgroundPictureTest, AHyperspaceJumpHalfFadedInOverTheStarfield) {
  ContextBackground b;
  b.local_setSceneryStyle(ContextBackground::SCENERY_SPACE);
  // A second of ordinary flight first, so the jump starts from a moving starfield.
  b.local_setStarfieldSpeed(25.0f, false);
  double now = 0.0;
  tickFor(b, 1.0, now);
  b.local_setStarfieldSpeed(3000.0f, true);
  b.local_setStarfieldDirection(1.2f);
  tickFor(b, 2.0, now);
  ASSERT_NE(b.hyperspaceStarfield, nullptr);
  // Two seconds at a rate of 0.25 a second give 0.5, and 0.5 * 255 = 127.5 is cut to 127.
  EXPECT_EQ(b.hyperspaceStarfield->color >> 24, 127u);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "background_hyperspace", draw(b)));
}

TEST_F(BackgroundPictureTest, AStormsLightningUnderTheRain) {
  ContextBackground b;
  b.local_setSceneryStyle(ContextBackground::SCENERY_STORM);
  StormForeground rain;
  double now = 0.0;
  // The first flash comes once the storm's clock passes 10 seconds, so at 11 it has been falling
  // for about a second and is still visible.
  tickFor(b, 11.0, now);
  rain.tick(now, kStep);
  EXPECT_GT(b.lightningBackdrop->color >> 24, 0u);
  auto* blend = static_cast<BlendCamera*>(b.camera);
  // The steps of draw() are written out here because that helper would read the picture before the
  // rain is on it.
  blend->setPosition(::V3(0, 0, -float(kWidth) / 2));
  blend->tick(0, 0);
  kit.clear(kClear);
  b.render();
  // The rain is drawn with the fixture's own camera, set to the same distance. It has to be
  // applied after the background is rendered, and the target is not cleared again.
  camera->eye = ::V3(0, 0, -float(kWidth) / 2);
  camera->tick(0, 0);
  camera->apply();
  rain.render();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "background_storm", kit.backBuffer()));
}

// The cave: the target cleared to black, then the rock wall tiled over the
// whole of it at twice its size, darkened, and scrolling with the starfield's
// speed and direction.
TEST_F(BackgroundPictureTest, TheCaveStyleTilesADimRockWallOverTheBlack) {
  ContextBackground b;
  b.local_setSceneryStyle(ContextBackground::SCENERY_BLACK);
  b.local_setStarfieldSpeed(100.0f, false);
  b.local_setStarfieldDirection(0.0f);
  double now = 0.0;
  // Long enough for the scroll to move clearly away from zero.
  tickFor(b, 6.0, now);
  EXPECT_GT(b.caveBackdrop->scroll.x, 0.0f) << "the wall moves as the view travels";
  const TgaImage img = draw(b);
  int lit = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint32_t p = img.at(x, y);
      ASSERT_NE(p, kClear) << x << " " << y << ": the wall covers the view";
      // The painted wall reaches 200, so a limit of 0x50 = 80 means that it is darkened to two
      // fifths or less.
      ASSERT_LE(std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}), 0x50u) << x << " " << y << ": dim";
      // The alpha is masked off, since an opaque black pixel would otherwise count as lit.
      lit += (p & 0xFFFFFFu) != 0;
    }
  EXPECT_EQ(lit, int(kWidth * kHeight)) << "no black gaps between the tiles";
  EXPECT_TRUE(matchesGolden(goldenFolder(), "background_cave", img));
}

TEST_F(BackgroundPictureTest, HyperspaceFadesInOverFourSecondsAndOutAgain) {
  ContextBackground b;
  b.local_setSceneryStyle(ContextBackground::SCENERY_SPACE);
  b.local_setStarfieldSpeed(3000.0f, true);
  EXPECT_EQ(b.speed, 3000.0f);
  EXPECT_EQ(b.starfield->scrollSpeed.to, 3000.0f);
  EXPECT_EQ(b.hyperspaceStarfield->scrollSpeed.to, 3000.0f);
  // The fade and both scroll speeds move separately; this rate belongs to the scroll.
  EXPECT_EQ(b.hyperspaceStarfield->scrollSpeed.rate, 0.25f) << "the starfields keep their own rate";
  double now = 0.0;
  const struct {
    double after;
    uint32_t alpha;
  } fadeIn[] = {{0.0, 0}, {1.0, 63}, {3.0, 191}, {4.1, 255}, {5.0, 255}};
  for (const auto& f : fadeIn) {
    // The first row runs no tick at all, which shows that the jump begins fully transparent.
    if (f.after > now) tickFor(b, f.after - now, now);
    EXPECT_EQ(b.hyperspaceStarfield->color >> 24, f.alpha) << f.after;
  }
  b.local_setStarfieldSpeed(25.0f, false);
  // The fade goes back at the same rate, so four seconds take it from 1 to 0.
  tickFor(b, 4.0, now);
  EXPECT_EQ(b.hyperspaceStarfield->color >> 24, 0u);

  b.local_setStarfieldDirection(3.0f);
  EXPECT_EQ(b.direction, 3.0f);
  EXPECT_EQ(b.starfield->scrollAngle.to, 3.0f);
  EXPECT_EQ(b.hyperspaceStarfield->scrollAngle.to, 3.0f);
}

TEST_F(BackgroundPictureTest, AtDetailZeroThereIsNoHyperspaceStarfieldAndTheStormShowsNoLightning) {
  // Must come before the background is built, because the constructor decides whether there is a
  // hyperspace starfield.
  detail = 0;
  ContextBackground b;
  EXPECT_EQ(b.hyperspaceStarfield, nullptr);
  b.local_setSceneryStyle(ContextBackground::SCENERY_SPACE);
  b.local_setStarfieldSpeed(3000.0f, true);
  double now = 0.0;
  tickFor(b, 1.0, now);
  // The value still rises, one second at 0.25, with no starfield to show it; the code must cope
  // with the null pointer.
  EXPECT_NEAR(b.hyperspaceFade.value, 0.25f, 1e-5f) << "only the fade moves";

  b.local_setSceneryStyle(ContextBackground::SCENERY_STORM);
  // Just past the first flash at 10 seconds. The second spent in space does not count for the
  // storm.
  tickFor(b, 10.1, now);
  EXPECT_GT(b.lightningBackdrop->color >> 24, 0u);
  EXPECT_EQ(rendered(b), 1) << "the clouds without the lightning";
  // The detail is read on each render, so the lightning appears without building the background
  // anew.
  detail = 1;
  EXPECT_EQ(rendered(b), 2) << "the lightning at detail 1";
}

TEST_F(BackgroundPictureTest, TheBackdropsTakeTheirSkinsAndTheUnderwaterOneIsFourTimesLarger) {
  ContextBackground b;
  EXPECT_EQ(b.underwaterBackdrop->scale.x, 4.0f);
  EXPECT_EQ(b.underwaterBackdrop->scale.y, 4.0f);
  EXPECT_EQ(b.stormBackdrop->pSkin, engine->pResourceManager->find(true, u"storm1:0"));
  EXPECT_EQ(b.lightningBackdrop->pSkin, engine->pResourceManager->find(true, u"storm2:0"));
  EXPECT_EQ(b.earthBackdrop->pSkin, engine->pResourceManager->find(true, u"earthBG:0"));
  EXPECT_EQ(b.sceneryStyle, 0);
  // A quarter turn in radians, pi/2.
  EXPECT_EQ(b.direction, 1.5707964f);
  EXPECT_EQ(b.nextThunder, 10.0);
  EXPECT_EQ(b.hyperspaceFade.rate, 0.25f);
  EXPECT_EQ(b.hyperspaceStarfield->color >> 24, 0u);
  EXPECT_EQ(b.getChildCount(), 0) << "none of them is a child";
}

TEST_F(BackgroundPictureTest, TheArtifactIsHiddenTwoSecondsGrowsStaysShrinksAndEndsAtNineSeconds) {
  // Set before the corona is built, since its place comes from the mode's height: -600 / 4 = -150.
  engine->pQelGraphics->videoModeWidth = 800;
  engine->pQelGraphics->videoModeHeight = 600;
  QelBase layer;
  auto* corona = new GodCorona(2);
  layer.addChild(corona);
  EXPECT_EQ(corona->position.y, -150.0f);
  EXPECT_EQ(corona->pSkin, static_cast<Texture*>(engine->pResourceManager->find(true, u"artifacts"))->skins[2]);
  EXPECT_EQ(corona->coronaBack.scale.x, 1.5f);
  EXPECT_EQ(corona->coronaBack.color, 0xFFFF8000u);
  EXPECT_EQ(corona->coronaFront.color, 0xFFFFFF00u);
  const struct {
    double age;
    float scale;
  } ages[] = {{1.0, 0.0f}, {1.99, 0.0f}, {2.25, 0.75f}, {5.0, 1.0f}, {8.75, 0.25f}};
  double now = 0.0;
  for (const auto& a : ages) {
    // The second argument is the time since the previous row, so the ages must rise.
    corona->tick(a.age, a.age - now);
    now = a.age;
    EXPECT_NEAR(corona->scale.x, a.scale, 1e-4f) << a.age;
    EXPECT_NEAR(corona->scale.y, a.scale, 1e-4f) << a.age;
    EXPECT_EQ(corona->coronaFront.postXform.m[0][0], corona->xform.m[0][0]) << "the coronas follow";
    EXPECT_FALSE(corona->bDead) << a.age;
  }
  // The end is inclusive: at exactly 9 seconds it is already dead.
  corona->tick(9.0, 0.25);
  EXPECT_TRUE(corona->bDead);
}

TEST_F(BackgroundPictureTest, TheRainIsASquareOfTheModesWidthAndTheCausticsTheModePlusAHundredEachWay) {
  // Both sizes are read from the mode in the constructors, so the mode comes first. The rain takes
  // 800 + 100 for both sides, the caustics 800 + 100 by 600 + 100.
  engine->pQelGraphics->videoModeWidth = 800;
  engine->pQelGraphics->videoModeHeight = 600;
  StormForeground rain;
  EXPECT_EQ(rain.width, 900.0f);
  EXPECT_EQ(rain.height, 900.0f);
  EXPECT_EQ(rain.color, 0x10FFFFFFu);
  EXPECT_TRUE(rain.bDecoration);
  EXPECT_EQ(rain.mesh()->knotsX, 8);
  EXPECT_EQ(rain.mesh()->knotsY, 8);
  WaterCaustics caustics;
  EXPECT_EQ(caustics.width, 900.0f);
  EXPECT_EQ(caustics.height, 700.0f);
  EXPECT_EQ(caustics.color >> 24, 128u);
  // Each tick starts again from the rest grid: two ticks at one time agree.
  caustics.tick(3.0, kStep);
  // Copied by value, so the second tick cannot change what it is compared with.
  const Vertex once = caustics.mesh()->knot(3, 4);
  caustics.tick(3.0, kStep);
  EXPECT_EQ(caustics.mesh()->knot(3, 4).x, once.x);
  EXPECT_EQ(caustics.mesh()->knot(3, 4).u, once.u);
  // The grid is stored row by row with 8 knots a row, so knot (3, 4) is entry 4 * 8 + 3 = 35.
  EXPECT_NE(caustics.mesh()->knot(3, 4).x, caustics.mesh()->frozenGrid[4 * 8 + 3].x) << "the wave moved it";
}

TEST_F(BackgroundPictureTest, TheSunsGlowSitsAtTheSunSkinsOriginAndTakesTheSunsTransform) {
  auto* corona = static_cast<Skin*>(engine->pResourceManager->find(true, u"godcorona2:0"));
  Sun sun(::V3(10, 20, 0), 0xFFFFFFFFu, corona, 2.0f, 0xFFFFC000u, 3.0f);
  EXPECT_EQ(sun.scale.x, 3.0f);
  EXPECT_EQ(sun.glow.scale.x, 2.0f);
  EXPECT_EQ(sun.glow.color, 0xFFFFC000u);
  EXPECT_EQ(sun.glow.position, sun.pSkin->origin);
  EXPECT_EQ(sun.glow.spinRate, 0.0f);
  EXPECT_EQ(sun.glow.animRate, 1.0);
  sun.rotation.z = 1.0f;
  // The matrix has to be rebuilt after the rotation is set and before the tick, as the glow takes
  // over the sun's matrix there.
  sun.updateXform();
  sun.tick(1.0, kStep);
  EXPECT_EQ(sun.glow.postXform.m[3][0], sun.xform.m[3][0]);
  // With a turn of 1 radian this entry is not zero, so a glow that took only the position would
  // fail.
  EXPECT_EQ(sun.glow.postXform.m[0][1], sun.xform.m[0][1]) << "the glow turns with the sun";
}

TEST_F(BackgroundPictureTest, TheCavePlantsFrondTracesItsFigureInTheOwnersFrame) {
  Renderable plant;
  plant.setPosition(100.0f, 50.0f, 0.0f);
  // Copied before the frond is built, so the test can replay the constructor's draws.
  uint32_t seed = gameRandomSeed;
  // The generator's step repeated on the local copy; the top 16 bits over 65536 give a value from
  // 0 up to but not including 1.
  auto draw = [&seed] {
    seed = seed * 214013u + 2531011u;
    return float(seed >> 16) / 65536.0f;
  };
  CavePlantVisual frond(&plant, 0xFF80FF80u);
  // The order of the draws is part of the check: amplitude, both phases, speed, scale, turn. The
  // amplitude lies from 10 to 45, the speed from 0.125 to 0.25.
  const float amplitude = 10.0f + 35.0f * draw(), phaseA = draw(), phaseB = draw();
  const double speed = 0.25 * (0.5 + 0.5 * double(draw()));
  const float s = 0.7f + 0.3f * draw(), turn = 6.2831855f * draw();
  EXPECT_EQ(frond.amplitude, amplitude);
  EXPECT_EQ(frond.phaseA, phaseA);
  EXPECT_EQ(frond.phaseB, double(phaseB));
  EXPECT_EQ(frond.speed, speed);
  EXPECT_EQ(frond.scale.x, s);
  EXPECT_EQ(frond.rotation.z, turn);
  EXPECT_EQ(frond.color, 0xFF80FF80u);
  // Equal seeds mean that the constructor took exactly these six draws, no more and no fewer.
  EXPECT_EQ(gameRandomSeed, seed);
  for (double t : {0.0, 1.3, 7.0}) {
    frond.tick(t, kStep);
    const double p = speed * t + double(phaseB);
    // For each unit of p, x goes through three cycles and y through two, which makes the looped
    // figure.
    const float x = amplitude * float(std::cos((double(phaseA) + p) * 6.0 * 3.14159265358979));
    // Narrows the figure on its left: from x = 0 upwards c is 1 and y has its full height. At x =
    // -25, c is 0.5 and y is cut to 0.25 + 0.75 * 0.25 = 0.4375.
    const float c = std::clamp((x + 50.0f) / 50.0f, 0.0f, 1.0f);
    const float y = amplitude * float(std::sin(p * 4.0 * 3.14159265358979)) * (0.25f + 0.75f * c * c);
    EXPECT_NEAR(frond.position.x, x, 1e-3f) << t;
    EXPECT_NEAR(frond.position.y, y, 1e-3f) << t;
    // The frond's own position stays relative to the plant; the plant's place comes in through
    // this matrix.
    EXPECT_EQ(frond.postXform.m[3][0], 100.0f) << "in the owner's frame";
    EXPECT_FALSE(frond.bDead);
  }
}

} // namespace

}  // namespace BackgroundPictureTest
