/*
 * Nests the motion of a formation: an outer group, released by the generator, flies the entry; a
 * grid inside it laps its eight relative to that group; and the enemies are glued to the grid's
 * knots. The grid has to exist before the enemies, as each glue command names it with a column and
 * a row. The generator allows one outer group in play, so the second formation waits for the
 * first. The danger strip belongs to the set-up step, apart from all this.
 */
#include "waves/WaveInfinity8.h"

#include <cstdint>

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/Barrier5_0.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveInfinity8, Wave, QEL_FACTORY(WaveInfinity8));

namespace WaveInfinity8Local {

// The danger strip: from the logical screen's height (alike on every peer
// whatever its window), a quarter of its width across.
constexpr double kStripX = 0.6 * 0.5;
constexpr double kStripY = -0.9 * 0.5;
// The entry: straight down from 2.1 H to the centre in 8 s.
constexpr float kEntryRate = 0.125f;
constexpr double kEntryHeight = 2.1;
constexpr float kEntryHandle = -200.0f;
// The grid and its figure eight, a lap every 16 s.
constexpr float kGridWidth = 550.0f;
constexpr float kGridHeight = 150.0f;
constexpr float kAlignment = 1.0f;
constexpr int32_t kRepeatForEver = 1;
constexpr float kLapRate = 0.0625f;
constexpr float kEight = 200.0f;
// The enemies.
constexpr int32_t kFrameStep = 32;
constexpr float kHalfPi = 1.5707964f;

Enemy* makeEnemy(EnemyGroup* inner, EnemyGroup* outer, int32_t k, int32_t c, int32_t r) {
  // Rows 0 and 3 are the outer ones. In the second formation their 24 knots take barriers, which
  // join the outer group, so the inner one holds just morblings and Morblets.
  const bool bOuterRow = r == 0 || r == WaveInfinity8::KNOTS_Y - 1;
  if (bOuterRow && k == 1) {
    const float offset = r == 0 ? kHalfPi : -kHalfPi;
    auto* barrier =
        WaveSpawn::make<Barrier5_0>([&](Barrier5_0& b) { b.construct(inner, 1.0f, 1.0f, 0.0f, offset); });
    outer->addMember(barrier);
    return barrier;
  }
  Enemy* enemy = nullptr;
  // In the second formation the two middle rows alternate by column: morblings in the even ones,
  // Morblets in the odd ones, 12 of each.
  if (bOuterRow || (k == 1 && c % 2 == 0)) {
    enemy = WaveSpawn::make<MorblingEnemy>();
  } else {
    auto* morblet = WaveSpawn::make<Morblet>();
    morblet->setSkinStyle(0, kFrameStep * k);
    // Rises from 0.5 in column 0 to 1.0 in column 11; the divisor 11 is KNOTS_X - 1 and has to
    // change with it.
    morblet->setBrightness(0.5f + 0.5f * float(c) / 11.0f);
    morblet->setLookMode(WaveCrew::LOOK_AT_PLAYER);
    enemy = morblet;
  }
  inner->addMember(enemy);
  return enemy;
}

FormationGrid* buildFormation(EnemyGeneratorN& generator, EnemyGroup*& inner, EnemyGroup*& outer) {
  outer = WaveSpawn::memberOf<EnemyGroup>(generator);
  outer->navigator->setOrientationMode(0);
  WaveSpawn::command<NavGotoBezier>(
      outer->navigator, [](NavGotoBezier& c) { c.setSpeed(kEntryRate, true); },
      [](NavGotoBezier& c) {
        c.setPath(V3(0.0f, Wave::scaled(Wave::H(), kEntryHeight), 0.0f), V3(0.0f, kEntryHandle, 0.0f));
        // The last handle is a unit long but still points down, so the descent has no sideways
        // bend.
        c.setPath(V3(0.0f, 0.0f, 0.0f), V3(0.0f, -1.0f, 0.0f));
      });
  inner = WaveSpawn::memberOf<EnemyGroup>(*outer);
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(WaveInfinity8::KNOTS_X, WaveInfinity8::KNOTS_Y, kGridWidth, kGridHeight);
  grid->setDeformBezierAlignment(kAlignment);
  grid->requestUpdateKnots();
  grid->setLinkedObject(inner);
  outer->addMember(grid);
  grid->navigator->setOrientationMode(0);
  grid->navigator->setLoopMode(kRepeatForEver);
  EnemyGroup* frame = outer;
  WaveSpawn::command<NavGotoBezierSqueeze>(
      grid->navigator, [](NavGotoBezierSqueeze& c) { c.setSpeed(kLapRate, true); },
      [&](NavGotoBezierSqueeze& c) {
        // From the upper right the path rounds the right lobe to the lower right, cuts through the
        // centre to the upper left and rounds the left lobe to the lower left; the closing segment
        // is the second diagonal. Swapping two points would break the crossing.
        c.setPath(V3(kEight, kEight, 0.0f), V3(kEight, 0.0f, 0.0f));
        c.setPath(V3(kEight, -kEight, 0.0f), V3(-kEight, 0.0f, 0.0f));
        c.setPath(V3(-kEight, kEight, 0.0f), V3(-kEight, 0.0f, 0.0f));
        c.setPath(V3(-kEight, -kEight, 0.0f), V3(kEight, 0.0f, 0.0f));
        c.addPathSegment();
        // Makes the points relative to the outer group, so the eight comes down with the entry
        // instead of staying about the field's centre.
        c.setTarget(frame);
      });
  return grid;
}

}  // namespace WaveInfinity8Local

WaveInfinity8::WaveInfinity8() {
  titleTextId = textKey(u"WAVEINFINITY8");
}

void WaveInfinity8::local_setup() {
  using namespace WaveInfinity8Local;
  Wave::local_setup();
  const double height = double(kLogicalScreenHeight);
  const V3 point(float(kStripX * height * double(zoom)), float(kStripY * height * double(zoom)),
                 float(0.0 * double(zoom)));
  addWarningStrip(point, float(kLogicalScreenWidth / 4), false);
}

void WaveInfinity8::local_createWave() {
  using namespace WaveInfinity8Local;
  auto* generator =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t k = 0; k < 2; ++k) {
    EnemyGroup* inner = nullptr;
    EnemyGroup* outer = nullptr;
    FormationGrid* grid = buildFormation(*generator, inner, outer);
    for (int32_t c = 0; c < KNOTS_X; ++c) {
      for (int32_t r = 0; r < KNOTS_Y; ++r) {
        Enemy* enemy = makeEnemy(inner, outer, k, c, r);
        WaveSpawn::command<NavGlueToGrid>(enemy->navigator,
                                          [&](NavGlueToGrid& g) { g.setup(grid, c, r, false); });
      }
    }
  }
}
