/*
 * Builds two counter-turning squares and fills their cells with enemies whose looping glue
 * commands do the swapping. Both squares are made first, because an enemy of one may be glued to a
 * knot of the other. The swaps need no further code: partners get mirrored pairs of anchors with
 * equal hold times, so they leave and arrive together. Start positions draw on the shared random
 * source, so the order of the cells matters.
 */
#include "waves/Wave2SquareSwap.h"

#include "enemies/Barrier5_1.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave2SquareSwap, Wave, QEL_FACTORY(Wave2SquareSwap));

namespace Wave2SquareSwapLocal {

constexpr float kSquareSize = 300.0f;
constexpr double kSquareSide = 0.666;
constexpr double kSquareHeight = 0.5;
constexpr int32_t kLoopMode = 2;
// A quarter turn every 4 s, eased in and out over the whole of it.
constexpr int32_t kTurns = 4;
constexpr float kQuarterTurn = 1.5707964f;
constexpr double kTurnSeconds = 4.0;
constexpr int32_t kEasing = 6;
constexpr float kEaseRate = 0.25f;
// The enemies start above the top edge, anywhere across 2.2 W, and hold each
// anchor for 5 s.
constexpr double kStartSpread = 1.1;
constexpr double kStartHeight = 1.15;
constexpr float kStartHeading = 1.5707964f;
constexpr double kAnchorSeconds = 5.0;
// The cross's barriers: a quarter arc, turned outward.
constexpr float kBarrierArc = 0.7853982f;
constexpr int32_t kOrientNone = 0;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kLookAtPlayer = 2;
constexpr int32_t kFrameBase = 24;

// Without a role this gives 0, which puts the enemy at the left end of the start line. The build
// runs on every peer, so each must make the same draws in the same order or the later positions
// drift apart.
float netRandomF(float range) { return THEROLE ? THEROLE->netRandom.getF(range) : 0.0f; }

bool inCross(int32_t a, int32_t b) { return a >= 2 && a <= 4 && b >= 2 && b <= 4; }

// The barrier's turn at the cross's cells (3, 2), (2, 3), (4, 3) and (3, 4); a
// negative value elsewhere.
float barrierTurn(int32_t a, int32_t b) {
  if (a == 3 && b == 2) return 0.0f;
  if (a == 2 && b == 3) return 1.5707964f;
  if (a == 4 && b == 3) return -1.5707964f;
  if (a == 3 && b == 4) return 3.1415927f;
  return -10.0f;
}

void glueTo(Enemy* e, FormationGrid* grid, int32_t a, int32_t b) {
  WaveSpawn::command<NavGlueToGrid>(
      e->navigator, [&](NavGlueToGrid& c) { c.setup(grid, a, b, false); },
      [](NavGlueToGrid& c) {
        c.setInfluence(kEasing, kEaseRate);
        c.setDuration(kAnchorSeconds);
      });
}

}  // namespace Wave2SquareSwapLocal

Wave2SquareSwap::Wave2SquareSwap() {
  titleTextId = textKey(u"WAVE2SQUARESWAP");
}

bool Wave2SquareSwap::isEmptyCell(int32_t a, int32_t b) { return (a == 2 || a == 4) && (b == 2 || b == 4); }

Enemy* Wave2SquareSwap::createCellEnemy(int32_t a, int32_t b) {
  using namespace Wave2SquareSwapLocal;
  if (a == 3 && b == 3) {
    auto* zapper = WaveSpawn::make<UfoSaucerZapper>();
    zapper->navigator->setOrientationMode(kOrientNone);
    return zapper;
  }
  // Real turns go no lower than -1.57 and the marker for no barrier is -10, so -4 separates the
  // two.
  if (const float turn = barrierTurn(a, b); turn > -4.0f) {
    auto* barrier =
        WaveSpawn::make<Barrier5_1>([&](Barrier5_1& e) { e.construct(nullptr, 1.0f, 1.0f, kBarrierArc, turn); });
    barrier->setOptional();
    return barrier;
  }
  // The sums that pass are 0, 4, 8, 12 and 16, giving frames 24 to 40 in steps of 4; cell (2, 1)
  // has the sum 4 and frame 28.
  if ((a + 2 * b) % 4 == 0) {
    auto* morblet = WaveSpawn::make<Morblet>();
    morblet->setSkinStyle(0, a + 2 * b + kFrameBase);
    morblet->setLookMode(kLookAtPlayer);
    morblet->navigator->setOrientationMode(kOrientAlong);
    return morblet;
  }
  auto* morbling = WaveSpawn::make<MorblingEnemy>();
  morbling->navigator->setOrientationMode(kOrientAlong);
  return morbling;
}

void Wave2SquareSwap::local_createWave() {
  using namespace Wave2SquareSwapLocal;
  FormationGrid* squares[2];
  for (int32_t i = 0; i < 2; ++i) {
    const double s = i == 0 ? -1.0 : 1.0;
    // d gives the squares opposite senses: the left one takes the headings 0, 90, 180 and 270
    // degrees, the right one their negatives. Four quarters make a full turn, so going back to k =
    // 0 is one more quarter step.
    const int32_t d = i == 0 ? 1 : -1;
    auto* grid = WaveSpawn::make<FormationGrid>();
    grid->setGridSize(KNOTS, KNOTS, kSquareSize, kSquareSize);
    grid->setHeadingOptions(true, false);
    grid->requestUpdateKnots();
    WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
    const V3 place(scaled(W(), s * kSquareSide), scaled(H(), kSquareHeight), 0.0f);
    grid->navigator->setPosition(place, 0.0f, nullptr);
    grid->navigator->setLoopMode(kLoopMode);
    for (int32_t k = 0; k < kTurns; ++k) {
      WaveSpawn::command<NavPoint>(
          grid->navigator, [&](NavPoint& c) { c.setup(place, float(d * k) * kQuarterTurn); },
          [](NavPoint& c) {
            c.setDuration(kTurnSeconds);
            c.setInfluence(kEasing, kEaseRate);
          });
    }
    squares[i] = grid;
  }
  for (int32_t g = 0; g < 2; ++g) {
    for (int32_t a = 0; a < KNOTS; ++a) {
      for (int32_t b = 0; b < KNOTS; ++b) {
        // Empty cells must be skipped before the call, since createCellEnemy does not test for
        // them: (2, 2) would get a morbling and (4, 4) a Morblet.
        if (isEmptyCell(a, b)) continue;
        Enemy* e = createCellEnemy(a, b);
        WaveSpawn::addTo(WaveSpawn::enemyContainer(), e);
        const float lo = float(-(double(W()) * kStartSpread)), hi = float(double(W()) * kStartSpread);
        // One draw for each filled cell, 45 to a square, anywhere from -1.1 W to 1.1 W.
        const float x = lo + netRandomF(hi - lo);
        e->navigator->setPosition(V3(x, scaled(H(), kStartHeight), 0.0f), kStartHeading, nullptr);
        e->navigator->setLoopMode(kLoopMode);
        glueTo(e, squares[g], a, b);
        // The zapper and the barriers have one anchor, which the loop mode repeats, so they never
        // leave their cell.
        if (inCross(a, b)) continue;
        // An even a + b trades with the same cell of the other square, an odd one with (b, a) of
        // its own. An odd sum means a and b differ, so the mirror is a different cell, and it is
        // odd as well, so the trade is mutual. For example, the morbling of (1, 2) changes places
        // with the Morblet of (2, 1).
        if ((a + b) % 2 == 0)
          glueTo(e, squares[1 - g], a, b);
        else
          glueTo(e, squares[g], b, a);
      }
    }
  }
}
