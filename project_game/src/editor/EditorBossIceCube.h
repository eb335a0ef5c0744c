#pragma once
// The placeholder of the ice boss (BossIce2), shown with its skin. It has no
// properties of its own: the fight is the boss's own.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorBossIceCube : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorBossIceCube)

 public:
  // The skin "bossIceCube:0".
  EditorBossIceCube();

  // A BossIce2 with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
