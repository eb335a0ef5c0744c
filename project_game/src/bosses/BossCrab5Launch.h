#pragma once
// The crab boss of the fight: the body with four launch arms, two of each
// kind, a descent from above the screen to its station in the upper half,
// then a flat figure-eight sway around it. Its attacks take turns for ever:
// 2 s after the start a force field ring (state 2, 4 s), then a volley
// (state 1, 22 s) in which each arm throws three energy balls, the arms
// 1 s apart.

#include <cstdint>

#include "bosses/BossCrab5.h"
#include "object/TargetLink.h"

class CrabTentacle5Launch;

class BossCrab5Launch : public BossCrab5 {
  QEL_DECLARE_CLASS(BossCrab5Launch)

 public:
  enum State : int32_t { STATE_VOLLEY = 1, STATE_FORCE_FIELD = 2 };
  static constexpr int32_t kHealth = 275000;
  static constexpr int32_t kArms = 4;
  static constexpr double kFirstAttack = 2.0;
  static constexpr double kForceFieldSeconds = 4.0;
  static constexpr double kVolleySeconds = 22.0;
  static constexpr float kVolleyRate = 1.0f / 3.0f;
  static constexpr int32_t kVolleyThrows = 3;
  static constexpr float kFieldRadius = 400.0f;
  static constexpr double kFieldRate = 0.2;
  static constexpr double kFieldGrowth = 0.35;
  static constexpr float kEngineFast = 2.0f;
  static constexpr double kEngineSlide = 1.0;

  BossCrab5Launch();

  // The enemy's state, maxHealth, the state machine, then the four arms.
  void netSerializeState(Packet& packet) override;
  // Entering a state, on every side: the force field (the ring is the
  // server's) or the volley.
  void local_onStateChange() override;
  // The body's construct step, the health, the four arms, the flight, and
  // the force field 2 s after the start.
  void local_construct() override;

  // The sender: runs local_construct on every side.
  void construct();

  // Arm k (0 to 3) when its link holds one, else none.
  CrabTentacle5Launch* arm(int32_t k) const;

  TargetLink tentacles[kArms];
};
