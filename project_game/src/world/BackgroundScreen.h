#pragma once
// What the game rules and the game objects need of the in-game background
// screen behind the play field, which the in-game screens build: its
// starfield and scenery styles (scenery 0 none, 1 space, 2 underwater,
// 3 black, 4 storm, 5 earth), the starfield's speed, and the calls that set
// them. The game controller makes it by class.

#include <cstdint>

#include "engine/ContextBlender.h"

class BackgroundScreen : public ContextBlender {
 public:
  virtual int32_t getSceneryStyle() const = 0;
  virtual float getStarfieldSpeed() const = 0;

  // The bodies of the calls, on this side alone.
  virtual void local_setStarfieldStyle(int32_t style) = 0;
  virtual void local_setSceneryStyle(int32_t style) = 0;

  // The senders: each runs its call on every side.
  virtual void setStarfieldStyle(int32_t style) = 0;
  virtual void setSceneryStyle(int32_t style) = 0;
  // The starfields turn to the direction (radians) at their own rate.
  virtual void setStarfieldDirection(float direction) = 0;
  virtual void setStarfieldSpeed(float speed, bool bHyperspace) = 0;
};
