/*
 * Builds one shared grid, then four quadrants of enemies that are mirror images of each other.
 * Each quadrant is a generator whose members are themselves generators, one per stage, and each
 * stage holds its enemies with their flight already queued: a swoop towards the knot, then a glue
 * command that takes over. knotColumn and knotRow turn a place in a stage's block into a grid
 * knot. The grid has to be sized and positioned first, because the swoops read their end points
 * from it.
 */
#include "waves/WaveQuadrantReinforcements.h"

#include <algorithm>
#include <cstdint>

#include "base/V3.h"
#include "enemies/BarrierSphere.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveQuadrantReinforcements, Wave, QEL_FACTORY(WaveQuadrantReinforcements));

namespace WaveQuadrantReinforcementsLocal {

// The grid: 600 x 250, 0.35 H above the centre, rippling from below it.
constexpr float kGridWidth = 600.0f;
constexpr float kGridHeight = 250.0f;
constexpr double kGridHeightFactor = 0.35;
constexpr float kRippleCentreY = -250.0f;
constexpr float kRippleAmplitude = 50.0f;
constexpr float kRippleWaveLength = 100.0f;
constexpr float kRippleDecay = -1.0f;
constexpr double kRippleTimeFactor = 0.7853981852531433;
// A stage: one enemy every 0.1 s from the first at once.
constexpr double kRelease = 0.1;
// The block grows to 6 x 3, a quadrant's whole.
constexpr int32_t kMostColumns = 6;
constexpr int32_t kMostRows = 3;
constexpr float kTwoPi = 6.2831855f;
// The stages' Morblets by body frame from the skin's end.
constexpr int32_t kZapperFrame = -12;
constexpr int32_t kEggLayerFrame = -8;
constexpr int32_t kMorbletFrame = -4;
// The swoop from beyond the quadrant's outer corner: 1 s of it, then 1 s
// blending onto the knot.
constexpr double kSwoopOut = 1.1;
constexpr double kSwoopHeight = 1.15;
constexpr float kSwoopRate = 0.5f;
constexpr float kSwoopDrop = -400.0f;
constexpr float kSwoopAlong = -100.0f;
constexpr double kSwoopSeconds = 1.0;
constexpr int32_t kGlueEasing = 2;
constexpr float kGlueRate = 1.0f;

FormationGrid* buildGrid() {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(WaveQuadrantReinforcements::KNOTS_X, WaveQuadrantReinforcements::KNOTS_Y, kGridWidth,
                    kGridHeight);
  grid->setHeadingOptions(true, false);
  grid->setRippleEffect(V3(0.0f, kRippleCentreY, 0.0f), 0.0f, kRippleAmplitude, kRippleWaveLength, kRippleDecay,
                        false, kRippleTimeFactor);
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  // The place is set before the grid is returned, since buildQuadrant asks it for knot positions
  // straight away.
  grid->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kGridHeightFactor), 0.0f), 0.0f, nullptr);
  return grid;
}

// The enemy of stage k, made and set up; the sphere's angle drawn after it
// is registered and before its construct call.
Enemy* makeStageEnemy(int32_t k) {
  switch (k) {
    case 0:
      return WaveSpawn::make<BarrierSphere>([](BarrierSphere& b) {
        const float angle = WaveSpawn::drawF(kTwoPi);
        b.construct(nullptr, 1.0f, 1.0f, 0.0f, angle);
      });
    case 1: return WaveCrew::make(WaveCrew::Kind::Zapper, kZapperFrame);
    case 2: return WaveCrew::make(WaveCrew::Kind::EggLayer, kEggLayerFrame);
    case 3: return WaveCrew::make(WaveCrew::Kind::Morblet, kMorbletFrame);
    // Stages 4 and 5 both end up here, with blocks of 12 and 18.
    default: return WaveCrew::make(WaveCrew::Kind::Morbling, 0);
  }
}

// Fills quadrant q stage by stage. The stages are added in the order they are to appear, and
// within a stage the enemies are added row by row, each row from the centre column outward.
void buildQuadrant(FormationGrid* grid, int32_t q) {
  // The signs point to the quadrant's outer corner: q = 0 gives (-1, 1), upper left; 1 gives (1,
  // 1); 2 gives (-1, -1); 3 gives (1, -1), lower right.
  const float sx = float(2 * (q % 2) - 1), sy = float(1 - 2 * (q / 2));
  auto* quadrant =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  // Equal minimum and maximum make the interval fixed. The 18 enemies of the last stage are thus
  // released over 17 intervals, 1.7 s.
  const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                            .separationDelayMin = kRelease,
                                            .separationDelayMax = kRelease,
                                            .batchCount = 1,
                                            .bForceSpawnIfEmpty = false};
  int32_t columns = 1, rows = 1;
  for (int32_t k = 0; k < WaveQuadrantReinforcements::STAGES; ++k) {
    auto* stage = WaveSpawn::memberOf<EnemyGenerator>(*quadrant, [&](EnemyGenerator& g) { g.construct(timing); });
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < columns; ++c) {
        const int32_t x = WaveQuadrantReinforcements::knotColumn(q, c);
        const int32_t y = WaveQuadrantReinforcements::knotRow(q, rows, r);
        V3 knot;
        // Read once, while building. The grid ripples later, so this is only the point the swoop
        // aims at; the glue command follows the knot itself.
        grid->getKnotPosition(&knot, x, y, nullptr, true);
        Enemy* enemy = makeStageEnemy(k);
        stage->addMember(enemy);
        WaveSpawn::command<NavGotoBezier>(
            enemy->navigator, [](NavGotoBezier& b) { b.setSpeed(kSwoopRate, true); },
            [&](NavGotoBezier& b) {
              // Mirrored by the signs: quadrant 0 starts at (-1.1 W, 1.15 H) heading down and
              // would reach its knot heading right, towards the centre; quadrant 3 does the
              // reverse on both axes.
              b.setPath(V3(Wave::scaled(Wave::W(), kSwoopOut * double(sx)),
                           Wave::scaled(Wave::H(), kSwoopHeight * double(sy)), 0.0f),
                        V3(0.0f, kSwoopDrop * sy, 0.0f));
              b.setPath(knot, V3(kSwoopAlong * sx, 0.0f, 0.0f));
              // At a rate of 0.5 the full curve would take 2 s, so this limit hands over to the
              // glue halfway, while the enemy is still in flight.
              b.setDuration(kSwoopSeconds);
            });
        WaveSpawn::command<NavGlueToGrid>(
            enemy->navigator, [&](NavGlueToGrid& g) { g.setup(grid, x, y, false); },
            [](NavGlueToGrid& g) { g.setInfluence(kGlueEasing, kGlueRate); });
      }
    }
    // Even stages double the columns and odd ones add a row, giving blocks of 1 x 1, 2 x 1, 2 x 2,
    // 4 x 2, 4 x 3 and 6 x 3. The cap first matters after stage 4, where doubling gives 8 columns
    // but a quadrant has only 6.
    if (k % 2 == 0)
      columns *= 2;
    else
      rows += 1;
    columns = std::min(columns, kMostColumns);
    rows = std::min(rows, kMostRows);
  }
}

}  // namespace WaveQuadrantReinforcementsLocal

WaveQuadrantReinforcements::WaveQuadrantReinforcements() {
  titleTextId = textKey(u"WAVEQUADRANTREINFORCEMENTS");
}

int32_t WaveQuadrantReinforcements::knotColumn(int32_t q, int32_t c) {
  // Counts outward from the middle seam: c = 0 to 5 gives columns 5 down to 0 on the left and 6 up
  // to 11 on the right.
  return q % 2 == 0 ? KNOTS_X / 2 - 1 - c : KNOTS_X / 2 + c;
}

int32_t WaveQuadrantReinforcements::knotRow(int32_t q, int32_t rows, int32_t r) {
  // The upper blocks must end at row 2, next to the seam, so their first row depends on the
  // block's height: one row starts at 2, three start at 0. The lower blocks start at row 3
  // whatever their height.
  return q < 2 ? KNOTS_Y / 2 - rows + r : KNOTS_Y / 2 + r;
}

void WaveQuadrantReinforcements::local_createWave() {
  using namespace WaveQuadrantReinforcementsLocal;
  FormationGrid* grid = buildGrid();
  for (int32_t q = 0; q < QUADRANTS; ++q) buildQuadrant(grid, q);
}
