/*
 * Fills a turning ring knot by knot and fences the row j = 0 as it goes. The ring, the entry
 * points and the glue come from WaveRing; the code here picks the enemy for each knot and
 * remembers the first and the latest of the fenced row. A fence takes both of its ends when it is
 * constructed, so it is made only after the second enemy has been added.
 */
#include "waves/WaveSafeboxFinal.h"

#include <cstdint>

#include "enemies/Enemy.h"
#include "enemies/Fence.h"
#include "enemies/FormationGrid.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Safebox.h"
#include "nav/Navigator.h"
#include "waves/WaveRing.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSafeboxFinal, Wave, QEL_FACTORY(WaveSafeboxFinal));

namespace WaveSafeboxFinalLocal {

constexpr float kOuterRadius = 250.0f;
// The outer row's fences: 35 short of the enemies, on at once for 999 s.
constexpr float kFenceInset = 35.0f;
constexpr double kFenceOn = 999.0;
constexpr double kFenceOff = 1.0;

void fence(Enemy* a, Enemy* b) {
  WaveSpawn::into<Fence>(WaveSpawn::enemyContainer(), [&](Fence& f) {
    f.construct(a, b, kFenceInset, 1.0f, kFenceOn, kFenceOff, 0.0);
  });
}

}  // namespace WaveSafeboxFinalLocal

WaveSafeboxFinal::WaveSafeboxFinal() {
  titleTextId = textKey(u"WAVESAFEBOXFINAL");
}

void WaveSafeboxFinal::local_setup() {
  Wave::local_setup();
  WaveRing::addCentreStrip(*this);
}

void WaveSafeboxFinal::local_createWave() {
  FormationGrid* grid = WaveRing::build(KNOTS_X, KNOTS_Y, WaveSafeboxFinalLocal::kOuterRadius);
  Enemy* first = nullptr;
  Enemy* previous = nullptr;
  for (int32_t j = 0; j < KNOTS_Y; ++j) {
    for (int32_t i = 0; i < COLUMNS; ++i) {
      Enemy* enemy = nullptr;
      if (holdsSafebox(i, j)) {
        enemy = WaveSpawn::make<Safebox>();
      } else {
        enemy = WaveSpawn::make<MorblingEnemy>();
        enemy->navigator->setOrientationMode(1);
      }
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), enemy);
      WaveRing::glue(enemy, grid, i, j, zoom);
      // Rows 1 and 2 stop here. Safeboxes sit in row 1 only, so the fences below join nothing but
      // morblings.
      if (j != 0) continue;
      // Eleven enemies give ten fences between neighbours; the closing one then joins columns 0
      // and 10 past the empty twelfth column.
      if (i == 0)
        first = enemy;
      else
        WaveSafeboxFinalLocal::fence(previous, enemy);
      previous = enemy;
    }
    // The outer row's loop closes once its last enemy is in.
    if (j == 0) WaveSafeboxFinalLocal::fence(first, previous);
  }
}
