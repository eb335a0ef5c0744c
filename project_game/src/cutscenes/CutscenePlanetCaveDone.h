#pragma once
// The cave planet's done cutscene.

#include "cutscenes/CutscenePlanet.h"

class CutscenePlanetCaveDone : public CutscenePlanet {
 public:
  CutscenePlanetCaveDone();
};
