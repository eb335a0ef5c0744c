#pragma once
// A turn of the spawned enemy held on the screen (NavOrientation).

#include <cstdint>

#include "editor/EditorNavCommand.h"

class EditorNavOrientation : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavOrientation)

 public:
  // The editor skin "editor_icons:20".
  EditorNavOrientation();

  // EditorNavCommand's, then "orientation".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavOrientation set up, recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;

  float orientation = 0.0f;
};
