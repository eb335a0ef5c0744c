/*
 * Nests each cage as a cage group holding a grid and a wall group, with the wall holding the bars
 * and the prisoners' group. The grid alone gets a course; bars and prisoners are glued to its
 * knots and ride along. Lifetimes hang on pointers between these parts: a bar is constructed with
 * the prisoners' group and the grid is linked to the wall, so both groups have to exist before
 * whatever refers to them. The generator above the cages decides when the next one comes in.
 */
#include "waves/WaveEnemyCages.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_2.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveEnemyCages, Wave, QEL_FACTORY(WaveEnemyCages));

namespace WaveEnemyCagesLocal {

// A grid 210 wide, 30 per knot row, bulging to 0.7 at the sides.
constexpr float kGridWidth = 210.0f;
constexpr float kRowHeight = 30.0f;
constexpr float kBulgeSide = 0.7f;
constexpr float kBulgeSine = 0.5f;
// It starts 0.5 H above the top edge heading down; its first point and then
// every curve's start are dropped, and the curve repeats.
constexpr double kStartY = 1.5;
constexpr float kHeadingDown = -1.5707964f;
constexpr int32_t kRepeatCurve = 2;
// The curve's box in units of W and H: the upper part of the field.
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.9f, kCurveTop = 0.9f, kCurveRight = 0.9f, kCurveBottom = 0.0f;
constexpr float kCurveHandle = 200.0f;
// The middle column's Morblets: body frame 24, 4 more per cage.
constexpr int32_t kMiddleColumn = 3;
constexpr int32_t kFirstFrame = 24;
constexpr int32_t kFrameStep = 4;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kSway = 1;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// The bars' angle: outward on the side columns, then on the top and bottom rows.
// (the last row is the only border knot left).
float barAngle(int32_t c, int32_t r) {
  // Side columns are tested first, so a corner would point sideways, but no corner gets a bar: 6
  // and rows - 1 (2 or 4) are even, and a bar needs an odd c + r. Knot (6, 1) gives 0, (0, 1)
  // gives pi and (3, 0) gives pi / 2.
  if (c == WaveEnemyCages::KNOTS_X - 1) return 0.0f;
  if (c == 0) return kPi;
  if (r == 0) return kHalfPi;
  return -kHalfPi;
}

Enemy* makeBar(int32_t variant, EnemyGroup* prisoners, float angle) {
  if (variant == 0)
    return WaveSpawn::make<Barrier5_0>([&](Barrier5_0& b) { b.construct(prisoners, 1.0f, 1.0f, 0.0f, angle); });
  return WaveSpawn::make<Barrier5_2>([&](Barrier5_2& b) { b.construct(prisoners, 1.0f, 1.0f, 0.0f, angle); });
}

// The Morblets of one cage share a frame: cage 0 gives 24, cage 5 gives 24 + 4 * 5 = 44.
Enemy* makePrisoner(int32_t cage, int32_t c) {
  if (c != kMiddleColumn) return WaveSpawn::make<MorblingEnemy>();
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, kFirstFrame + kFrameStep * cage);
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

// The grid joins the cage, not the wall it is linked to. As a member of the wall it would keep
// alive the very group whose end it waits for.
FormationGrid* makeGrid(EnemyGroup* cage, EnemyGroup* wall, int32_t rows, float x) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  // Six gaps share the 210 units, 35 each before the bulge. The height is shared by rows - 1 gaps,
  // so three rows stand 90 / 2 = 45 apart and five rows 150 / 4 = 37.5.
  grid->setGridSize(WaveEnemyCages::KNOTS_X, rows, kGridWidth, kRowHeight * float(rows));
  grid->setHeadingOptions(false, false);
  grid->setThicknessBulge(kBulgeSide, kBulgeSide, kBulgeSine);
  grid->requestUpdateKnots();
  grid->setLinkedObject(wall);
  grid->navigator->setPosition(V3(x, Wave::scaled(Wave::H(), kStartY), 0.0f), kHeadingDown, nullptr);
  grid->navigator->setLoopMode(kRepeatCurve);
  cage->addMember(grid);
  return grid;
}

void glue(Enemy* placed, FormationGrid* grid, int32_t c, int32_t r) {
  WaveSpawn::command<NavGlueToGrid>(
      placed->navigator, [&](NavGlueToGrid& g) { g.setup(grid, c, r, true); },
      [&](NavGlueToGrid& g) { g.setTarget(grid); });
}

}  // namespace WaveEnemyCagesLocal

WaveEnemyCages::WaveEnemyCages() {
  titleTextId = textKey(u"WAVEENEMYCAGES");
}

void WaveEnemyCages::local_createWave() {
  using namespace WaveEnemyCagesLocal;
  const int32_t rows = knotRows(variant);
  auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                     [&](EnemyGeneratorN& g) { g.construct(cagesInPlay(variant)); });
  for (int32_t i = 0; i < cageCount(variant); ++i) {
    // Drawn before any of the cage's objects is made; moving it behind the Morblets would change
    // the order of draws that the peers have in common. A draw of W lands at x = 0.
    const float x = -W() + WaveSpawn::drawF(2.0f * W());
    auto* cage = WaveSpawn::memberOf<EnemyGroup>(*generator);
    auto* wall = WaveSpawn::memberOf<EnemyGroup>(*cage);
    FormationGrid* grid = makeGrid(cage, wall, rows, x);
    WaveSpawn::command<NavGotoCurve>(grid->navigator, [](NavGotoCurve& c) {
      c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
    });
    // Made ahead of the loop because the bars take its address, the first of them, at knot (0, 1),
    // while the group is still empty.
    auto* prisoners = WaveSpawn::memberOf<EnemyGroup>(*wall);
    for (int32_t c = 0; c < KNOTS_X; ++c) {
      for (int32_t r = 0; r < rows; ++r) {
        // Three knot rows leave one inner row: 5 prisoners, 1 of them a Morblet, and 8 bars. Five
        // rows give 15 prisoners, 3 of them Morblets, and 10 bars.
        const bool bInner = c >= 1 && c <= KNOTS_X - 2 && r >= 1 && r <= rows - 2;
        if (bInner) {
          Enemy* prisoner = makePrisoner(i, c);
          prisoner->navigator->setOrientationMode(kSway);
          prisoners->addMember(prisoner);
          glue(prisoner, grid, c, r);
        } else if ((c + r) % 2 == 1) {
          Enemy* bar = makeBar(variant, prisoners, barAngle(c, r));
          wall->addMember(bar);
          glue(bar, grid, c, r);
        }
      }
    }
  }
}

// The zoom rule is shared, so a change in Wave4CyclicGroups alters this wave too.
void WaveEnemyCages::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }
