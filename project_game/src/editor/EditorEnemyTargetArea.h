#pragma once
// The placeholder of a target area (EnemyTargetArea), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorEnemyTargetArea : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorEnemyTargetArea)

 public:
  // The skin "editor_icons:23".
  EditorEnemyTargetArea();

  // A EnemyTargetArea with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
