#pragma once
// The rain of the storm planet, over the whole screen: the picture
// "stormFG:0" on a square mesh 100 units wider than the screen mode each way
// (the mode's width both ways), tiled twice across and down, streaming and
// waving, at the fixed colour 0x10FFFFFF.

#include "ingame/SceneryMeshLayer.h"

class StormForeground : public SceneryMeshLayer {
 public:
  StormForeground();
  ~StormForeground() override;

  // No state machine step: the texture streams by (-frac(2 time),
  // -frac(time / 4)); the wave's phase is twice the time.
  void tick(double time, double delta) override;
};
