#pragma once
// The placeholder of the zapping UFO saucer (UfoSaucerZapper), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorUfoSaucerZapper : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorUfoSaucerZapper)

 public:
  // The skin "ufoPilot:2".
  EditorUfoSaucerZapper();

  // A UfoSaucerZapper with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
