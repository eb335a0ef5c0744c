#pragma once
// The wave titled "Military Parade": 32 egg layers in pilot dress, eight
// columns of four, fly up into a parade that sways as a whole. An unseen
// leader loops on a small closed path; eight unseen column markers stand on
// it, and each creature comes down from above the top edge and swings up
// onto its place in its marker's frame.

#include <cstdint>

#include "world/Wave.h"

class WavePilotIntroduction : public Wave {
  QEL_DECLARE_CLASS(WavePilotIntroduction)

 public:
  static constexpr int32_t COLUMNS = 8;
  static constexpr int32_t PLACES = 4;

  WavePilotIntroduction();
  void local_createWave() override;

  // Column j's marker across the leader, (j / 7) x 500 - 250; place i's
  // height in its marker's frame, 220 - (i / 3) x 200.
  static float columnX(int32_t j);
  static float placeY(int32_t i);
};
