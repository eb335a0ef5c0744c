#pragma once
// The small world map of the session set-up, with a pin at the matched peer's
// location. The map's picture and pin are not drawn yet: it is an empty
// widget that the set-up screen owns as a child.

#include "gfx/Renderable.h"

class WorldMap : public Renderable {
 public:
  WorldMap();
  ~WorldMap() override;
};
