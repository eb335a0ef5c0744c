#pragma once
// The fan at full power to the victory music under the bright sun: it pushes
// Earth to the right, the crew shouts to switch it off, the loop fades as the
// fan's stop is heard at 28.1 s, the overlay fades and the blades wind down,
// and something new comes into view. Fades at 64.1 s and closes at 65.1 s.

#include "audio/SoundSlot.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneFanDevice.h"

class CutscenePlanetEarthDone3 : public Cutscene {
 public:
  CutscenePlanetEarthDone3();
  // Both slots stop with a 0.25 s fade-out.
  ~CutscenePlanetEarthDone3() override;

  // The music switch, then "fanLoop" in the fan's slot.
  void onActivate(bool bFirstActivation) override;
  // The script and the scene, then the fan placed on Earth.
  void tickContents(double time, double step) override;

  CutsceneFanDevice fan;
  SoundSlot stopSlot;

 protected:
  void script(double t, double dt) override;
};
