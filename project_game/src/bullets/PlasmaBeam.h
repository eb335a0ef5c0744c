#pragma once
// The plasma rifle's beam: a still arc of 16 knots on the smooth plasma
// picture, or the noisy one for the alternate look, scrolling along. Not
// registered.

#include "bullets/BeamVisual.h"

class ElectricityArcSkin;
class Texture;

class PlasmaBeam : public BeamVisual {
 public:
  static constexpr int32_t kKnots = 16;
  static constexpr float kScrollRate = 2.0f;

  // The frozen arc on skin 0 of "plasmaSmooth", shaped to 256 with an
  // envelope of 0.5; always counted visible.
  PlasmaBeam();
  ~PlasmaBeam() override;

  // Hidden, nothing; else the texture phase -frac(2 x time) and the arc's tick.
  void tick(double time, double delta) override;
  // The thickness of the length, the arc shaped to it, the noisy texture for
  // the alternate look, else the smooth one; the left end at the position.
  void setBeam(float length, float width, bool alternate) override;

  ElectricityArcSkin* arc() const;

  Texture* smooth = nullptr;
  Texture* noisy = nullptr;
};
