#pragma once
// The placeholder of the coop boss (BossCoop2), shown with its skin. It has no
// properties of its own: the fight is the boss's own.
// Its navigation list alone places it: the boss starts where the list's
// first command takes it.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorBossCoop : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorBossCoop)

 public:
  // The skin "bossCoop:0".
  EditorBossCoop();

  // A BossCoop2 with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
