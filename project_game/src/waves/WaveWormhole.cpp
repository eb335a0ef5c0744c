/*
 * Builds one ring-shaped grid and glues enemies to its knots, column by column. holdsEnemy decides
 * which knots are filled, makeEnemy picks the creature by ring, and WaveRing supplies the grid and
 * the gluing.
 */
#include "waves/WaveWormhole.h"

#include <cstdint>

#include "enemies/Barrier5.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/FormationGrid.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveRing.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveWormhole, Wave, QEL_FACTORY(WaveWormhole));

namespace WaveWormholeLocal {

constexpr float kOuterRadius = 300.0f;
// The outer ring's barriers: a sixteenth turn short, turned up.
constexpr int32_t kBarrierSize = 2;
constexpr float kBarrierArc = -0.19634955f;
constexpr float kBarrierOffset = 1.5707964f;

Enemy* makeEnemy(int32_t c, int32_t r) {
  // Barriers return early and so skip the orientation mode set for the creatures below.
  if (r == 0) {
    Enemy* barrier = WaveCrew::barrier(kBarrierSize, kBarrierArc, kBarrierOffset);
    barrier->setOptional();
    return barrier;
  }
  Enemy* enemy = WaveCrew::make(r == 1 ? WaveCrew::Kind::Morbling : WaveCrew::Kind::Morblet, c);
  enemy->navigator->setOrientationMode(1);
  return enemy;
}

}  // namespace WaveWormholeLocal

WaveWormhole::WaveWormhole() {
  titleTextId = textKey(u"WAVEWORMHOLE");
}

void WaveWormhole::local_setup() {
  Wave::local_setup();
  WaveRing::addCentreStrip(*this);
}

void WaveWormhole::local_createWave() {
  FormationGrid* grid = WaveRing::build(KNOTS_X, KNOTS_Y, WaveWormholeLocal::kOuterRadius);
  for (int32_t c = 0; c < COLUMNS; ++c) {
    for (int32_t r = 0; r < KNOTS_Y; ++r) {
      // The 16 even columns fill all four rings and the 15 odd ones a single knot: 64 + 15 = 79
      // enemies.
      if (!holdsEnemy(c, r)) continue;
      // A generator for each enemy, created inside the loop, means that none waits for another's
      // release.
      auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                         [](EnemyGeneratorN& g) { g.construct(1); });
      Enemy* enemy = WaveWormholeLocal::makeEnemy(c, r);
      generator->addMember(enemy);
      WaveRing::glue(enemy, grid, c, r, zoom);
    }
  }
}
