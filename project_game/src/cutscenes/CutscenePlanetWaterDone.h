#pragma once
// The water planet's done cutscene.

#include "cutscenes/CutscenePlanet.h"

class CutscenePlanetWaterDone : public CutscenePlanet {
 public:
  CutscenePlanetWaterDone();
};
