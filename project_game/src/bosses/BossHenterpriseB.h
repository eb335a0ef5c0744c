#pragma once
// The second Henterprise fight: four damage stages, worth 180000 points. Its
// fight (the moves, the side change and the drops) comes with its state
// machine.

#include "bosses/BossHenterprise.h"

class BossHenterpriseB : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseB)

 public:
  static constexpr int32_t kDamageStages = 4;
  static constexpr int32_t kPoints = 180000;
  static constexpr int32_t kHealth = 180000;

  // 4 damage stages, 180000 points for the kill.
  BossHenterpriseB();

  // The body's state, then the state machine.
  void netSerializeState(Packet& packet) override;
  // The body's construct and the health of 180000.
  void local_construct() override;

  // The sender: runs local_construct on every side.
  void construct();

  double nextShotTime = 0.0;
};
