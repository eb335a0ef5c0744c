#pragma once
// The wave titled "Highly Irregular": WaveClassic2x2D's clusters of four on
// a 6 x 2 grid centred 0.6 H above the middle, each cluster of egg layers
// held by a generator that lets its members go 0.25 s apart along the same
// entry curve. Each corner a member visits lies 50 lower than the one
// before, so after the fourth it climbs back to the first; a quarter step
// takes a second. The base set-up: zoom 1.0.

#include "world/Wave.h"

class WaveClassic2x2E : public Wave {
  QEL_DECLARE_CLASS(WaveClassic2x2E)

 public:
  WaveClassic2x2E();
  // The build, alike on every peer: no random draw, no variant.
  void local_createWave() override;
};
