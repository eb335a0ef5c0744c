#pragma once
// The storm planet's arrival.

#include "cutscenes/CutscenePlanet.h"

class CutscenePlanetStormArrive : public CutscenePlanet {
 public:
  CutscenePlanetStormArrive();
};
