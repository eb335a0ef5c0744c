#pragma once
// The moving light on the water planet, over the whole screen: the picture
// "waterCaustics:0" on a mesh 100 units larger than the screen mode each way,
// tiled four times across and down, drifting and waving, at alpha 128. The
// light dims as the level's camera goes down, from full at y 240 to black at
// y -1200.

#include "ingame/SceneryMeshLayer.h"

class WaterCaustics : public SceneryMeshLayer {
 public:
  WaterCaustics();
  ~WaterCaustics() override;

  // No state machine step: the texture drifts by frac(time / 32), the wave's
  // phase is the time; the grey follows the level's camera height.
  void tick(double time, double delta) override;
};
