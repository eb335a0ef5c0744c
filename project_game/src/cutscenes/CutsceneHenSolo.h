#pragma once
// The hen flying with a flame behind her: a cutscene sprite of "henSolo:0"
// with an exhaust at her own point (-14, 0), drawn behind the picture.

#include "cutscenes/CutsceneSprite.h"
#include "ship/SpaceshipExhaust.h"

class CutsceneHenSolo : public CutsceneSprite {
 public:
  CutsceneHenSolo();
  // The sprite's tick, then the exhaust placed, turned and ticked.
  void tick(double time, double step) override;
  // The exhaust, then the hen.
  void render() override;

  SpaceshipExhaust exhaust;
};
