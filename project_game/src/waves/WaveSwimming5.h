#pragma once
// The wave titled "Do the Backstroke": ten swimmers cross the field one after
// another, alternately from the right and from the left. A swimmer is a
// formation grid of drawn size (2 to 8 knot columns, 2 to 4 rows) squeezed
// along a flat zigzag at a drawn height, thicker in the middle, a creature
// glued to each knot: morblings in the end columns, Morblets between. The
// next swimmer comes as soon as one is gone, or after a drawn pause.

#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "world/Wave.h"

class WaveSwimming5 : public Wave {
  QEL_DECLARE_CLASS(WaveSwimming5)

 public:
  WaveSwimming5();
  void local_createWave() override;

  // The swim's vertices, in order, for a grid of a knot columns at the
  // height y0, from right to left for s = -1, from left to right for s = +1:
  // from the grid's half width beyond one side edge a vertex every quarter
  // W, 10 below and above y0 by turns, to the first past the other side.
  static std::vector<V3> swimPoints(float w, int32_t a, float y0, float s);

  static constexpr int32_t SWIMMERS = 10;
  static constexpr int32_t MOST_VERTICES = 999;
};
