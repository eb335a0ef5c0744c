#pragma once
// A falling feather: it drifts out toward its target for a second, sinks at
// 64 units per second, swings sideways wider as it ages (16 units times its
// share of life), turns through the frames of the sheet "feather" more slowly
// as it ages and shrinks away in the last 15 % of its life, then ends.

#include "base/UString.h"
#include "gfx/Renderable.h"

class Texture;

class Feather : public Renderable {
 public:
  // Kind 0 is drawn twice as large and lives twice as long; kind 6 is half
  // size and tinted 0xFFFFDB6A. Seven draws, in this order: life = 1 + 2 r;
  // swingFreq = 2 + 2 r; swingPhase = 2 pi r; size = 1 + 0.4 r; then (after
  // the sheet is found) a random sign and 0.5 + 2.5 r for the spin; framePhase = r.
  Feather(int kind, V3 position, float speed, float angle);
  ~Feather() override;

  // QelBase's tick; once the age exceeds the life it ends and does nothing else.
  void tick(double time, double delta) override;

  static constexpr UColor kTintKind6 = 0xFFFFDB6Au;

  V3 start;
  V3 target;
  // Seconds.
  double life = 0.0;
  // Radians per second, and the phase.
  double swingFreq = 0.0;
  double swingPhase = 0.0;
  float size = 0.0f;
  Texture* sheet = nullptr;
  // Frame phase per second (signed), and the phase.
  float spin = 0.0f;
  float framePhase = 0.0f;
};
