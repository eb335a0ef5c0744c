#pragma once
// A jump of the spawned enemy to the item's point, held on the scrolling
// screen (NavScreenPoint).

#include <cstdint>

#include "editor/EditorNavCommand.h"

class EditorNavScreenPoint : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavScreenPoint)

 public:
  // The editor skin "editor_icons:2".
  EditorNavScreenPoint();

  // EditorNavCommand's, then "orientation".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavScreenPoint set up at the item's
  // position in play coordinates, recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;

  float orientation = 0.0f;
};
