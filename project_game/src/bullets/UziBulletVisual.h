#pragma once
// One uzi tracer: the "bulletUzi:0" streak stretched from its muzzle point
// to where it ends, shrinking toward the end point in 0.25 s, with a flare
// there that fades over 0.4 s. Not registered.

#include "base/V3.h"
#include "gfx/Renderable.h"

class UziBulletVisual : public Renderable {
 public:
  static constexpr double kShrinkTime = 0.25;
  static constexpr double kFlareTime = 0.4;

  // At the end point, turned back toward the start and stretched to reach
  // it; the flare "flareSmall:0" at the end point as a child.
  UziBulletVisual(V3 from, V3 to);
  ~UziBulletVisual() override;

  // The flare shrinks (one draw), the tracer shrinks toward its end point,
  // and ends when it is gone; then QelBase's tick.
  void tick(double time, double delta) override;
  // The tracer, then the flare over it.
  void render() override;

  Renderable* flare = nullptr;
  float stretch = 0.0f;
};
