#pragma once
// Someone wants a rematch: the villain's ship, mirrored, glides from the
// upper left towards the sun in 12 s, growing from 0.75 to full size in 10 s,
// to the villain's music. Fades at 11.1 s and closes at 12.1 s.

#include "cutscenes/Cutscene.h"

class CutsceneSprite;

class CutscenePlanetEarthDone4 : public Cutscene {
 public:
  CutscenePlanetEarthDone4();

  CutsceneSprite* villain = nullptr;

 protected:
  void script(double t, double dt) override;
};
