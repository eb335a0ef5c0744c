#pragma once
// The wave titled "Egg Billiards": the ship starts inside a safe ring in the
// middle while four chaingun turrets glide in from beyond the corners to the
// inner field's corners, and twenty optional barriers fan out into a frame
// around the arena, a row of six at the top and bottom and a column of four
// at each side. Only the turrets count. While it is played the server turns
// the background's scroll toward one corner after the other every 3 s.

#include <cstdint>

#include "world/Wave.h"

class Wave4Chainguns : public Wave {
  QEL_DECLARE_CLASS(Wave4Chainguns)

 public:
  static constexpr int32_t TURRETS = 4;
  static constexpr double BACKGROUND_PERIOD = 3.0;
  // The turn to a new direction eases over half a second.
  static constexpr float BACKGROUND_RATE = 2.0f;
  // The safe ring's radius: 0.35 of the logical screen's height.
  static float safeZoneRadius();

  Wave4Chainguns();
  // The object tick; then, on the server only, the timer and, once per
  // period, the next corner's direction.
  void tick(double time, double delta) override;
  // The base set-up, then the safe ring at the centre.
  void local_setup() override;
  // The build, alike on every peer; it draws nothing.
  void local_createWave() override;

  // The server's own timer, not part of the wave's state.
  double backgroundTimer = 0.0;
  double backgroundPeriod = BACKGROUND_PERIOD;
  int32_t backgroundIndex = -1;
};
