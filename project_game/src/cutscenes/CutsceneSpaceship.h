#pragma once
// The player's ship in the story: the layered ship model in the profile's
// paint scheme, moved by animated values that the scripts set. It looks
// narrower while turned, picks its frames from its rotation and carries the
// speech bubble it was last given.

#include "base/V3.h"
#include "object/InterpolatedValue.h"
#include "object/InterpolatedVector.h"
#include "object/TargetLink.h"
#include "ship/SpaceshipModel.h"

class CutsceneSpaceship : public SpaceshipModel {
 public:
  CutsceneSpaceship();

  // Places the ship at p at once.
  void setPositionNow(V3 p);
  // Starts a move from the current position to p.
  void moveTo(V3 p, float rate, int32_t easing);

  // Values, transform, frames by rotation, exhaust, carried bubble, model.
  void tick(double time, double step) override;

  TargetLink bubbleLink;
  V3 bubbleOffset;
  InterpolatedVector mover{1, 1.0f};
  InterpolatedValue rotation{1.0f, 1, true};
  InterpolatedValue scale{1.0f, 1};
  InterpolatedValue thrust{1.0f, 1};
};
