#pragma once
// The water planet's arrival.

#include "cutscenes/CutscenePlanet.h"

class CutscenePlanetWaterArrive : public CutscenePlanet {
 public:
  CutscenePlanetWaterArrive();
};
