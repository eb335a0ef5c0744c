/*
 * Runs the shared boss set-up with the villain's music in place of the announcement's own choice
 * and a zoom of 2, then puts a single boss into the enemy container.
 */
#include "waves/WaveBossHenterpriseA.h"

#include "bosses/BossHenterpriseA.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseA, Wave, QEL_FACTORY(WaveBossHenterpriseA));

WaveBossHenterpriseA::WaveBossHenterpriseA() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEA");
}

void WaveBossHenterpriseA::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{.music = WaveBossSetup::kMusicVillain, .zoom = 2.0f});
}

void WaveBossHenterpriseA::local_createWave() {
  WaveSpawn::into<BossHenterpriseA>(WaveSpawn::enemyContainer());
}
