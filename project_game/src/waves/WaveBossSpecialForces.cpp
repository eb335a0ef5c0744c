/*
 * Runs the shared boss set-up on an unchanged default row, so zoom is 1 and the music is left
 * alone, then puts a single boss into the enemy container.
 */
#include "waves/WaveBossSpecialForces.h"

#include "bosses/BossSpecialForces2.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossSpecialForces, Wave, QEL_FACTORY(WaveBossSpecialForces));

WaveBossSpecialForces::WaveBossSpecialForces() {
  titleTextId = textKey(u"WAVEBOSSSPECIALFORCES");
}

void WaveBossSpecialForces::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{});
}

void WaveBossSpecialForces::local_createWave() {
  WaveSpawn::into<BossSpecialForces2>(WaveSpawn::enemyContainer());
}
