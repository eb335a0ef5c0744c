#pragma once
// The wave titled "First Impressions", the first a player meets: three
// square formation grids of 2 x 2, 3 x 3 and 4 x 4 knots in the upper part of
// the play field, one after the other. A formation's enemies fly in row by
// row, one every 0.1 s, alternately from the upper left and the upper right,
// and glide onto their knots: morblings on the border knots, Morblets that
// look at the player's ship on the inner ones. The next formation comes in
// once every enemy of the last one is gone.

#include "world/Wave.h"

class WaveFirst : public Wave {
  QEL_DECLARE_CLASS(WaveFirst)

 public:
  WaveFirst();
  void local_createWave() override;
};
