#pragma once
// The second Henterprise fight: four damage stages, worth 180000 points. It
// waits 550 beyond the left edge and fights from there (the opening of
// charge, great beam and withdraw, then the cycle of a slow sweep with bolt
// fans, eight morbling launches with a rocking motion and a swarm); at
// damage stage 2 it leaves, changes to the right edge and fights again
// from there. Every stage change drops a power-up, three gifts and a
// satellite. Killed, it drops a power-up and a gift and a burning ship
// retreats in its place.

#include "bosses/BossHenterprise.h"

class BossHenterpriseB : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseB)

 public:
  static constexpr int32_t kDamageStages = 4;
  static constexpr int32_t kPoints = 180000;
  static constexpr int32_t kHealth = 180000;
  static constexpr double kBoltSeparation = 1.5;
  static const SideFight kFight;

  // 4 damage stages, 180000 points for the kill.
  BossHenterpriseB();

  // The body's tick; on the server the plan's timed bolt fans and idle
  // steps.
  void tick(double time, double delta) override;
  // The body's state, then the state machine.
  void netSerializeState(Packet& packet) override;
  // The body's construct, the face signs of stage 0, the health of 180000,
  // the start 550 left of the screen, then state 1.
  void local_construct() override;
  // Entering each state of the plan, on every side.
  void local_onStateChange() override;
  // The retreat (shared with the first fight).
  void local_onKilled(GameObject* killer) override;
  // The drops and satellite; at stage 2 the side change.
  void onDamageStageChanged() override;
  // Left for stages 0 and 1, right from stage 2.
  void updateFaceSigns() override;

  // The sender: runs local_construct on every side.
  void construct();

  double nextShotTime = 0.0;
};
