/*
 * Gives the wave its two title lines, hands zoom 1.25 to the shared boss set-up with the music
 * left alone, then puts a single boss into the enemy container.
 */
#include "waves/WaveBossCrabV2.h"

#include "bosses/BossCrab5Launch.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossCrabV2, Wave, QEL_FACTORY(WaveBossCrabV2));

WaveBossCrabV2::WaveBossCrabV2() {
  titleTextId = textKey(u"WAVEBOSSCRABV2A");
  subtitleTextId = textKey(u"WAVEBOSSCRABV2B");
}

void WaveBossCrabV2::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{.zoom = 1.25f});
}

void WaveBossCrabV2::local_createWave() {
  WaveSpawn::into<BossCrab5Launch>(WaveSpawn::enemyContainer());
}
