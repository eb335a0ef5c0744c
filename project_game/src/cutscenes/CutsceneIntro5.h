#pragma once
// The fifth intro: Earth darkens under the covered sun while the hero
// dreams of burgers, until he turns and charges off.

#include "cutscenes/Cutscene.h"

class PictureItem;
class Renderable;

class CutsceneIntro5 : public Cutscene {
 public:
  CutsceneIntro5();

  PictureItem* darkCorona = nullptr;
  Renderable* earth = nullptr;

 protected:
  void script(double t, double dt) override;
};
