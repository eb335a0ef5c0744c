#pragma once
// The placeholder of the chaingun turret (ChaingunTurret), shown with its
// base's skin: its start delay, the time it takes to aim, the pause between
// bursts, the shots of a burst and its first heading.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorChaingunTurret : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorChaingunTurret)

 public:
  // The skin "chaingunBase:0".
  EditorChaingunTurret();

  // EditorEnemy's, then "initialDelay", "acquireTargetDelay",
  // "interBurstDelay", "burstCount" and "initialHeading".
  void addPropertiesTo(PropertyContainer& container) override;
  // A ChaingunTurret built by its construct with the five values, recorded
  // under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  double initialDelay = 0.0;
  double acquireTargetDelay = 1.0;
  double interBurstDelay = 0.25;
  int32_t burstCount = 1;
  float initialHeading = 0.0f;
};
