#pragma once
// The placeholder of the sphere ship (Sphereship5), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorSphereship5 : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorSphereship5)

 public:
  // The skin "sphereship5:0".
  EditorSphereship5();

  // A Sphereship5 with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
