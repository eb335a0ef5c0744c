#pragma once
// One particle of a ship's exhaust stream: it moves in a straight line from
// start to end over one life and fades out on the way.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"

class SpaceshipExhaustParticle : public Renderable {
 public:
  // Skin "particleExhaust:0", never culled.
  SpaceshipExhaustParticle();
  ~SpaceshipExhaustParticle() override;

  // Life progress, 0 at the start, the life ends at 1.
  float phase = 0.0f;
  // Alpha at the start of the life, 32..255.
  uint32_t startAlpha = 0;
  V3 start;
  V3 end;
  // Phase gained per second.
  float rate = 0.0f;
};
