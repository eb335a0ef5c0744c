#pragma once
// The wave titled "Morbletaut Quartet": four astronauts drop in from above
// the top edge and circle for ever, a quarter of a lap apart, on a closed
// loop in the upper half of the play field; below them two streams of eight
// morblings drift across on two gently arched lanes in opposite directions,
// and a morbling that leaves at its lane's end comes back in at its start.
// Nothing leaves by itself: the wave ends when all are shot.

#include "world/Wave.h"

class Wave4Astronauts : public Wave {
  QEL_DECLARE_CLASS(Wave4Astronauts)

 public:
  Wave4Astronauts();
  // The build, alike on every peer; it draws only in the astronauts'
  // construct.
  void local_createWave() override;
};
