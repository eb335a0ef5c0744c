#pragma once
// The fan works: close to the sun the dark corona fades away between 3 s and
// 7 s, slowly at first, and the villain fleet is blown off to the left,
// speeding up, while the fan's loop hums from the scene's activation. Fades
// at 11.1 s and closes at 12.1 s.

#include "audio/SoundSlot.h"
#include "cutscenes/Cutscene.h"

class PictureItem;

class CutscenePlanetEarthDone2 : public Cutscene {
 public:
  CutscenePlanetEarthDone2();
  // The loop's slot stops with a 0.25 s fade-out.
  ~CutscenePlanetEarthDone2() override;

  // The music switch, then "fanLoop" in the slot.
  void onActivate(bool bFirstActivation) override;
  // The dark corona's alpha at t: 255 (1 - u^2), u = (t - 3) / 4 in [0, 1].
  static uint32_t coronaAlpha(double t);

  PictureItem* darkCorona = nullptr;
  QelBase* fleetGroup = nullptr;
  SoundSlot fanSlot;

 protected:
  void script(double t, double dt) override;
};
