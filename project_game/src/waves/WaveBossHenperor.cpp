#include "waves/WaveBossHenperor.h"

#include "base/LogicalScreen.h"
#include "bosses/BossHenperor2.h"
#include "waves/WaveBossSetup.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBossHenperor, Wave, QEL_FACTORY(WaveBossHenperor));

namespace WaveBossHenperorFile {

// The danger zone: 0.35 of the screen's height below the centre, before the zoom.
constexpr double kStripHeight = -0.7;
constexpr float kStripRadius = 200.0f;

}  // namespace WaveBossHenperorFile

using namespace WaveBossHenperorFile;

WaveBossHenperor::WaveBossHenperor() {
  titleTextId = textKey(u"WAVEBOSSHENPEROR");
}

void WaveBossHenperor::local_setup() {
  WaveBossSetup::run(*this, WaveBossSetup::Values{.zoom = 1.25f});
  // The strip sits by the logical screen's height, not this peer's window,
  // so that every client shows it in the same place.
  const float y = float(double(kLogicalScreenHeight) * kStripHeight * 0.5) * zoom;
  addWarningStrip(V3(0.0f * zoom, y, 0.0f), kStripRadius, false);
}

void WaveBossHenperor::local_createWave() {
  WaveSpawn::into<BossHenperor2>(WaveSpawn::enemyContainer());
}
