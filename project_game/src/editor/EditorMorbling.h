#pragma once
// The placeholder of the morbling (MorblingEnemy), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorMorbling : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorMorbling)

 public:
  // The skin "morbling:0".
  EditorMorbling();

  // A MorblingEnemy with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
