#pragma once
// The device is built: the fan stands on Earth under the darkened sun among
// the villain fleet, the crew doubts the wiring, switches it on, and the fan
// spins up while the music falls silent; the overlay fades in over the
// blades, and the scene fades at 40.1 s and closes at 41.1 s.

#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneFanDevice.h"

class PictureItem;

class CutscenePlanetEarthDone1 : public Cutscene {
 public:
  CutscenePlanetEarthDone1();
  // The fan's slot stops with a 0.25 s fade-out.
  ~CutscenePlanetEarthDone1() override;

  // The script and the scene, then the fan placed on Earth.
  void tickContents(double time, double step) override;

  PictureItem* darkCorona = nullptr;
  CutsceneFanDevice fan;

 protected:
  void script(double t, double dt) override;
};
