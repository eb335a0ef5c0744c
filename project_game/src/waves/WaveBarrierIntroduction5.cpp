/*
 * Builds two rows of barriers that enter on curves and pass over to moving paths, and four rows of
 * Morblets that enter likewise and pass over to the knots of a grid. Each row has its own
 * generator, so rows of one kind release side by side. sideOf mirrors neighbouring rows. The grid
 * has to be built before the Morblet rows, because they read its knot positions for their entry
 * curves and are then glued to it.
 */
#include "waves/WaveBarrierIntroduction5.h"

#include <cmath>

#include "enemies/Barrier5_0.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBarrierIntroduction5, Wave, QEL_FACTORY(WaveBarrierIntroduction5));

namespace WaveBarrierIntroduction5Local {

constexpr int32_t kRows = 2;
constexpr int32_t kBarriersPerRow = 8;
// The lower row slides this share of H below the upper one.
constexpr double kRowStep = -0.15;
// The paths reach beyond both side edges and lie 50 above the row's height;
// a loop of the phase takes 32 seconds.
constexpr double kPathReach = 1.1;
constexpr float kPathLift = 50.0f;
constexpr float kPathHandleX = 200.0f;
constexpr float kPathHandleY = 100.0f;
constexpr float kPathSpeed = 0.03125f;
constexpr float kQuarterTurn = 1.5707964f;
// Both kinds of enemy come in from above the top edge.
constexpr double kEntryTop = 1.15;
constexpr float kEntryDrop = -100.0f;
// The barriers: one every tenth of a second from the start, two seconds on
// their entry curve, then a second's ease onto the path.
constexpr double kRelease = 0.1;
constexpr double kBarrierEntryX = 0.5;
constexpr float kBarrierEntrySpeed = 0.33333334f;
// At a third of the curve a second the full entry would take 3 s. The command lasts 2 s, which
// leaves the last third to the one-second ease onto the path.
constexpr double kBarrierEntrySeconds = 2.0;
constexpr int32_t kEaseIn = 2;
constexpr float kOntoPathRate = 1.0f;
// The grid: 4 x 4 knots on 250 x 150 in the upper half, rippling.
constexpr int32_t kKnots = 4;
constexpr float kGridWidth = 250.0f;
constexpr float kGridHeight = 150.0f;
constexpr double kGridY = 0.5;
constexpr float kRippleAmplitude = 25.0f;
constexpr float kRippleCycles = 3.1415927f;
constexpr double kRippleTimeFactor = 1.5707963705062866;
// The Morblets: from 2.4 seconds, one per row every tenth of a second, a
// second and a half on their entry curve, then half a second onto the knot.
constexpr double kMorbletDelay = 2.4;
constexpr int32_t kFirstBodyFrame = 32;
constexpr int32_t kLookAtShip = 2;
constexpr float kMorbletEntrySpeed = 0.5f;
// The same overlap as for the barriers: at half the curve a second, 1.5 s cover three quarters,
// and the half second onto the knot takes up the rest.
constexpr double kMorbletEntrySeconds = 1.5;
constexpr float kArrivalHandle = 100.0f;
constexpr float kOntoKnotRate = 2.0f;

// -1 for even indices, +1 for odd ones.
float sideOf(int32_t i) { return float(2 * (i % 2) - 1); }

// The sign s turns the whole row round: row 0 has s = -1 and a path laid from 1.1 W to -1.1 W, row
// 1 has s = 1 and one laid from left to right. Row 0 lies at the centre line, row 1 at -0.15 H.
void buildBarrierRow(int32_t i) {
  const float s = sideOf(i);
  const float y = float(kRowStep * double(Wave::H()) * double(i) / 1.0);
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(), [&](AnimatedPath& p) {
    p.setMotion(0, kPathSpeed, -s * kQuarterTurn);
  });
  path->setLooping(true);
  path->addSegment(V3(Wave::scaled(Wave::W(), -kPathReach * double(s)), y + kPathLift, 0.0f),
                   V3(kPathHandleX * s, -kPathHandleY, 0.0f));
  path->addSegment(V3(Wave::scaled(Wave::W(), kPathReach * double(s)), y + kPathLift, 0.0f),
                   V3(kPathHandleX * s, kPathHandleY, 0.0f));

  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kRelease,
                                            .separationDelayMax = kRelease,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  auto* row = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                              [&](EnemyGenerator& g) { g.construct(timing); });
  for (int32_t j = 0; j < kBarriersPerRow; ++j) {
    // The phases run from 0 to 7/8 and stop short of 1, which on a looping path is the same place
    // as 0. At 1/32 of the loop a second, neighbours are 4 s apart. The divisor has to stay equal
    // to kBarriersPerRow.
    const double t = double(j) / 8.0;
    auto* barrier =
        WaveSpawn::make<Barrier5_0>([](Barrier5_0& b) { b.construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
    row->addMember(barrier);
    // Optional members do not hold up the end of the wave, which is needed here because the
    // barriers stay on their loop for ever.
    barrier->setOptional();
    const float w = Wave::W();
    WaveSpawn::command<NavGotoBezier>(
        barrier->navigator, [](NavGotoBezier& c) { c.setSpeed(kBarrierEntrySpeed, true); },
        [&](NavGotoBezier& c) {
          c.setPath(V3(Wave::scaled(w, kBarrierEntryX * double(s)), Wave::scaled(Wave::H(), kEntryTop), 0.0f),
                    V3(0.0f, kEntryDrop, 0.0f));
          // The entry ends at the same share t of the width as the phase the barrier takes next,
          // counted from the side where the path begins. In row 0 barrier 0 heads for x = w,
          // barrier 4 for 0 and barrier 7 for -0.75 w.
          c.setPath(V3(s * (-w + 2.0f * w * float(t)), y, 0.0f), V3(0.0f, kEntryDrop, 0.0f));
          c.setDuration(kBarrierEntrySeconds);
        });
    WaveSpawn::command<NavFollowPath>(
        barrier->navigator, [&](NavFollowPath& c) { c.setup(path, float(t)); },
        [](NavFollowPath& c) { c.setInfluence(kEaseIn, kOntoPathRate); });
  }
}

FormationGrid* buildGrid() {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kKnots, kKnots, kGridWidth, kGridHeight);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity along{1.0f, 0.0f};
  grid->setWaveEffect(0.0f, kRippleAmplitude, kRippleCycles, kRippleCycles, kRippleTimeFactor, along, along, along,
                      along);
  // Asked for after the size and ripple are set and before buildMorbletRow reads the knots.
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  grid->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kGridY), 0.0f), 0.0f, nullptr);
  return grid;
}

void buildMorbletRow(FormationGrid* grid, int32_t r) {
  const int32_t frame = kFirstBodyFrame + 2 * r;
  const float s = sideOf(r);
  // Rows enter in pairs, the second pair further in: rows 0 and 1 at -0.9 W and 0.9 W, rows 2 and
  // 3 at -0.5 W and 0.5 W.
  const double entrySide = (0.9 - 0.4 * std::floor(double(r) / 2.0)) * double(s);
  const EnemyGenerator::Construction timing{.initialDelay = kMorbletDelay,
                                            .separationDelayMin = kRelease,
                                            .separationDelayMax = kRelease,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  auto* row = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                              [&](EnemyGenerator& g) { g.construct(timing); });
  for (int32_t k = 0; k < kKnots; ++k) {
    // Serpentine: even rows from the last column down, odd rows from 0 up.
    const int32_t c = r % 2 == 0 ? kKnots - 1 - k : k;
    V3 p;
    grid->getKnotPosition(&p, c, r, nullptr, true);
    auto* morblet = WaveSpawn::make<Morblet>();
    morblet->setSkinStyle(0, frame);
    morblet->setLookMode(kLookAtShip);
    row->addMember(morblet);
    WaveSpawn::command<NavGotoBezier>(
        morblet->navigator, [](NavGotoBezier& cmd) { cmd.setSpeed(kMorbletEntrySpeed, true); },
        [&](NavGotoBezier& cmd) {
          cmd.setPath(V3(Wave::scaled(Wave::W(), entrySide), Wave::scaled(Wave::H(), kEntryTop), 0.0f),
                      V3(0.0f, kEntryDrop, 0.0f));
          // The knot position is relative to the grid, so the grid's own height is added by hand.
          // This must match the position set in buildGrid; a grid moved off x = 0 would need its x
          // added too. The handle brings even rows in moving right and odd rows moving left.
          cmd.setPath(V3(p.x, p.y + Wave::scaled(Wave::H(), kGridY), p.z), V3(-kArrivalHandle * s, 0.0f, 0.0f));
          cmd.setDuration(kMorbletEntrySeconds);
        });
    WaveSpawn::command<NavGlueToGrid>(
        morblet->navigator, [&](NavGlueToGrid& cmd) { cmd.setup(grid, c, r, false); },
        [](NavGlueToGrid& cmd) { cmd.setInfluence(kEaseIn, kOntoKnotRate); });
  }
}

}  // namespace WaveBarrierIntroduction5Local

WaveBarrierIntroduction5::WaveBarrierIntroduction5() {
  titleTextId = textKey(u"WAVEBARRIERINTRODUCTION5");
}

void WaveBarrierIntroduction5::local_createWave() {
  using namespace WaveBarrierIntroduction5Local;
  for (int32_t i = 0; i < kRows; ++i) buildBarrierRow(i);
  FormationGrid* grid = buildGrid();
  // Rows r are also grid rows, so this count must not exceed the knots set in buildGrid.
  for (int32_t r = 0; r < kKnots; ++r) buildMorbletRow(grid, r);
}
