#pragma once
// An attack of the spawned enemy at its pose (NavAttack).

#include <cstdint>

#include "editor/EditorNavCommand.h"

class EditorNavAttack : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavAttack)

 public:
  // The editor skin "editor_icons:26".
  EditorNavAttack();

  // EditorNavCommand's, then "attackType".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavAttack set up, recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;

  int32_t attackType = 0;
};
