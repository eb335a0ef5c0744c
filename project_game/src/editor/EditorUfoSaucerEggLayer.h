#pragma once
// The placeholder of the egg-laying UFO saucer (UfoSaucerEggLayer), shown with its skin.

#include <cstdint>

#include "editor/EditorEnemy.h"

class EditorUfoSaucerEggLayer : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorUfoSaucerEggLayer)

 public:
  // The skin "ufoPilot:4".
  EditorUfoSaucerEggLayer();

  // A UfoSaucerEggLayer with its construct call, recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;
};
