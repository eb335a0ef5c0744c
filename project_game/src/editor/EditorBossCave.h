#pragma once
// The placeholder of the cave boss (BossCave2), shown with its skin. It has no
// properties of its own: the fight is the boss's own.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorBossCave : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorBossCave)

 public:
  // The skin "bossCave:0".
  EditorBossCave();

  // A BossCave2 with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
