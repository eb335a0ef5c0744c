#pragma once
// The last Henterprise fight: five damage stages, worth 1000000 points. It
// fights the plan of the second fight from the top, then at every stage
// change from the next side (left, bottom, right, top again), its sweeps
// fast and doubled, firing energy balls, then eggs or bolts by turns, its
// launches zapping morblets. From damage stage 4 the opening ends in
// barrages of eight tapered beams at random angles, each warned 2 s
// before, every 3 s until it dies; then the ship is destroyed in place.

#include "bosses/BossHenterprise.h"

class BossHenterpriseC : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseC)

 public:
  static constexpr int32_t kDamageStages = 5;
  static constexpr int32_t kPoints = 1000000;
  static constexpr int32_t kHealth = 1000000;
  static const SideFight kFight;

  // 5 damage stages, 1000000 points for the kill.
  BossHenterpriseC();

  // The body's tick; on the server the plan's timed shots of the attack
  // mode and idle steps.
  void tick(double time, double delta) override;
  // The body's state, then the state machine (attackMode stays local).
  void netSerializeState(Packet& packet) override;
  // The body's construct, the face signs of stage 0, the health of
  // 1000000, the start 550 above the screen, then state 1.
  void local_construct() override;
  // Entering each state of the plan, on every side; the pause turns the
  // attack mode.
  void local_onStateChange() override;
  // The body's kill (points, enemy shots cleared) and on the server a
  // burning ship destroyed where the boss died.
  void local_onKilled(GameObject* killer) override;
  // The drops and satellite and the side change.
  void onDamageStageChanged() override;
  // Top, left, bottom, right, top by damage stage.
  void updateFaceSigns() override;

  // The sender: runs local_construct on every side.
  void construct();

  // The timed shot of the sweep and its interval for the attack mode and
  // the damage stage.
  void timedShot(int32_t& kind, double& interval) const;

  double nextShotTime = 0.0;
  int32_t attackMode = 0;
};
