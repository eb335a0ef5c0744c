#pragma once
// The cave planet's arrival.

#include "cutscenes/CutscenePlanet.h"

class CutscenePlanetCaveArrive : public CutscenePlanet {
 public:
  CutscenePlanetCaveArrive();
};
