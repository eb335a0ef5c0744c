/*
 * Runs the shared boss set-up at zoom 1.5 and then builds two bosses into the same enemy
 * container, one call after the other, so their order there is fixed.
 */
#include "waves/WaveBossSpecialBoth.h"

#include "bosses/BossSpecialForces3.h"
#include "bosses/BossSpecialNeeds3.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossSpecialBoth, Wave, QEL_FACTORY(WaveBossSpecialBoth));

WaveBossSpecialBoth::WaveBossSpecialBoth() {
  titleTextId = textKey(u"WAVEBOSSSPECIALBOTH");
}

void WaveBossSpecialBoth::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{.zoom = 1.5f});
}

void WaveBossSpecialBoth::local_createWave() {
  WaveSpawn::into<BossSpecialForces3>(WaveSpawn::enemyContainer());
  WaveSpawn::into<BossSpecialNeeds3>(WaveSpawn::enemyContainer());
}
