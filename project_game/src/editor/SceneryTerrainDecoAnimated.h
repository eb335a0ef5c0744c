#pragma once
// A terrain decoration that sways: off the server, at detail 1 or more and
// while visible (in the editor only with the preview on), its strip's tips
// move in a wave travelling along the terrain, one period every 768 level
// units, its phase counted from the terrain's point 0 so that neighbouring
// decorations sway alike; the roots stay put. The rest shape is frozen by
// every refresh. No properties of its own.

#include "editor/SceneryTerrainDeco.h"

class SceneryTerrainDecoAnimated : public SceneryTerrainDeco {
  QEL_DECLARE_CLASS(SceneryTerrainDecoAnimated)

 public:
  // The wave's amplitude and the level length of one period.
  static constexpr float kAmplitude = 10.0f;
  static constexpr float kPeriod = 768.0f;

  // The base tick, then the wave laid on the rest shape for the time.
  void tick(double time, double delta) override;
  // The refresh (and so the freeze).
  void netPostReplicateLate() override;
  // SceneryTerrainDeco's, then the rest shape frozen.
  void refresh() override;
  // Whether this side shows the sway now.
  bool sways() const;
};
