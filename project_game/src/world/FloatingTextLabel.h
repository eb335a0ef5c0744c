#pragma once
// A short-lived text (points, damage, warnings) that drifts at a constant
// velocity, fades out over its last quarter second and removes itself when
// its time has run out. Game objects create it over enemies and players.

#include "base/V3.h"
#include "fonts/TextLabel.h"

class FloatingTextLabel : public TextLabel {
 public:
  // Shown for duration seconds, centred, without shadow.
  FloatingTextLabel(FontQuad* font, const V3& position, const UString& text, UColor colour, const V3& velocity,
                    double duration);
  // The label's delay, fade and expiry, then the drift.
  void tick(double time, double delta) override;

  V3 velocity;
};
