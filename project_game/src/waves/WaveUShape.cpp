/*
 * Fills one generator with three stages, each holding two grids that move along mirrored arches
 * and one group of enemies glued to their knots. buildBand makes a grid, links it to the enemy
 * group and gives it its route; local_createWave then puts an enemy on every knot. The enemies
 * have no route of their own, so the band has to be built before them.
 */
#include "waves/WaveUShape.h"

#include <cstdint>

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveUShape, Wave, QEL_FACTORY(WaveUShape));

namespace WaveUShapeLocal {

// The strip: 0.45 of the logical height below the centre, a quarter of its
// width across.
constexpr double kStripY = -0.9 * 0.5;
// A band: 550 x 100, along its arch in 24 s, eased.
constexpr float kBandWidth = 550.0f;
constexpr float kBandHeight = 100.0f;
// This is 1 / ARCH_SECONDS written out, so the two must be changed together.
constexpr float kArchRate = 0.041666668f;
constexpr float kOffCentre = 0.5f;
constexpr int32_t kOffCentreEasing = 1;
constexpr int32_t kArchEasing = 11;
// The arch: up from 2.53 H below at 0.75 W out, over the top at 0.5 H, down
// the other side.
constexpr double kSide = 0.75;
constexpr double kLow = 1.15;
constexpr double kDeep = -2.2;
constexpr double kTop = 0.5;
constexpr float kHandle = 200.0f;

FormationGrid* buildBand(EnemyGroup* stage, EnemyGroup* members, int32_t s) {
  auto* band = WaveSpawn::make<FormationGrid>();
  band->setGridSize(WaveUShape::KNOTS_X, WaveUShape::KNOTS_Y, kBandWidth, kBandHeight);
  band->requestUpdateKnots();
  band->setLinkedObject(members);
  stage->addMember(band);
  band->navigator->setOrientationMode(0);
  const double w = double(Wave::W()), h = double(Wave::H());
  // s picks the side: -1 rises at -0.75 W and leaves at 0.75 W, +1 does the reverse.
  const float near = float(w * (kSide * s)), far = float(w * (-kSide * s));
  const float low = float(-(h * kLow)), deep = float(h * kLow * kDeep), top = float(h * kTop);
  WaveSpawn::command<NavGotoBezierSqueeze>(
      band->navigator, [](NavGotoBezierSqueeze& c) { c.setSpeed(kArchRate, true); },
      [&](NavGotoBezierSqueeze& c) {
        c.setOffCenter(kOffCentre, kOffCentre, kOffCentreEasing);
        // The route's five points are given in travel order. The outermost two have handles of
        // length 1, which set little more than the direction, straight up at the start and
        // straight down at the end.
        c.setPath(V3(near, deep, 0.0f), V3(0.0f, 1.0f, 0.0f));
        c.setPath(V3(near, low, 0.0f), V3(0.0f, kHandle, 0.0f));
        // The handle's sign follows the crossing: for s = -1 it is +200, to the right.
        c.setPath(V3(0.0f, top, 0.0f), V3(-kHandle * float(s), 0.0f, 0.0f));
        c.setPath(V3(far, low, 0.0f), V3(0.0f, -kHandle, 0.0f));
        c.setPath(V3(far, deep, 0.0f), V3(0.0f, -1.0f, 0.0f));
        c.setCurve(kArchEasing);
      });
  WaveSpawn::removalOn(band->navigator);
  return band;
}

}  // namespace WaveUShapeLocal

WaveUShape::WaveUShape() {
  titleTextId = textKey(u"WAVEUSHAPE");
  bCleanSweepBonus = true;
}

void WaveUShape::local_setup() {
  Wave::local_setup();
  const float y = zoom * float(double(kLogicalScreenHeight) * WaveUShapeLocal::kStripY);
  // The final true makes this a safe zone; WaveSurfing passes false for its danger strips.
  addWarningStrip(V3(zoom * 0.0f, y, zoom * 0.0f), float(kLogicalScreenWidth / 4), true);
}

void WaveUShape::local_createWave() {
  auto* generator =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t k = 0; k < STAGES; ++k) {
    auto* stage = WaveSpawn::memberOf<EnemyGroup>(*generator);
    // Both bands of a stage share this group, which ends up with 48 enemies.
    auto* members = WaveSpawn::memberOf<EnemyGroup>(*stage);
    for (int32_t s = -1; s <= 1; s += 2) {
      FormationGrid* band = WaveUShapeLocal::buildBand(stage, members, s);
      for (int32_t i = 0; i < KNOTS_X; ++i) {
        for (int32_t j = 0; j < KNOTS_Y; ++j) {
          // Of a band's 24 knots, 6 hold Morblets in stage 0, 8 in stage 1 and 12 in stage 2. The
          // test takes a remainder by 4 - k, so STAGES must not exceed 4: k = 4 would divide by
          // zero.
          Enemy* enemy = WaveCrew::make(holdsMorblet(k, i, j) ? WaveCrew::Kind::Morblet : WaveCrew::Kind::Morbling, 0);
          members->addMember(enemy);
          WaveSpawn::command<NavGlueToGrid>(enemy->navigator,
                                            [&](NavGlueToGrid& g) { g.setup(band, i, j, false); });
        }
      }
    }
  }
}
