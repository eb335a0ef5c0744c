#pragma once
// The villain's end: its mirrored ship close to the sun blows up at 3.1 s in a
// ring of five explosions with sparks and, at the higher detail, debris, a
// burst of panels, two deep blasts, and a roll of the picture that dies out
// in 4 s; the ship is gone at 4.1 s. Fades at 11.1 s and closes at 12.1 s.

#include "cutscenes/Cutscene.h"

class CutsceneSprite;

class CutsceneWin1 : public Cutscene {
 public:
  static constexpr double EXPLOSION_AT = 3.1;

  CutsceneWin1();

  // The explosion's effects, sounds and shake, in their order.
  void explode();

  CutsceneSprite* villain = nullptr;

 protected:
  void script(double t, double dt) override;
};
