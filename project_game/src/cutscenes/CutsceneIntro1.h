#pragma once
// The first intro: a look over the galaxy in search of the solar system,
// with pointer bubbles that cannot make up their mind and a ring that marks
// the spot at last.

#include "cutscenes/Cutscene.h"

class CutsceneIntro1 : public Cutscene {
 public:
  CutsceneIntro1();

 protected:
  void script(double t, double dt) override;
};
