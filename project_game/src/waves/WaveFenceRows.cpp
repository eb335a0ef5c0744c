/*
 * Hangs rows of posts on one sliding grid and times each row's entry to the moment its knots reach
 * the top height. The grid carries all its knots from the start while the rows wait in a
 * generator. Nothing here checks that the two agree, so speed, row spacing and release interval
 * have to be kept in step by hand. Within a row the posts are made first, glued for the crossing
 * time and queued for removal; the fences are then strung between them.
 */
#include "waves/WaveFenceRows.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/Barrier5_2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Fence.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveFenceRows, Wave, QEL_FACTORY(WaveFenceRows));

namespace WaveFenceRowsLocal {

// The grid: 1.2 times the play field's width, knot rows 200 apart; every
// knot circles its place at radius 100, one turn in 8 s.
constexpr double kGridWidthFactor = 1.2 * 2.0;
// Six gaps of 200 between seven knot rows. kGridOverhang is half of this, so with the grid's
// centre 600 above the top height the last knot row lies exactly on it.
constexpr float kGridHeight = 1200.0f;
constexpr float kGridOverhang = 600.0f;
constexpr float kPi = 3.1415927f;
constexpr float kCircleRadius = 100.0f;
// This is pi / 4 radians a second: 2 pi / (pi / 4) = 8 s a turn.
constexpr double kCircleTimeFactor = 0.7853981852531433;
// A row every 40/7 s: the time the grid takes for 200 units.
constexpr double kRowInterval = 5.714285850524902;
// A column: its Morblet at its middle, the barrier 40 behind toward -y.
constexpr float kBarrierOffset = -40.0f;
constexpr int32_t kFramesPerRow = 4;
constexpr int32_t kLookAround = 1;
constexpr float kBarrierArc = 0.39269909f;
// The fences: 32 short of the posts, 4 s on, 2 s off, fence j on after j s.
constexpr float kFenceEndOffset = 32.0f;
constexpr double kFenceOn = 4.0;
constexpr double kFenceOff = 2.0;

FormationGrid* buildGrid(float w, float top) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  // Six knots over 2.4 w stand 0.48 w apart. Before the circling, the end posts lie at 1.2 w
  // either side, outside the field, and the four columns at 0.24 w and 0.72 w.
  grid->setGridSize(WaveFenceRows::POSTS, WaveFenceRows::ROWS, float(double(w) * kGridWidthFactor), kGridHeight);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity full{1.0f, 1.0f};
  grid->setWaveEffect(kPi, kCircleRadius, kPi, kPi, kCircleTimeFactor, full, full, full, full);
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  grid->navigator->setOrientationMode(0);
  grid->navigator->setPosition(V3(0.0f, top + kGridOverhang, 0.0f), 0.0f, nullptr);
  return grid;
}

// A column's group: its Morblet and its barrier placed on it, both made
// before the group joins its row.
EnemyGroup* buildColumn(int32_t r) {
  auto* column = WaveSpawn::make<EnemyGroup>();
  auto* morblet = WaveSpawn::make<Morblet>();
  // The first row released, r = 6, gets frame 8 and the last, r = 0, gets 32.
  morblet->setSkinStyle(0, kFramesPerRow * (8 - r));
  morblet->setLookMode(kLookAround);
  // Placed relative to the column, like the barrier below, so gluing the column's navigator
  // carries both.
  morblet->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, column);
  column->addMember(morblet);
  auto* barrier =
      WaveSpawn::make<Barrier5_2>([](Barrier5_2& b) { b.construct(nullptr, 1.0f, 1.0f, kBarrierArc, -kPi); });
  barrier->navigator->setPosition(V3(kBarrierOffset, 0.0f, 0.0f), 0.0f, column);
  column->addMember(barrier);
  return column;
}

}  // namespace WaveFenceRowsLocal

WaveFenceRows::WaveFenceRows() {
  titleTextId = textKey(u"WAVEFENCEROWS");
  bCleanSweepBonus = true;
}

// The 100 equals kCircleRadius: a knot at the lowest point of its circle is still at 1.15 h,
// beyond the field's edge at h, when its row comes in.
float WaveFenceRows::topOf(float h) { return float(double(h) * 1.15 + 100.0); }
float WaveFenceRows::bottomOf(float h) { return float(-(double(h) * 1.15) - 100.0); }
// For h = 600 the heights are 790 and -790, so a row stays glued for 1580 / 35 = 45.14 s.
float WaveFenceRows::glueSecondsOf(float h) { return (topOf(h) - bottomOf(h)) / SPEED; }

void WaveFenceRows::local_createWave() {
  using namespace WaveFenceRowsLocal;
  const float h = H(), top = topOf(h), bottom = bottomOf(h), seconds = glueSecondsOf(h);
  FormationGrid* grid = buildGrid(W(), top);
  // The grid's centre ends 600 below the bottom height, just where row 0 reaches that height. With
  // h = 600 the trip takes 2780 / 35 = 79.43 s, equal to row 0's release after 6 * 5.714 s plus
  // its 45.14 s on the grid.
  WaveSpawn::command<NavGotoPoint>(grid->navigator, [&](NavGotoPoint& c) {
    c.setup(SPEED, false, V3(0.0f, bottom - kGridOverhang, 0.0f));
  });
  // Equal minimum and maximum keep the beat constant. The interval is a written-out 200 / 35 and
  // does not follow a change of SPEED or kGridHeight.
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kRowInterval,
                                            .separationDelayMax = kRowInterval,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  auto* rows = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                               [&](EnemyGenerator& g) { g.construct(timing); });
  // Counts down because the highest r is the lowest knot row, the first to reach the top.
  for (int32_t r = ROWS - 1; r >= 0; --r) {
    auto* row = WaveSpawn::memberOf<EnemyGroup>(*rows);
    Enemy* posts[POSTS];
    for (int32_t i = 0; i < POSTS; ++i) {
      if (i == 0 || i == POSTS - 1) {
        posts[i] = WaveSpawn::memberOf<EnemyTargetArea>(*row);
      } else {
        posts[i] = buildColumn(r);
        row->addMember(posts[i]);
      }
      WaveSpawn::command<NavGlueToGrid>(
          posts[i]->navigator, [&](NavGlueToGrid& c) { c.setup(grid, i, r, false); },
          [&](NavGlueToGrid& c) { c.setDuration(double(seconds)); });
      // Has to come after the glue command on the same navigator, so that the post goes when its
      // crossing time is over.
      WaveSpawn::removalOn(posts[i]->navigator);
    }
    // Needs the whole array filled, since fence j takes posts j and j + 1.
    for (int32_t j = 0; j < POSTS - 1; ++j) {
      WaveSpawn::memberOf<Fence>(*row, [&](Fence& f) {
        f.construct(posts[j], posts[j + 1], kFenceEndOffset, 1.0f, kFenceOn, kFenceOff, double(j));
      });
    }
  }
}
