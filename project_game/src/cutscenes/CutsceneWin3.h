#pragma once
// The spoils of victory: the ship drifts up to the space burger stand and
// orders its special once more while the camera follows; at 36.1 s the camera
// pans away and leaves the hero in peace, and at 46.1 s a last complaint pops
// up in a free bubble at the left edge of the view. The music fades at
// 54.1 s; the scene closes at 58.1 s without fading the screen.

#include "cutscenes/Cutscene.h"

class CutsceneWin3 : public Cutscene {
 public:
  CutsceneWin3();

 protected:
  void script(double t, double dt) override;
};
