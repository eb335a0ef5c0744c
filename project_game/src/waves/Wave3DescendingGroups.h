#pragma once
// The wave titled "Three-Stroke Engine", zoomed out to 1.25: one formation
// sinks from far above the top edge into the upper play field, three grid
// blocks of 20 creatures side by side (Morblets and morblings in a
// checkerboard) with eight optional barriers in two columns between them.
// The blocks, one after the other, push 250 units down and pull back up,
// each in a 9 s cycle 3 s behind its left neighbour's.

#include "world/Wave.h"

class Wave3DescendingGroups : public Wave {
  QEL_DECLARE_CLASS(Wave3DescendingGroups)

 public:
  static constexpr float ZOOM = 1.25f;

  Wave3DescendingGroups();
  // The base set-up, then the zoom.
  void local_setup() override;
  // The build, alike on every peer; it draws only in the Morblets' construct.
  void local_createWave() override;
};
