#pragma once
// The placeholder of the spinning morbling (MorblingSpinning), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorMorblingSpinning : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorMorblingSpinning)

 public:
  // The skin "morbling:0".
  EditorMorblingSpinning();

  // A MorblingSpinning with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
