#pragma once
// The wave titled "Interchangeable Parts": two 7 x 7 squares side by side in
// the upper half of the play field that never stop turning, a quarter turn
// every 4 s, in opposite senses. In each square's middle a zapper sits
// behind a cross of four barriers; the 40 cells of the outer ring hold
// Morblets and morblings that fly in from above the top edge and then trade
// places with a partner every 5 s: half of them with the same cell of the
// other square, the rest with the mirror cell of their own.

#include <cstdint>

#include "world/Wave.h"

class Enemy;

class Wave2SquareSwap : public Wave {
  QEL_DECLARE_CLASS(Wave2SquareSwap)

 public:
  static constexpr int32_t KNOTS = 7;

  Wave2SquareSwap();
  void local_createWave() override;

  // Whether the cell stays empty: both its knots 2 or 4.
  static bool isEmptyCell(int32_t a, int32_t b);
  // The enemy of cell (a, b) of a square, spawned and set up.
  static Enemy* createCellEnemy(int32_t a, int32_t b);
};
