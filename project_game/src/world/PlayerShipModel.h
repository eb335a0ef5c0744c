#pragma once
// What the player's ship needs of its drawn model, which the ship area builds:
// the ship holds one, loads its sheets, feeds it the bank and the exhaust's
// thrust, places, ticks and draws it and carries its state in its own. The
// model's maker installs create.

#include <cstdint>

#include "gfx/Renderable.h"

class PlayerShipModel : public Renderable {
 public:
  virtual void loadLayerSkins() = 0;
  virtual void setBank(float bank, int32_t frameMode) = 0;
  // 1 and 2 are the styles whose exhaust follows the ship's thrust.
  virtual int32_t getDisplayStyle() const = 0;
  virtual void setExhaustThrust(float width, float thrust) = 0;

  // A new model; none while no maker is installed.
  static PlayerShipModel* (*create)();
};
