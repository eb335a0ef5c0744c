#pragma once
// The base of the continuous beams that hang under a weapon's outlet while
// its trigger is held: the outlet lays the beam out every frame along the
// object's x axis, from its position to the first thing hit. Made once by
// the outlet and kept, hidden (bNoRender) while not firing; a hidden beam's
// tick does nothing. Not registered.

#include "gfx/Renderable.h"

class BeamVisual : public Renderable {
 public:
  // The beam from the position along x for the length; the width and the
  // alternate look are the outlet's current ones.
  virtual void setBeam(float length, float width, bool alternate) = 0;
};
