#pragma once
// A spinning blue portal: it grows in over its first second, turns with the
// clock (every portal in one phase), is optional (it never holds a wave open)
// and leaves with blue sparks and the sound "vanish" once the wave's counted
// enemies are gone.

#include "enemies/Enemy.h"

class Portal : public Enemy {
  QEL_DECLARE_CLASS(Portal)

 public:
  static constexpr UColor kColour = 0xFF0000FFu;

  // No count as an enemy; the skin "portal:0" in blue.
  Portal();

  // The navigator's position; the rotation -pi/2 per second of the time;
  // the scale its time in state within [0, 1]; Enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's construct step, then optional.
  void local_construct() override;
  // Off the server: blue sparks and "vanish".
  void local_vanish() override;

  // Sends the construct call, which runs on every side.
  void construct();
};
