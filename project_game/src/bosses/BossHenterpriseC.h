#pragma once
// The last Henterprise fight: five damage stages, worth 1000000 points. Its
// fight (the four sides and the final barrage) comes with its state machine.

#include "bosses/BossHenterprise.h"

class BossHenterpriseC : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseC)

 public:
  static constexpr int32_t kDamageStages = 5;
  static constexpr int32_t kPoints = 1000000;
  static constexpr int32_t kHealth = 1000000;

  // 5 damage stages, 1000000 points for the kill.
  BossHenterpriseC();

  // The body's state, then the state machine.
  void netSerializeState(Packet& packet) override;
  // The body's construct and the health of 1000000.
  void local_construct() override;

  // The sender: runs local_construct on every side.
  void construct();

  double nextShotTime = 0.0;
};
