#pragma once
// A marker of a zone of the play field for three seconds: a slowly turning
// ring of the warning-strip picture around the zone, with the zone's text
// ("SAFEZONE" in green, "DANGERZONE" in orange) in its middle. It fades in
// and out over half a second each and then marks itself dead. It is a plain
// drawable: it has no object UID and exists only on the machine that made it.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"

class WarningStrip : public Renderable {
 public:
  static constexpr UColor SAFE_ZONE_COLOUR = 0xFF00FF00u;
  static constexpr UColor DANGER_ZONE_COLOUR = 0xFFFF4000u;

  // The ring of radius radius (64 segments, 32 on the lowest detail) with
  // the text as a child label of the same life.
  WarningStrip(V3 position, UColor colour, const UString& text, float radius);
  ~WarningStrip() override;

  // A new strip with the safe-zone or the danger-zone text of the current
  // language; the caller owns it until it adds it to a layer.
  static WarningStrip* makeSafeZone(V3 position, float radius);
  static WarningStrip* makeDangerZone(V3 position, float radius);

  // The text's tick, the turn, the fades; dead once shown longer than its life.
  void tick(double time, double delta) override;
  // The ring, then the text over it.
  void render() override;

  // How many times the picture goes round a ring of that radius: a whole
  // number of quarters, about one per 256 units of circumference.
  static float ringRepeats(float radius);
  // The ring's segments at a detail setting.
  static int32_t ringSegments(int detail);

  double life = 3.0;
  double shown = 0.0;
};
