#pragma once
// The body of the coop boss: one picture with two hit spheres and five
// damage stages that wobbles in squash and stretch at every hit, drops a
// gift and a power-up at every change of stage (and a satellite at stage 2)
// and dies in a large explosion that clears the enemy shots.

#include "enemies/EnemyGroupDamageStage.h"

class BossCoop : public EnemyGroupDamageStage {
  QEL_DECLARE_CLASS(BossCoop)

 public:
  static constexpr int32_t kPoints = 300000;
  static constexpr float kSquashFall = 2.0f;

  // Counts as a kill and for the wave (over the group's no), lives on
  // without members, five stages, resists 128, weak to 64, a sure power-up,
  // the skin "bossCoop:0".
  BossCoop();

  // The group's tick; where drawn, the wobble while squash lasts.
  void tick(double time, double delta) override;
  // Enemy's construct and the two hit spheres.
  void local_construct() override;
  // The stage rule unless killed; where drawn, the wobble and a crack sound.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, the enemy shots released, the server's satellite; where
  // drawn, smoke, sparks at high detail, "explosionBoss" and a shake.
  void local_onKilled(GameObject* killer) override;
  // A gift and a power-up; a satellite when the new stage is 2.
  void onDamageStageChanged() override;

  // The scale that squash gives: (1 / f, f, 1).
  static float squashFactor(float squash);

  float squash = 0.0f;
  // The time of the boss's current (or last) tick.
  double lastTickTime = 0.0;
};
