#pragma once
// An underwater bubble: pushed out along the eased flight for its first
// second, it rises at 64 units per second, wobbles sideways more as it ages
// (8 units times its share of life), pulses with the absolute time and fades
// out over the last 40 % of its life (alpha at most 204). It ends once its
// age exceeds its life in seconds.

#include "base/UString.h"
#include "gfx/Renderable.h"

class AirBubble : public Renderable {
 public:
  // Two draws: wobbleFreq = 4 + 4 r, then wobblePhase = 2 pi r. The skin of the
  // sheet "airBubble" by the size: halved while above 1.1, one skin further
  // each time, up to the sheet's last; the halved size is kept. The colour's
  // alpha starts at 0. Always counted as visible.
  AirBubble(V3 position, float size, UColor colour, double life, float angle, float speed);
  ~AirBubble() override;

  void tick(double time, double delta) override;

  static constexpr int kMaxAlpha = 204;

  V3 start;
  V3 end;
  // Seconds.
  double life = 0.0;
  // Radians per second, and the phase.
  double wobbleFreq = 0.0;
  double wobblePhase = 0.0;
  float size = 0.0f;
};
