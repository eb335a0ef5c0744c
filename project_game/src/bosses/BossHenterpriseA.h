#pragma once
// The first Henterprise fight: one fixed side at the top and no damage
// stages. It waits 550 above the top edge; its fight comes with its state
// machine.

#include "bosses/BossHenterprise.h"

class BossHenterpriseA : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseA)

 public:
  static constexpr int32_t kDamageStages = 1;
  static constexpr int32_t kPoints = 25000;
  static constexpr int32_t kHealth = 60000;

  // One damage stage, 25000 points for the kill.
  BossHenterpriseA();

  // The body's state, then the state machine.
  void netSerializeState(Packet& packet) override;
  // The body's construct, the health of 60000, facing down from the top
  // edge and waiting 550 above it.
  void local_construct() override;

  // The sender: runs local_construct on every side.
  void construct();

  double nextShotTime = 0.0;
};
