#pragma once
// The wave titled "Satellite Fly-by": a rippling 13 x 3 formation grid at the
// centre of the play field, barriers on every fourth column and, by variant,
// morblings and Morblets of three kinds on the other knots, each entering from
// just outside the field on the line from below the centre through its knot.
// A safebox crosses the upper part of the field in 20 seconds and is removed
// at the end unless it is cracked open for its satellite weapon. The first
// variant shows a tip about the safebox at the build and, with the mouse, one
// about satellite fire at the clear.

#include <cstdint>

#include "world/Wave.h"

class WaveSafeboxFlyBy : public Wave {
  QEL_DECLARE_CLASS(WaveSafeboxFlyBy)

 public:
  // The member of knot (i, j) in a variant.
  enum class Cell { None, Barrier, Morbling, Morblet, EggLayer, Zapper };
  static Cell cellOf(int32_t variant, int32_t i, int32_t j);

  WaveSafeboxFlyBy();
  void local_createWave() override;
  // The base's clearing, then in the first variant with the mouse the tip
  // about satellites firing with the main weapon.
  void local_clearWave() override;
};
