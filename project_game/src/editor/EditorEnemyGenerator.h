#pragma once
// The placeholder of a timed generator (EnemyGenerator): instancesToSpawn
// members made from the contained placeholder wait in the generator's
// reserve and are released batchCount at a time, after initialDelay and then
// after each separation delay (and, with bForceSpawnIfEmpty, as soon as no
// released member is left).
//
// In the editor: an arrow to the contained placeholder and the label
// "instances=%d"; Ctrl+L makes the placeholder under the mouse the contained
// one.

#include <cstdint>

#include "editor/EditorSpawnContainer.h"
#include "object/TargetLink.h"

class EditorEnemyGenerator : public EditorSpawnContainer {
  QEL_DECLARE_CLASS(EditorEnemyGenerator)

 public:
  // The skin "editor_icons:11"; the container affects no sequence itself.
  EditorEnemyGenerator();
  ~EditorEnemyGenerator() override;

  void render() override;
  bool handleEvent(const Event& event) override;
  // EditorSpawnContainer's, then "pContainedEnemy", "instancesToSpawn",
  // "initialDelay", "separationDelayMin", "separationDelayMax", "batchCount"
  // and "bForceSpawnIfEmpty".
  void addPropertiesTo(PropertyContainer& container) override;

  // The generator with its construct call, recorded under the sequence, then
  // the member loop, each member handed over by the add-member call. Without
  // a contained placeholder (and members to make) nothing, with a warning.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  // An EditorEnemy.
  TargetLink pContainedEnemy;
  int32_t instancesToSpawn = 9;
  double initialDelay = 0.0;
  double separationDelayMin = 0.1;
  double separationDelayMax = 0.1;
  int32_t batchCount = 1;
  bool bForceSpawnIfEmpty = false;
};
