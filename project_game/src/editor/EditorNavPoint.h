#pragma once
// A jump of the spawned enemy to the item's point, fixed in the world
// (NavPoint).

#include <cstdint>

#include "editor/EditorNavCommand.h"

class EditorNavPoint : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavPoint)

 public:
  // The editor skin "editor_icons:2".
  EditorNavPoint();

  // EditorNavCommand's, then "orientation".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavPoint set up at the item's
  // position in play coordinates, recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;

  float orientation = 0.0f;
};
