#pragma once
// One spark streak: its skin is drawn at the head and stretched back to the
// tail. The head runs out to distance speed, slowing to a stop at normalised
// age 1; the tail starts a quarter of the life later and runs on to 1.25 x
// speed, so the streak grows, then shrinks as the tail catches up, and ends
// when the tail passes the head. Rate is 1 / the head's travel time.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Skin;

class DriftingSprite : public Renderable {
 public:
  // No draws. Always counted as visible; nothing shows before the first tick.
  DriftingSprite(Skin* skin, V3 position, float angle, UColor colour, double rate, float speed);
  ~DriftingSprite() override;

  // QelBase's tick; head and tail at the normalised age t = rate x age; the
  // end once the tail has passed the head or t has passed kLastAge.
  void tick(double time, double delta) override;

  // By this normalised age every streak of positive speed has ended; one of
  // speed 0 or below (whose tail never passes its head) ends here.
  static constexpr double kLastAge = 1.25;

  V3 origin;
  float angle = 0.0f;
  float speed = 0.0f;
  double rate = 0.0;
  // cos and sin of the angle.
  float directionX = 0.0f;
  float directionY = 0.0f;
  // The z change per unit of distance.
  float climb = 0.0f;
};
