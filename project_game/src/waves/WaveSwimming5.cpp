/*
 * Draws the size and height of ten swimmers and builds each as a group holding a moving grid and a
 * second group of creatures. Only the grid is given a route, made by swimPoints; the creatures are
 * glued to its knots and are carried along. The grid must therefore exist before the creatures'
 * commands, which keep a reference to it. Column and row counts come from the role's netRandom
 * through swimI.
 */
#include "waves/WaveSwimming5.h"

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ReplicationRole.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSwimming5, Wave, QEL_FACTORY(WaveSwimming5));

namespace WaveSwimming5Local {

// Two to eight knot columns 60 apart, two to four rows 50 apart, at a
// height from -0.25 H up to 0.5 H.
constexpr uint32_t kColumnChoices = 7, kRowChoices = 3;
constexpr int32_t kFewestKnots = 2;
constexpr float kColumnStep = 60.0f, kRowStep = 50.0f;
constexpr double kLowest = -0.25, kHeightRange = 0.75;
// Columns at 0.6 at the ends, 0.9 in the middle.
constexpr float kBulgeSide = 0.6f, kBulgeSine = 0.5f;
constexpr int32_t kUnrotated = 0;
// A crossing takes 16 s, fast at the ends and slow in the middle.
constexpr float kSwimRate = 0.0625f;
constexpr int32_t kSwimEasing = 11;
constexpr double kReach = 1.1;
constexpr double kVertexStep = 0.25;
constexpr double kHandleShare = 0.333;
constexpr float kZigzag = 10.0f;

// Without a role the draw is 0, which gives the smallest grid, 2 x 2.
uint32_t swimI(uint32_t n) { return THEROLE ? THEROLE->netRandom.getI(n) : 0u; }

}  // namespace WaveSwimming5Local

WaveSwimming5::WaveSwimming5() {
  titleTextId = textKey(u"WAVESWIMMING5");
  bCleanSweepBonus = true;
}

std::vector<V3> WaveSwimming5::swimPoints(float w, int32_t a, float y0, float s) {
  using namespace WaveSwimming5Local;
  // Half the grid's width. The product is taken before halving and 60 is even, so nothing is lost:
  // a = 2 gives 30, a = 5 gives 120.
  const int32_t g = int32_t(kColumnStep) * (a - 1) / 2;
  float x = float(-(kReach * double(w)) - double(g));
  const float step = scaled(w, kVertexStep);
  std::vector<V3> points;
  // For w = 400 and a = 5, x runs from -560 in steps of 100 and stops at 640, the first value
  // above 560: 13 vertices. The cap ends the loop if the step is too small to get across, as with
  // w = 0.
  for (int32_t v = 0; v < MOST_VERTICES; ++v) {
    // The vertex is stored before the test below, so the one past the far edge is part of the
    // route. x itself always counts upwards; s mirrors just the stored value.
    points.emplace_back(s * x, v % 2 == 0 ? y0 - kZigzag : y0 + kZigzag, 0.0f);
    if (double(x) > kReach * double(w) + double(g)) break;
    x += step;
  }
  return points;
}

void WaveSwimming5::local_createWave() {
  using namespace WaveSwimming5Local;
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = 1.0,
                                            .separationDelayMax = 8.0,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = true};
  auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                    [&](EnemyGenerator& e) { e.construct(timing); });
  const float w = W(), h = H();
  for (int32_t n = 0; n < SWIMMERS; ++n) {
    // Columns, rows and height are drawn in separate statements, which fixes their order; swapping
    // them would hand the same random numbers to different uses.
    const int32_t a = int32_t(swimI(kColumnChoices)) + kFewestKnots;
    const int32_t b = int32_t(swimI(kRowChoices)) + kFewestKnots;
    const float y0 = scaled(h, kLowest) + WaveSpawn::drawF(scaled(h, kHeightRange));
    const float s = n % 2 == 0 ? -1.0f : 1.0f;

    auto* swimmer = WaveSpawn::memberOf<EnemyGroup>(*generator);
    auto* creatures = WaveSpawn::memberOf<EnemyGroup>(*swimmer);
    auto* grid = WaveSpawn::make<FormationGrid>();
    // Spans are one step less than the knot counts: 8 x 4 knots measure 420 x 150.
    grid->setGridSize(a, b, kColumnStep * float(a - 1), kRowStep * float(b - 1));
    grid->setThicknessBulge(kBulgeSide, kBulgeSide, kBulgeSine);
    grid->requestUpdateKnots();
    grid->setLinkedObject(creatures);
    swimmer->addMember(grid);
    grid->navigator->setOrientationMode(kUnrotated);

    // Points in the direction of travel, a third of the vertex spacing long: about 33 for w = 400.
    const V3 tangent(float(double(s) * kHandleShare * double(scaled(w, kVertexStep))), 0.0f, 0.0f);
    WaveSpawn::command<NavGotoBezierSqueeze>(
        grid->navigator, [](NavGotoBezierSqueeze& c) { c.setSpeed(kSwimRate, true); },
        [&](NavGotoBezierSqueeze& c) {
          c.setCurve(kSwimEasing);
          for (const V3& point : swimPoints(w, a, y0, s)) c.setPath(point, tangent);
        });
    WaveSpawn::removalOn(grid->navigator);

    for (int32_t x = 0; x < a; ++x) {
      for (int32_t y = 0; y < b; ++y) {
        // With two columns both are ends, so the swimmer is all morblings.
        const bool bEnd = x == 0 || x == a - 1;
        Enemy* creature = WaveCrew::make(bEnd ? WaveCrew::Kind::Morbling : WaveCrew::Kind::Morblet, -2 * x);
        creatures->addMember(creature);
        WaveSpawn::command<NavGlueToGrid>(creature->navigator,
                                          [&](NavGlueToGrid& c) { c.setup(grid, x, y, false); });
      }
    }
  }
}
