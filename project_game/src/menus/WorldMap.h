#pragma once
// A world map in the equirectangular projection ("worldmap:0", centred on
// longitude 0 and latitude 0, east to the right, north up) with a push-pin
// that marks a location on the globe. The pin is the map's only child and
// is drawn over it.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"

class WorldMap : public Renderable {
 public:
  // The map at the position, x and y scaled by the scale, hit-testable; the
  // pin wears skin pinSkin of the sheet "pushpin". Either picture missing is fatal.
  WorldMap(const V3& position, int32_t pinSkin, float scale);
  ~WorldMap() override;

  // The map, then the pin on top.
  void render() override;
  // Moves the pin to the map point of a location vector (a unit direction,
  // (0, 0, -1) at latitude 0 and longitude 0). A vector that is no place
  // (not finite) puts the pin at that default point; v.y is held to [-1, 1].
  void setPinLocation(const V3& location);
  // The map point of a location vector in the map's own units, (0, 0) at
  // the centre.
  V3 mapPointOf(const V3& location) const;
  // The map's picture size in its own units.
  float mapWidth() const;
  float mapHeight() const;

  Renderable* pin = nullptr;
};
