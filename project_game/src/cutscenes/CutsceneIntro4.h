#pragma once
// The fourth intro: the battleship crosses before the sun spewing feathers,
// which blot the sunlight out.

#include "cutscenes/Cutscene.h"

class CutsceneSprite;
class PictureItem;

class CutsceneIntro4 : public Cutscene {
 public:
  CutsceneIntro4();

  PictureItem* darkCorona = nullptr;
  QelBase* featherGroup = nullptr;
  CutsceneSprite* battleship = nullptr;
  double nextFeatherTime = 1.0;

 protected:
  void script(double t, double dt) override;

 private:
  // One feather from the battleship's drawn position; six draws of the game
  // random generator.
  void spawnFeather();
};
