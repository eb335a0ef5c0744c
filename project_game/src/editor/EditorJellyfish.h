#pragma once
// The placeholder of the jellyfish (Jellyfish), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorJellyfish : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorJellyfish)

 public:
  // The skin "jellyfish:0".
  EditorJellyfish();

  // A Jellyfish with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
