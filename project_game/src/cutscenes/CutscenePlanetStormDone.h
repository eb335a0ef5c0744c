#pragma once
// The storm planet's done cutscene.

#include "cutscenes/CutscenePlanet.h"

class CutscenePlanetStormDone : public CutscenePlanet {
 public:
  CutscenePlanetStormDone();
};
