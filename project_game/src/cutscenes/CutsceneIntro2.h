#pragma once
// The second intro: Earth in the sunlight, the hero ordering dinner at the
// burger stand while something grows over the sun, and his reluctant start.

#include "cutscenes/Cutscene.h"

class PictureItem;

class CutsceneIntro2 : public Cutscene {
 public:
  CutsceneIntro2();

  PictureItem* darkCorona = nullptr;

 protected:
  void script(double t, double dt) override;
};
