#pragma once
// After the first chapter: the battleship has gone, its feathers darken the
// sun, and the crew sets off to ask the galactic oracle; the ship flies off
// to the left.

#include "cutscenes/Cutscene.h"

class PictureItem;

class CutsceneFortuneTellerJourney : public Cutscene {
 public:
  CutsceneFortuneTellerJourney();

  PictureItem* darkCorona = nullptr;

 protected:
  void script(double t, double dt) override;
};
