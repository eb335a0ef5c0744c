#pragma once
// The placeholder of the diving morbling (MorblingScuba), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorMorblingScuba : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorMorblingScuba)

 public:
  // The skin "morblingScuba:0".
  EditorMorblingScuba();

  // A MorblingScuba with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
