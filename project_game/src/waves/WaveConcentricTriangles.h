#pragma once
// The wave titled "Concentric Triangles": six closed, curved triangles
// about (0, 50), one corner down, radii 50 to 300; 32 squads come out one
// every 0.3 s, each with a rider for ring k whenever 6 - k divides the
// squad's number. A rider swoops in from above the top edge on its ring's
// side, blends onto the ring at its lower corner and laps it every 16 s for
// as long as it lives, the odd rings clockwise.

#include <cstdint>

#include "world/Wave.h"

class WaveConcentricTriangles : public Wave {
  QEL_DECLARE_CLASS(WaveConcentricTriangles)

 public:
  static constexpr int32_t RINGS = 6;
  static constexpr int32_t SQUADS = 32;

  // Whether squad w has a rider for ring k.
  static bool ridesRing(int32_t w, int32_t k) { return w % (RINGS - k) == 0; }

  WaveConcentricTriangles();
  void local_createWave() override;
};
