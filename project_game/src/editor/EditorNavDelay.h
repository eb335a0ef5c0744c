#pragma once
// A wait of the spawned enemy at its pose (NavDelay); in the editor it shows
// its delay beside its icon.

#include <cstdint>

#include "base/UString.h"
#include "editor/EditorNavCommand.h"

class EditorNavDelay : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavDelay)

 public:
  // The editor skin "editor_icons:15".
  EditorNavDelay();

  // EditorNavCommand's, then while the level is edited the label at the
  // item's position + (10, 10, 0).
  void render() override;
  // "%.3lf sec" of the delay.
  UString label() const;
  // EditorNavCommand's, then "delay".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavDelay set up, recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;

  double delay = 1.0;
};
