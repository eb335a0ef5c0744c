#pragma once
// The placeholder of a generator that keeps numberN enemies in play
// (EnemyGeneratorN): instancesToSpawn members made from the contained
// placeholder wait in its reserve, and one comes into play whenever fewer
// than numberN are.
//
// In the editor: an arrow to the contained placeholder and the label
// "instances=%d N=%d"; Ctrl+L as the timed generator's.

#include <cstdint>

#include "editor/EditorSpawnContainer.h"
#include "object/TargetLink.h"

class EditorEnemyGeneratorN : public EditorSpawnContainer {
  QEL_DECLARE_CLASS(EditorEnemyGeneratorN)

 public:
  // The skin "editor_icons:24"; the container affects no sequence itself.
  EditorEnemyGeneratorN();
  ~EditorEnemyGeneratorN() override;

  void render() override;
  bool handleEvent(const Event& event) override;
  // EditorSpawnContainer's, then "pContainedEnemy", "instancesToSpawn" and
  // "numberN".
  void addPropertiesTo(PropertyContainer& container) override;

  // The generator with its construct call (numberN), recorded under the
  // sequence, then the member loop, each member handed over by the
  // add-member call. Without a contained placeholder (and members to make)
  // nothing, with a warning.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  // An EditorEnemy.
  TargetLink pContainedEnemy;
  int32_t instancesToSpawn = 9;
  int32_t numberN = 999;
};
