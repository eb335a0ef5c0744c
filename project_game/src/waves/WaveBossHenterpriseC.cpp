/*
 * Runs the shared boss set-up with the villain's music and zoom 2, leaving the starfield direction
 * untouched, then puts a single boss into the enemy container when the wave is built.
 */
#include "waves/WaveBossHenterpriseC.h"

#include "bosses/BossHenterpriseC.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseC, Wave, QEL_FACTORY(WaveBossHenterpriseC));

WaveBossHenterpriseC::WaveBossHenterpriseC() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEC");
}

void WaveBossHenterpriseC::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{.music = WaveBossSetup::kMusicVillain, .zoom = 2.0f});
}

void WaveBossHenterpriseC::local_createWave() {
  WaveSpawn::into<BossHenterpriseC>(WaveSpawn::enemyContainer());
}
