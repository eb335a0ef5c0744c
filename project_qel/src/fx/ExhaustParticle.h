#pragma once
// One element of an exhaust jet ("particleExhaust:0", never culled): it flies
// straight on at its velocity and fades out as its age goes from 0 to 1 at its
// rate. Its jet moves, fades and respawns it; it has no tick of its own.

#include "base/V3.h"
#include "gfx/Renderable.h"

class ExhaustParticle : public Renderable {
 public:
  ExhaustParticle();
  ~ExhaustParticle() override;

  // 0 at the nozzle, respawned at 1.
  float age = 0.0f;
  // Units per second.
  V3 velocity;
  // Age gained per second.
  float rate = 0.0f;
};
