#include "waves/WaveBossHenterpriseA.h"

#include "bosses/BossHenterpriseA.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossHenterpriseA, Wave, QEL_FACTORY(WaveBossHenterpriseA));

namespace WaveBossHenterpriseAFile {

constexpr int32_t kMusicVillain = 5;
constexpr float kZoom = 2.0f;

}  // namespace WaveBossHenterpriseAFile

namespace WHA = WaveBossHenterpriseAFile;

WaveBossHenterpriseA::WaveBossHenterpriseA() {
  titleTextId = textKey(u"WAVEBOSSHENTERPRISEA");
}

void WaveBossHenterpriseA::local_setup() {
  bBossWave = true;
  music = WHA::kMusicVillain;
  Wave::local_setup();
  zoom = WHA::kZoom;
}

void WaveBossHenterpriseA::local_createWave() { WaveSpawn::into<BossHenterpriseA>(WaveSpawn::enemyContainer()); }
