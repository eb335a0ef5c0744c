#include "waves/Wave4LaneCrossing.h"

#include <cmath>

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavKill.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave4LaneCrossing, Wave, QEL_FACTORY(Wave4LaneCrossing));

namespace Wave4LaneCrossingLocal {

constexpr double kLaneLow = -0.1;
constexpr double kLaneHigh = 0.65;
// A column a second, from the moment the pass is active.
constexpr EnemyGenerator::Construction kColumnRelease{.initialDelay = 0.0,
                                                      .separationDelayMin = 1.0,
                                                      .separationDelayMax = 1.0,
                                                      .batchCount = 1,
                                                      .bForceSpawnIfEmpty = false};
// A crossing from 1.1 W beyond one side to 1.1 W beyond the other in 8 s,
// eased so that it is fast at both ends and slow in the middle.
constexpr float kCrossingSpeed = 0.125f;
constexpr double kCrossingX = 1.1;
constexpr float kHandleX = 400.0f;
constexpr float kHandleY = 100.0f;
constexpr int32_t kCrossingCurve = 11;
constexpr int32_t kUpright = 0;
constexpr int32_t kLookAtShip = 2;

Enemy* makeCreature(int32_t p, int32_t c, int32_t l) {
  if (c % (l + 1) == 0) return WaveSpawn::make<MorblingEnemy>();
  if (l == 3 && c % 4 == 2) return WaveSpawn::make<UfoSaucerEggLayer>();
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, 8 * (4 - p) - 2 * l);
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

// The crossing of lane l in the direction s (+1: left to right), then the
// removal behind it.
void cross(Enemy* creature, float s, float y) {
  const float w = Wave::W();
  const V3 handle(kHandleX * s, kHandleY * s, 0.0f);
  WaveSpawn::command<NavGotoBezier>(
      creature->navigator, [](NavGotoBezier& b) { b.setSpeed(kCrossingSpeed, true); },
      [&](NavGotoBezier& b) {
        b.setPath(V3(Wave::scaled(w, kCrossingX * double(-s)), y, 0.0f), handle);
        b.setPath(V3(Wave::scaled(w, kCrossingX * double(s)), y, 0.0f), handle);
        b.setCurve(kCrossingCurve);
      });
  // The removal has no set-up: registered and started only.
  auto* kill = new NavKill;
  WaveSpawn::registerNew(kill);
  WaveSpawn::startOn(creature->navigator, kill);
}

}  // namespace Wave4LaneCrossingLocal

Wave4LaneCrossing::Wave4LaneCrossing() {
  titleTextId = textKey(u"WAVE4LANECROSSING");
  bCleanSweepBonus = true;
}

float Wave4LaneCrossing::laneHeight(float h, int32_t lane) {
  using namespace Wave4LaneCrossingLocal;
  const float lo = scaled(h, kLaneLow), hi = scaled(h, kLaneHigh);
  const float t = float(double(float(lane)) / 3.0);
  return std::trunc((hi - lo) * t + lo);
}

void Wave4LaneCrossing::local_createWave() {
  using namespace Wave4LaneCrossingLocal;
  auto* passes =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t p = 0; p < PASSES; ++p) {
    auto* pass = WaveSpawn::memberOf<EnemyGenerator>(*passes, [](EnemyGenerator& g) { g.construct(kColumnRelease); });
    for (int32_t c = 0; c < COLUMNS; ++c) {
      auto* column = WaveSpawn::memberOf<EnemyGroup>(*pass);
      for (int32_t l = 0; l < LANES; ++l) {
        const float s = float(2 * ((p + l) % 2) - 1);
        Enemy* creature = makeCreature(p, c, l);
        creature->navigator->setOrientationMode(kUpright);
        column->addMember(creature);
        cross(creature, s, laneHeight(H(), l));
      }
    }
  }
}
