#pragma once
// The wave titled "Spin Class": two formation grids travel opposite each
// other around one closed loop over most of the play field, in half-loop
// steps of a 4 s eased move and a 3 s stop, rippling as they go. Their
// creatures fly in from beyond the left edge (first grid) and the right edge
// (second grid) onto the knots; each grid's last row holds barriers. Variant
// 0 plays 7 x 4 grids of morblings and Morblets in a checkerboard; variant 1
// larger 8 x 5 grids with a row of zappers, at the zoom 1.25. A safe-zone
// ring marks the centre at the start.

#include <cstdint>

#include "world/Wave.h"

class Enemy;

class Wave2GridSpin : public Wave {
  QEL_DECLARE_CLASS(Wave2GridSpin)

 public:
  Wave2GridSpin();
  // The title, the scroll along the x axis, the variant's zoom and the ring.
  void local_setup() override;
  void local_createWave() override;

  // The creature or barrier of cell (x, y) of a grid of the variant, spawned
  // and set up.
  Enemy* createCellEnemy(int32_t x, int32_t y) const;
  int32_t knotsX() const;
  int32_t knotsY() const;
};
