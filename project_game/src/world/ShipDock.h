#pragma once
// What the player's ship needs of its satellite docks, which the ship area
// builds: each dock's part of the ship's saved-game record, and the sender
// that installs a satellite or, with none, empties the dock.

#include "gfx/Renderable.h"

class PointerPacket;
class Satellite;

class ShipDock : public Renderable {
 public:
  // The dock bound to the packet's next index, then its satellite (the flag
  // is the ship's bKeepLevel and not used by the dock).
  virtual void netSerializeExtra(bool bFlag, PointerPacket& packet) = 0;
  virtual void setSatellite(Satellite* newSatellite) = 0;
};
