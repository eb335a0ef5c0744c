#pragma once
// With the three artifacts the ship comes back to the fortune teller, who
// hands over the assembly instructions and sends it home to Earth.

#include "cutscenes/Cutscene.h"

class CutsceneFortuneTellerReturn : public Cutscene {
 public:
  CutsceneFortuneTellerReturn();

 protected:
  void script(double t, double dt) override;
};
