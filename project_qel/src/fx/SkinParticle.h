#pragma once
// A curving streak of one skin: thrown at an angle, its heading turns by
// -cos(angle) per unit of normalised age (a piece thrown to the right bends
// one way, one thrown to the left the other), it lengthens to its stretch at
// half its life and shrinks to nothing at its end; its thickness is size
// times the skin's height. Rate is 1 / its lifetime; it ends once the
// normalised age exceeds 1, moving once more in that tick.

#include "gfx/Renderable.h"

class Skin;

class SkinParticle : public Renderable {
 public:
  // No draws. Always counted as visible; invisible (x scale 0) until its first tick.
  SkinParticle(Skin* skin, V3 position, float speed, float size, double rate, float angle);
  ~SkinParticle() override;

  void tick(double time, double delta) override;

  // 1 / lifetime.
  double rate = 0.0;
  float size = 0.0f;
  float speed = 0.0f;
  // Radians per unit of normalised age.
  float turn = 0.0f;
  // The length at half its life, in pixels: speed / 2, at most 50.
  float stretch = 0.0f;
};
