#pragma once
// The wave titled "Energy Fences": seven rows of posts cross the play field
// from beyond its top edge to beyond its bottom edge, carried by an unseen
// 6 x 7 grid sliding down at 35 units a second. A row has an unseen anchor
// at each end and four columns of a Morblet with a barrier below it, and
// five electric fences between neighbouring posts that switch on one after
// another, then 4 s on and 2 s off. A generator lets a row into play every
// 40/7 s, as its knot row reaches the top; a row is removed once the grid
// has carried it across. A clean sweep needs all 28 Morblets shot.

#include "world/Wave.h"

class WaveFenceRows : public Wave {
  QEL_DECLARE_CLASS(WaveFenceRows)

 public:
  static constexpr int32_t ROWS = 7;
  static constexpr int32_t POSTS = 6;
  // The grid's speed, in units a second.
  static constexpr float SPEED = 35.0f;

  WaveFenceRows();
  void local_createWave() override;

  // The rows' top and bottom heights and the seconds a row stays glued, for
  // a play field half-height h.
  static float topOf(float h);
  static float bottomOf(float h);
  static float glueSecondsOf(float h);
};
