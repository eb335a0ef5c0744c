#pragma once
// The Morblet that fires an energy bolt at a random player's ship instead of
// laying an egg, aiming no more than 22.5 degrees off straight down the play
// field. It is tougher and worth more than the plain one.

#include "base/V3.h"
#include "enemies/Morblet.h"

class MorbletZapper : public Morblet {
  QEL_DECLARE_CLASS(MorbletZapper)

 public:
  static constexpr float kBoltOffset = 10.0f;
  static constexpr float kBoltSpeed = 128.0f;
  static constexpr float kBoltScale = 0.75f;
  static constexpr UColor kBoltColour = 0xFFFF00FFu;

  // The Morblet's, flapping twice as fast, with the ricochet hit sounds a
  // little lower, attacking every 5 to 50 s; health 150 and points 2000,
  // each growing by 150 and 200 per planet.
  MorbletZapper();
  ~MorbletZapper() override;

  // On the server a bolt at a random player that has a ship (none without
  // one); on every side the sound "zap3".
  void local_attack(V3 at, int32_t attackType) override;

  // The flight angle from the downward angle down toward a target d away:
  // the shortest turn from down to d, at most pi/8 either way.
  static float aimAngle(float down, V3 d);
};
