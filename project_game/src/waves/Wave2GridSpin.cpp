/*
 * Builds two travelling grids and the creatures glued to their knots. local_setup applies the
 * variant's look; local_createWave then lays the loop, nests the groups, builds both grids and
 * spawns the cells last, because each cell's glue command points at its grid. The knot counts feed
 * both the grid size and the cell loops, so the variant must be settled before the build and stay
 * the same through it. Afterwards the queued navigator commands carry the motion.
 */
#include "waves/Wave2GridSpin.h"

#include "base/LogicalScreen.h"
#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_2.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/AnimatedPath.h"
#include "nav/NavDelay.h"
#include "nav/NavFollowPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGlueToGrid.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave2GridSpin, Wave, QEL_FACTORY(Wave2GridSpin));

namespace Wave2GridSpinLocal {

constexpr float kPi = 3.1415927f;
constexpr float kZoomLarge = 1.25f;
// The safe ring's radius: 0.7 of half the logical screen's height, alike on
// every peer whatever its window.
constexpr double kRingShare = 0.7 * 0.5;
// The loop: two side points on the middle line, swung over and under.
constexpr double kPathSide = 0.666;
constexpr float kPathHandle = 400.0f;
constexpr float kKnotSpacing = 50.0f;
constexpr float kBulgeSide = 1.0f;
constexpr float kBulgeMiddle = -0.5f;
constexpr double kRippleTimeFactor = 3.1415927410125732;
constexpr float kRippleAmplitude = 10.0f;
constexpr float kRippleWaveLength = 100.0f;
constexpr float kRippleDecay = -1.0f;
constexpr int32_t kGridLoopMode = 2;
// The first stay, then half loops of 4 s with the sine ease, 3 s apart.
constexpr float kHalfLoop = 0.5f;
constexpr double kFirstStay = 3.0;
constexpr int32_t kStepEasing = 6;
constexpr float kStepSpeed = 0.25f;
constexpr double kStop = 3.0;
// The creatures start beyond the side edges, spread over 2.3 H, and glide
// onto their knots over 2 s.
constexpr double kStartSide = 1.1;
constexpr double kStartSpread = 1.15;
constexpr float kStartHeading = 1.5707964f;
constexpr int32_t kGlueInterpolation = 3;
constexpr float kGlueRate = 0.5f;
// The cells' set-up.
constexpr float kBarrierArc = -0.19634955f;
constexpr float kBarrierTurn = -1.5707964f;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kOrientZapper = 2;
constexpr int32_t kLookAtPlayer = 2;
constexpr int32_t kCheckerFrame = 16;
constexpr float kCheckerBrightness = 0.7f;
constexpr int32_t kRowFrames = 8;

template <class BarrierClass>
Enemy* makeBarrier() {
  auto* barrier = WaveSpawn::make<BarrierClass>(
      [](BarrierClass& b) { b.construct(nullptr, 1.0f, 1.0f, kBarrierArc, kBarrierTurn); });
  // Optional members do not count toward clearing the wave, so barriers may be left standing.
  barrier->setOptional();
  return barrier;
}

Enemy* makeMorbling() {
  auto* morbling = WaveSpawn::make<MorblingEnemy>();
  morbling->navigator->setOrientationMode(kOrientAlong);
  return morbling;
}

Morblet* makeMorblet(int32_t frame) {
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, frame);
  return morblet;
}

// The two grids differ only through m, which moves the start by half a loop and one ripple
// argument by pi. Both get the same step and stop lengths, so they stay opposite each other on the
// loop.
FormationGrid* buildGrid(const Wave2GridSpin& wave, AnimatedPath* path, EnemyGroup* owner, EnemyGroup* cells,
                         int32_t m) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  // The size follows the knot count: 7 x 4 knots give 350 x 200 units, 8 x 5 give 400 x 250.
  grid->setGridSize(wave.knotsX(), wave.knotsY(), kKnotSpacing * float(wave.knotsX()),
                    kKnotSpacing * float(wave.knotsY()));
  grid->setHeadingOptions(false, false);
  grid->setThicknessBulge(kBulgeSide, kBulgeSide, kBulgeMiddle);
  grid->setRippleEffect(V3(0.0f, 0.0f, 0.0f), float(m) * kPi, kRippleAmplitude, kRippleWaveLength, kRippleDecay,
                        true, kRippleTimeFactor);
  // Requested after the size, bulge and ripple are set, so that the knots follow from the final
  // values.
  grid->requestUpdateKnots();
  owner->addMember(grid);
  grid->setLinkedObject(cells);
  grid->navigator->setLoopMode(kGridLoopMode);
  const double start = double(m) * double(kHalfLoop);
  WaveSpawn::command<NavFollowPath>(
      grid->navigator, [&](NavFollowPath& c) { c.setup(path, float(start)); },
      [](NavFollowPath& c) { c.setDuration(kFirstStay); });
  for (int32_t half = 0; half < 2; ++half) {
    // Grid 0 moves from 0 to 0.5 and from 0.5 to 1; grid 1 from 0.5 to 1 and from 1 to 1.5. The
    // value may pass 1 because the path is closed, and after both halves each grid is back at its
    // starting point, so a repeat joins without a jump.
    const double from = start + double(kHalfLoop) * double(half);
    WaveSpawn::command<NavFollowPathBetween>(grid->navigator, [&](NavFollowPathBetween& c) {
      c.setup(path, float(from), float(from + double(kHalfLoop)), kStepEasing, kStepSpeed, true);
    });
    WaveSpawn::command<NavDelay>(grid->navigator, [](NavDelay& c) { c.setup(kStop); });
  }
  return grid;
}

}  // namespace Wave2GridSpinLocal

Wave2GridSpin::Wave2GridSpin() {
  titleTextId = textKey(u"WAVE2GRIDSPIN");
}

// Any variant other than 0 gets the larger layout; local_setup and createCellEnemy split the
// variants by the same test.
int32_t Wave2GridSpin::knotsX() const { return variant == 0 ? 7 : 8; }
int32_t Wave2GridSpin::knotsY() const { return variant == 0 ? 4 : 5; }

void Wave2GridSpin::local_setup() {
  using namespace Wave2GridSpinLocal;
  Wave::local_setup();
  backgroundDirection = variant == 0 ? 0.0f : kPi;
  zoom = variant == 0 ? 1.0f : kZoomLarge;
  // The radius is 0.35 of the logical height, 378 for a height of 1080, and the zoom does not
  // enter into it.
  addWarningStrip(V3(0.0f, 0.0f, 0.0f), float(double(kLogicalScreenHeight) * kRingShare), true);
}

Enemy* Wave2GridSpin::createCellEnemy(int32_t x, int32_t y) const {
  using namespace Wave2GridSpinLocal;
  const int32_t rows = knotsY();
  if (variant == 0) {
    // Tested before the checkerboard, which would otherwise fill the last row with creatures too.
    if (y == rows - 1) return makeBarrier<Barrier5_0>();
    if ((x + y) % 2 == 0) return makeMorbling();
    // These are the cells with x + y odd in rows 0 to 2, so the frames are 16 to 18, one per row.
    Morblet* morblet = makeMorblet(kCheckerFrame + y);
    morblet->setBrightness(kCheckerBrightness);
    morblet->setLookMode(kLookAtPlayer);
    morblet->navigator->setOrientationMode(kOrientAlong);
    return morblet;
  }
  if (y == rows - 1) return makeBarrier<Barrier5_2>();
  if (y == rows - 2) return makeMorbling();
  if (y == 0) {
    auto* zapper = WaveSpawn::make<UfoSaucerZapper>();
    zapper->navigator->setOrientationMode(kOrientZapper);
    return zapper;
  }
  // Just rows 1 and 2 get this far: they take frames 8 to 15 and 16 to 23, one for each column.
  Morblet* morblet = makeMorblet(x + kRowFrames * y);
  morblet->setLookMode(kLookAtPlayer);
  morblet->navigator->setOrientationMode(kOrientAlong);
  return morblet;
}

void Wave2GridSpin::local_createWave() {
  using namespace Wave2GridSpinLocal;
  const float w = W();
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  // The first handle points up and the second down, so the loop runs left to right over the top
  // and comes back underneath.
  path->addSegment(V3(scaled(w, -kPathSide), 0.0f, 0.0f), V3(0.0f, kPathHandle, 0.0f));
  path->addSegment(V3(scaled(w, kPathSide), 0.0f, 0.0f), V3(0.0f, -kPathHandle, 0.0f));
  path->closeLoop();
  auto* generator =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  auto* owner = WaveSpawn::memberOf<EnemyGroup>(*generator);
  // The generator holds owner, and owner holds this group and both grids. The group has to exist
  // before buildGrid runs, which links each grid to it.
  auto* cells = WaveSpawn::memberOf<EnemyGroup>(*owner);
  FormationGrid* grids[2];
  for (int32_t m = 0; m < 2; ++m) grids[m] = buildGrid(*this, path, owner, cells, m);

  const int32_t columns = knotsX(), rows = knotsY();
  for (int32_t side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;
    for (int32_t x = 0; x < columns; ++x) {
      // u goes from 0 at the first column to 1 at the last; a grid of a single column would divide
      // by zero.
      const float u = float(x) / float(columns - 1);
      for (int32_t y = 0; y < rows; ++y) {
        Enemy* cell = createCellEnemy(x, y);
        cells->addMember(cell);
        const float spread = scaled(H(), kStartSpread);
        // The factor s mirrors the second grid's start line, left columns at the bottom for the
        // first grid and at the top for the second. With H = 540 spread is 621, so column 1 of 7
        // starts at y = -414 on the left and 414 on the right. All rows of a column share one
        // start point.
        const V3 start(scaled(W(), kStartSide * double(s)), s * ((-spread - spread) * u + spread), 0.0f);
        cell->navigator->setPosition(start, kStartHeading, nullptr);
        // The target is a knot rather than a fixed place, so the creature stays with its grid as
        // it travels.
        WaveSpawn::command<NavGlueToGrid>(
            cell->navigator, [&](NavGlueToGrid& c) { c.setup(grids[side], x, y, false); },
            [](NavGlueToGrid& c) { c.setInfluence(kGlueInterpolation, kGlueRate); });
      }
    }
  }
}
