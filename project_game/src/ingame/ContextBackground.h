#pragma once
// The in-game background screen, behind the play field, with a gliding
// camera: so far it keeps what its calls set, the starfield style, the
// scenery style (0 none, 1 space, 2 underwater, 3 black, 4 storm, 5 earth),
// the starfield's scroll direction and its speed.

#include <cstdint>

#include "world/BackgroundScreen.h"

class ContextBackground : public BackgroundScreen {
  QEL_DECLARE_CLASS(ContextBackground)

 public:
  int32_t getSceneryStyle() const override { return sceneryStyle; }
  float getStarfieldSpeed() const override { return starfieldSpeed; }

  void local_setStarfieldStyle(int32_t style) override;
  void local_setSceneryStyle(int32_t style) override;
  // The starfields turn to the direction (radians) at that rate.
  void local_setStarfieldDirection(float direction, float rate);
  void local_setStarfieldSpeed(float speed, bool bHyperspace);

  void setStarfieldStyle(int32_t style) override;
  void setSceneryStyle(int32_t style) override;
  void setStarfieldDirection(float direction, float rate) override;
  void setStarfieldSpeed(float speed, bool bHyperspace) override;

  int32_t starfieldStyle = 0;
  int32_t sceneryStyle = 0;
  float starfieldDirection = 1.5707964f;
  float starfieldDirectionRate = 1.0f;
  float starfieldSpeed = 0.0f;
  bool bHyperspace = false;
};
