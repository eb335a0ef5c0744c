#pragma once
// The wave titled "Three by Three": ten small 3 x 3 squares, one after
// another: each drops from above the top edge to a drawn spot in the upper
// play field, hovers a second and leaves sideways, the even ones to the
// left, the odd ones to the right. A square carries three zappers in its
// middle column and six morblings in its outer ones, its knots rippling; a
// square whose crew is shot down goes with its grid, and the next comes at
// once.

#include <cstdint>

#include "world/Wave.h"

class Wave3x3Squares : public Wave {
  QEL_DECLARE_CLASS(Wave3x3Squares)

 public:
  static constexpr int32_t SQUARES = 10;
  static constexpr int32_t KNOTS = 3;

  Wave3x3Squares();
  void local_createWave() override;
};
