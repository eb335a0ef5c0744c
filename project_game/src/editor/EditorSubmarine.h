#pragma once
// The placeholder of the submarine (Submarine), shown with its skin. The
// submarine finds it again by its identity and reads bFlipHorizonal from it
// while it moves, so the placeholder stays in the level's miscList for as
// long as the submarine lives.

#include <cstdint>

#include "editor/EditorEnemy.h"
#include "world/SubmarineItem.h"

class EditorSubmarine : public EditorEnemy, public SubmarineItem {
  QEL_DECLARE_CLASS(EditorSubmarine)

 public:
  // The skin "submarine:0".
  EditorSubmarine();

  // EditorEnemy's, then "bFlipHorizonal".
  void addPropertiesTo(PropertyContainer& container) override;
  // A Submarine whose construct call carries the placeholder's identity,
  // recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  bool isFlippedHorizontally() const override { return bFlipHorizonal; }

  bool bFlipHorizonal = false;
};
