#include "waves/WaveFirst.h"

#include <numbers>

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveFirst, Wave, QEL_FACTORY(WaveFirst));

namespace {

constexpr int32_t kFormations = 3;
// One enemy of a formation comes in every kReleaseSeconds.
constexpr double kReleaseSeconds = 0.1;
constexpr float kKnotSpacingX = 60.0f;
constexpr float kKnotSpacingY = 50.0f;
constexpr double kGridHeight = 0.35;
constexpr float kRippleAmplitude = 20.0f;
constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;
constexpr float kPiFloat = std::numbers::pi_v<float>;
// The inner knots' Morblets: body style 0, frame 12 in the 3 x 3 grid, else
// 44; they look at the local player's ship.
constexpr int32_t kMorbletFrameOfThree = 12;
constexpr int32_t kMorbletFrame = 44;
constexpr int32_t kLookAtShip = 2;
// The entry curve leaves from just inside the side edge above the top,
// swinging down, and glides onto the knot; it ends after a second, before
// its progress reaches the path's end.
constexpr double kEntrySideX = 0.9;
constexpr double kEntryTopY = 1.15;
constexpr float kEntryDrop = -400.0f;
constexpr float kEntryGlide = 100.0f;
constexpr float kEntrySpeed = 0.5f;
constexpr double kEntrySeconds = 1.0;
// Then the enemy blends onto its knot over a second and holds it.
constexpr int32_t kHoldInterpolation = 2;
constexpr float kHoldRate = 1.0f;

}  // namespace

WaveFirst::WaveFirst() {
  titleTextId = textKey(u"WAVEFIRST");
}

void WaveFirst::local_createWave() {
  const float w = W(), h = H();
  // The master generator keeps one formation in play at a time, in order.
  auto* master =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t g = 0; g < kFormations; ++g) {
    const int32_t n = g + 2;
    auto* formation = WaveSpawn::memberOf<EnemyGroup>(*master);
    auto* rows = WaveSpawn::memberOf<EnemyGroup>(*formation);
    auto* grid = WaveSpawn::make<FormationGrid>();
    const int32_t width = int32_t(kKnotSpacingX) * (n - 1), height = int32_t(kKnotSpacingY) * (n - 1);
    grid->setGridSize(n, n, float(width), float(height));
    grid->setHeadingOptions(true, false);
    const FormationGridSettings::Intensity full;
    grid->setWaveEffect(0.0f, kRippleAmplitude, kQuarterPi, kQuarterPi, double(kPiFloat), full, full, full, full);
    grid->requestUpdateKnots();
    formation->addMember(grid);
    // The grid goes once the row group is gone.
    grid->setLinkedObject(rows);
    grid->navigator->setPosition(V3(0.0f, scaled(h, kGridHeight), 0.0f), 0.0f, nullptr);

    for (int32_t r = 0; r < n; ++r) {
      const float side = r % 2 == 0 ? -1.0f : 1.0f;
      const EnemyGenerator::Construction timing{.initialDelay = double(r) * (double(n) * kReleaseSeconds),
                                                .separationDelayMin = kReleaseSeconds,
                                                .separationDelayMax = kReleaseSeconds,
                                                .batchCount = 1,
                                                .bForceSpawnIfEmpty = false};
      auto* row = WaveSpawn::memberOf<EnemyGenerator>(*rows, [&](EnemyGenerator& e) { e.construct(timing); });
      for (int32_t c = 0; c < n; ++c) {
        // An even row fills from the last column toward 0, an odd one from 0.
        const int32_t k = r % 2 == 0 ? n - 1 - c : c;
        V3 knot;
        grid->getKnotPosition(&knot, k, r, nullptr, true);
        const bool bInner = c > 0 && c < n - 1 && r > 0 && r < n - 1;
        Enemy* enemy = nullptr;
        if (bInner) {
          auto* morblet = WaveSpawn::make<Morblet>();
          morblet->setSkinStyle(0, n == 3 ? kMorbletFrameOfThree : kMorbletFrame);
          morblet->setLookMode(kLookAtShip);
          enemy = morblet;
        } else {
          enemy = WaveSpawn::make<MorblingEnemy>();
        }
        // It waits in the row generator's reserve until released.
        row->addMember(enemy);
        const double sideX = double(side) * kEntrySideX;
        WaveSpawn::command<NavGotoBezier>(
            enemy->navigator, [](NavGotoBezier& cmd) { cmd.setSpeed(kEntrySpeed, true); },
            [&](NavGotoBezier& cmd) {
              cmd.setPath(V3(scaled(w, sideX), scaled(h, kEntryTopY), 0.0f), V3(0.0f, kEntryDrop, 0.0f));
              cmd.setPath(knot, V3(-kEntryGlide * side, 0.0f, 0.0f));
              cmd.setDuration(kEntrySeconds);
            });
        WaveSpawn::command<NavGlueToGrid>(
            enemy->navigator, [&](NavGlueToGrid& cmd) { cmd.setup(grid, k, r, false); },
            [](NavGlueToGrid& cmd) { cmd.setInfluence(kHoldInterpolation, kHoldRate); });
      }
    }
  }
}
