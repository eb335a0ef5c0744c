#pragma once
// The lightning fryer's beam: a jittering electric arc of 7 knots on
// "lightning:0", thicker the longer it is. Not registered.

#include "bullets/BeamVisual.h"

class ElectricityArcSkin;

class LightningBeam : public BeamVisual {
 public:
  static constexpr int32_t kKnots = 7;
  static constexpr float kRestLength = 256.0f;

  // The arc shaped to 256 with an envelope of 0.5; always counted visible.
  LightningBeam();
  ~LightningBeam() override;

  // Hidden, nothing; else a new texture phase (one draw) and the arc's jitter.
  void tick(double time, double delta) override;
  // Thickness scale 1 + (length / 256 - 1) / 4; the arc shaped to the length
  // with the width as its arch, its left end at the position.
  void setBeam(float length, float width, bool alternate) override;

  // 1 + (length / 256 - 1) / 4.
  static float thicknessFor(float length);
  ElectricityArcSkin* arc() const;
};
