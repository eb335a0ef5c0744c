/*
 * Applies one row of boss values around the base set-up.
 */
#include "waves/WaveBossSetup.h"

#include "world/Wave.h"

void WaveBossSetup::run(Wave& wave, const Values& values) {
  wave.bBossWave = true;
  if (values.music != 0) wave.music = values.music;
  // The qualified call bypasses the wave's own override, which calls run and would recurse without
  // end.
  wave.Wave::local_setup();
  if (values.bTurnBack) wave.backgroundDirection = kTurnedBack;
  wave.zoom = values.zoom;
}
