#pragma once
// Congratulations: Earth stands where the fan pushed it, the fan beside it;
// the ship, turned the other way, turns back at 11.1 s while the narrator and
// the pilot sum the campaign up, and at 54.1 s it flies off to the right,
// leaving the fan behind. Fades at 65.1 s and closes at 66.1 s.

#include "cutscenes/Cutscene.h"

class CutsceneWin2 : public Cutscene {
 public:
  CutsceneWin2();

 protected:
  void script(double t, double dt) override;
};
