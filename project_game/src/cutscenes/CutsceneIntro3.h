#pragma once
// The third intro: a slow pan over the close-up of the villains'
// battleship, to the villain's music.

#include "cutscenes/Cutscene.h"

class Renderable;

class CutsceneIntro3 : public Cutscene {
 public:
  CutsceneIntro3();

  Renderable* closeUp = nullptr;

 protected:
  void script(double t, double dt) override;
};
