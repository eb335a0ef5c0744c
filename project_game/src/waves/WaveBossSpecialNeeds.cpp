/*
 * Runs the shared boss set-up on its default row, which keeps the starfield direction and sets no
 * music, then builds a single boss.
 */
#include "waves/WaveBossSpecialNeeds.h"

#include "bosses/BossSpecialNeeds2.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossSpecialNeeds, Wave, QEL_FACTORY(WaveBossSpecialNeeds));

WaveBossSpecialNeeds::WaveBossSpecialNeeds() {
  titleTextId = textKey(u"WAVEBOSSSPECIALNEEDS");
}

void WaveBossSpecialNeeds::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{});
}

void WaveBossSpecialNeeds::local_createWave() {
  WaveSpawn::into<BossSpecialNeeds2>(WaveSpawn::enemyContainer());
}
