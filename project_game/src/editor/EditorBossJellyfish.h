#pragma once
// The placeholder of the jellyfish boss (BossJellyfish2), shown with its skin. It has no
// properties of its own: the fight is the boss's own.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorBossJellyfish : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorBossJellyfish)

 public:
  // The skin "bossJellyfish:0".
  EditorBossJellyfish();

  // A BossJellyfish2 with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
