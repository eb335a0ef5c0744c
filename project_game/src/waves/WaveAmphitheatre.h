#pragma once
// The wave titled "Amphitheatrics": eight arches of creatures on quarter
// circles of growing radius, morblings and Morblets by turns, that come down
// a vertical rail in the middle of the play field, at most four at a time;
// when an arch falls, those above slide down a place and the next comes in
// at the top.

#include <cstdint>

#include "world/Wave.h"

class WaveAmphitheatre : public Wave {
  QEL_DECLARE_CLASS(WaveAmphitheatre)

 public:
  static constexpr int32_t RINGS = 8;

  WaveAmphitheatre();
  void local_createWave() override;

  // How many creatures ring n has on a play field of half-height h: one for
  // about every 60 units of its quarter circle, plus one.
  static int32_t ringSize(float h, int32_t n);
  // Ring n's radius on a play field of half-height h.
  static float ringRadius(float h, int32_t n);
};
