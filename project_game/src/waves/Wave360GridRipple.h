#pragma once
// The wave titled "Pulsating Grid": one large formation grid in the middle of
// the play field whose knots swing in a travelling radial ripple, its centre
// left free and marked by a safe-zone ring during the announcement. Each
// manned knot has a generator of its own that keeps one creature on it: when
// it is shot, the next flies in from beyond the screen's edge. The corners
// hold bombs. While it is played the server turns the background's scroll
// direction a full circle every 16 seconds, and the clients follow its
// calls. Variant 0 (wave 18) is an 11 x 7 grid with a morbling, then a
// Morblet per knot; the others (wave 95) zoom out to 1.25 and take a 15 x 9
// grid with three Morblets per knot.

#include "world/Wave.h"

class Wave360GridRipple : public Wave {
  QEL_DECLARE_CLASS(Wave360GridRipple)

 public:
  // The background direction is sent every period and eased to at this
  // rate, over half a second.
  static constexpr double BACKGROUND_PERIOD = 0.5;
  static constexpr float BACKGROUND_RATE = 2.0f;
  // The safe ring's radius: an eighth of the logical screen's height.
  static float safeZoneRadius();

  Wave360GridRipple();
  // The object tick; then, on the server only, the timers and every
  // background period the new direction pi/2 + running time x pi/8, never
  // wrapped.
  void tick(double time, double delta) override;
  // The zoom by variant, then the safe ring at the centre for the clients.
  void local_setup() override;
  // The build, alike on every peer; it draws only in the Morblets' construct.
  void local_createWave() override;

  // The server's own timers, not part of the wave's state.
  double backgroundTimer = 0.0;
  double backgroundPeriod = BACKGROUND_PERIOD;
  double runningTime = 0.0;
};
