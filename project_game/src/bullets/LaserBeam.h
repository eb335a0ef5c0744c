#pragma once
// One laser shot: a quad of the "laser" sheet's band for the power level,
// repeating along the shot and streaming along it, with a flare at each end;
// it fades out and ends 0.2 s after it was made. Not registered.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"

class Quad;

class LaserBeam : public Renderable {
 public:
  static constexpr double kLifetime = 0.2;

  // Width (powerLevel + 1) x 0.5; the quad length x the band's height from
  // the position along the angle; the flares at both ends as children.
  LaserBeam(V3 at, int32_t powerLevel, float angle, float length);
  ~LaserBeam() override;

  // The texture streams by 0.5 x delta x width; the flares shrink with the
  // age (two draws); alpha 255 x (1 - f^2), f = age / 0.2, and at 0 the shot
  // ends; then QelBase's tick.
  void tick(double time, double delta) override;
  // The beam, then the flares over it.
  void render() override;

  Quad* quad() const;

  float width;
  Renderable* flareNear = nullptr;
  Renderable* flareFar = nullptr;
  // The skin of the sheet whose band the shot shows.
  int32_t band = 0;
};
