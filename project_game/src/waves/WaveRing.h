#pragma once
// The ring that waves 68 and 118 share: a safe-zone strip at the centre at
// set-up, then an unseen target area wandering about the centre, a radial
// formation grid rippling and turning on it at 0.5 rad/s, and the entry
// point of a knot: where the ray from the centre away from the knot leaves
// the play field grown by 50 x zoom.

#include <cstdint>

#include "base/V3.h"

class Enemy;
class FormationGrid;
class Wave;

class WaveRing {
 public:
  // The safe-zone strip at the centre, an eighth of the logical screen's
  // height across, whatever the window or the zoom.
  static void addCentreStrip(Wave& wave);
  // The target area and its wandering, then the grid of knotsX x knotsY
  // between the radii 150 and outerRadius, added to the enemy container,
  // and its turn on the area.
  static FormationGrid* build(int32_t knotsX, int32_t knotsY, float outerRadius);
  // The entry point of knot (x, y) of the grid, for the wave's zoom.
  static V3 entryPoint(FormationGrid* grid, int32_t x, int32_t y, float zoom);
  // The enemy placed at knot (x, y)'s entry point heading up, and glued onto
  // the knot, blended in over 4 s.
  static void glue(Enemy* enemy, FormationGrid* grid, int32_t x, int32_t y, float zoom);
};
