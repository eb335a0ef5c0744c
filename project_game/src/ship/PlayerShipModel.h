#pragma once
// What the player's ship needs of its drawn model, which the ship area builds:
// the ship holds one, loads its sheets, feeds it the bank and the exhaust's
// thrust and its paint, places, ticks and draws it and carries its state in
// its own. The model's maker installs create.

#include <cstdint>

#include "gfx/Renderable.h"

class PlayerShipModel : public Renderable {
 public:
  virtual void loadLayerSkins() = 0;
  virtual void setBank(float bank, int32_t frameMode) = 0;
  // 1 and 2 are the styles whose exhaust follows the ship's thrust.
  virtual int32_t getDisplayStyle() const = 0;
  virtual void setExhaustThrust(float width, float thrust) = 0;
  // The exhaust's particles go (a ship that enters leaves no old trail).
  virtual void resetExhaust() = 0;
  // The nine paint colours: plain, cockpit, fuselage, pods and wing paint,
  // two shines and the exhaust's two.
  virtual void setPaintColours(UColor plain, UColor cockpit, UColor fuselagePaint, UColor podsPaint, UColor wingPaint,
                               UColor specular1, UColor specular2, UColor exhaustColour, UColor exhaustColour2) = 0;
  virtual void applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) = 0;

  // A new model; none while no maker is installed.
  static PlayerShipModel* (*create)();
};
