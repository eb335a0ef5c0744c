/*
 * Supplies shared steps for ring-shaped waves and keeps no state: the caller holds the grid that
 * build returns and hands it back to glue for each enemy. glue takes the starting place from
 * entryPoint, then queues the command that draws the enemy onto its knot. As entryPoint reads the
 * knot's position from the grid, build has to come first.
 */
#include "waves/WaveRing.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavRotate.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"
#include "world/GameWorld.h"
#include "world/Wave.h"

namespace WaveRingLocal {

// The strip: a quarter of the logical height, halved.
constexpr double kStripFactor = 0.25 * 0.5;
// The area: dropping the placing, then its curve again and again, at 25 a
// second to points within a fifth of W and H of the centre.
constexpr int32_t kDropFirstThenRepeat = 2;
constexpr float kWanderSpeed = 25.0f;
constexpr float kWanderBox = 0.2f;
constexpr float kWanderHandle = 100.0f;
// The grid: 600 x 200 before the ring's layout, rippling a half turn across.
constexpr float kGridWidth = 600.0f;
constexpr float kGridHeight = 200.0f;
constexpr float kInnerRadius = 150.0f;
constexpr float kRippleAmplitude = 25.0f;
constexpr float kPi = 3.1415927f;
constexpr double kRippleTimeFactor = 1.5707963705062866;
constexpr float kTurnRate = 0.5f;
// The entry: 50 beyond the play field, heading up; the blend onto the knot.
constexpr float kMargin = 50.0f;
constexpr float kEntryHeading = 1.5707964f;
constexpr int32_t kGlueEasing = 6;
constexpr float kGlueRate = 0.25f;

}  // namespace WaveRingLocal

namespace RingLocal = WaveRingLocal;

void WaveRing::addCentreStrip(Wave& wave) {
  wave.addWarningStrip(V3(0.0f, 0.0f, 0.0f), float(double(kLogicalScreenHeight) * RingLocal::kStripFactor), true);
}

FormationGrid* WaveRing::build(int32_t knotsX, int32_t knotsY, float outerRadius) {
  auto* area = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  area->navigator->setLoopMode(RingLocal::kDropFirstThenRepeat);
  area->navigator->setOrientationMode(0);
  area->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, nullptr);
  WaveSpawn::command<NavGotoCurve>(area->navigator, [](NavGotoCurve& c) {
    const float box = RingLocal::kWanderBox;
    c.setup(RingLocal::kWanderSpeed, false, -box, box, box, -box, RingLocal::kWanderHandle);
  });
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(knotsX, knotsY, RingLocal::kGridWidth, RingLocal::kGridHeight);
  grid->setRadialGrid(RingLocal::kInnerRadius, outerRadius);
  grid->setHeadingOptions(false, false);
  const FormationGridSettings::Intensity full{1.0f, 1.0f};
  grid->setWaveEffect(0.0f, RingLocal::kRippleAmplitude, 0.0f, RingLocal::kPi, RingLocal::kRippleTimeFactor, full,
                      full, full, full);
  // Requested once the size, the radii and the ripple are all set, so the knots are laid out from
  // the complete settings.
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  // The turn has the area as its target, so the ring revolves about a centre that itself wanders.
  // At 0.5 rad/s a full turn takes about 12.6 s.
  WaveSpawn::command<NavRotate>(
      grid->navigator, [](NavRotate& c) { c.setup(RingLocal::kTurnRate); },
      [&](NavRotate& c) { c.setTarget(area); });
  return grid;
}

V3 WaveRing::entryPoint(FormationGrid* grid, int32_t x, int32_t y, float zoom) {
  // Only the margin grows with the zoom: 1 gives 50 and 1.5 gives 75.
  const float m = RingLocal::kMargin * zoom, w = Wave::W(), h = Wave::H();
  V3 knot;
  grid->getKnotPosition(&knot, x, y, nullptr, true);
  // Adding pi points to the side opposite the knot. A knot at (150, 0) has angle 0, which becomes
  // pi, so its enemy starts on the left, at x = -w - m, and has to cross the field to reach the
  // ring.
  const float angle = std::atan2(knot.y, knot.x) + RingLocal::kPi;
  return GameWorld::Rect{-w - m, h + m, w + m, -h - m}.edgePointFrom(V3(0.0f, 0.0f, 0.0f), angle);
}

void WaveRing::glue(Enemy* enemy, FormationGrid* grid, int32_t x, int32_t y, float zoom) {
  // The place is set before the glue is queued, so that the blend has a starting point outside the
  // field.
  enemy->navigator->setPosition(entryPoint(grid, x, y, zoom), RingLocal::kEntryHeading, nullptr);
  WaveSpawn::command<NavGlueToGrid>(
      enemy->navigator, [&](NavGlueToGrid& c) { c.setup(grid, x, y, false); },
      [](NavGlueToGrid& c) { c.setInfluence(RingLocal::kGlueEasing, RingLocal::kGlueRate); });
}
