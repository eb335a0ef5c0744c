#pragma once
// The artifact planets' cutscenes, one family driven by a table: an arrival
// (the ship flies in and parks, the crew talks, the ship dives towards the
// planet) and a done cutscene (the crew celebrates and the ship flies off),
// for the water, cave and storm planets. Each piece of a scene, each line and
// each time comes from the scene's row.

#include <cstdint>

#include "cutscenes/Cutscene.h"

class CutscenePlanet : public Cutscene {
 public:
  enum Scene : int32_t { WATER_ARRIVE, WATER_DONE, CAVE_ARRIVE, CAVE_DONE, STORM_ARRIVE, STORM_DONE, SCENE_COUNT };

  explicit CutscenePlanet(Scene scene);

  const Scene scene;

 protected:
  // The approach, the thrust and first line at 9.1 s, the dialogue, then the
  // dive (in the tick of a line at its time, after it) or the departure, the
  // fade 3 s later and the close 2 s after that.
  void script(double t, double dt) override;
};
