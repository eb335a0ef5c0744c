/*
 * Runs the shared boss set-up with the villain's music, zoom 2 and the turn-back flag, which
 * swings the starfield away from its default direction, then builds a single boss.
 */
#include "waves/WaveBossHenterpriseB.h"

#include "bosses/BossHenterpriseB.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseB, Wave, QEL_FACTORY(WaveBossHenterpriseB));

WaveBossHenterpriseB::WaveBossHenterpriseB() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEB");
}

void WaveBossHenterpriseB::local_setup() {
  WaveBossSetup::run(*this,
                     WaveBossSetup::Values{.music = WaveBossSetup::kMusicVillain, .zoom = 2.0f, .bTurnBack = true});
}

void WaveBossHenterpriseB::local_createWave() {
  WaveSpawn::into<BossHenterpriseB>(WaveSpawn::enemyContainer());
}
