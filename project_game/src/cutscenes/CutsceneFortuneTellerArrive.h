#pragma once
// The ship arrives at the galactic oracle, another visitor flies off, and the
// fortune teller sends the crew for the three artifacts of the device that
// is Earth's only hope.

#include "cutscenes/Cutscene.h"

class CutsceneHenSolo;

class CutsceneFortuneTellerArrive : public Cutscene {
 public:
  CutsceneFortuneTellerArrive();

  CutsceneHenSolo* visitor = nullptr;

 protected:
  void script(double t, double dt) override;
};
