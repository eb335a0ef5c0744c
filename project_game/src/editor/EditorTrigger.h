#pragma once
// A trigger of a level document's timeline, as far as firing it goes so
// far: its ten links to the items that spawn when it fires, in slot order,
// and whether it has fired. The rail distance, the firing rule and the
// editing come with the level's trigger handling.

#include <array>

#include "editor/A99Object.h"
#include "object/TargetLink.h"

class EditorTrigger : public A99Object {
  QEL_DECLARE_CLASS(EditorTrigger)

 public:
  static constexpr int SLOTS = 10;

  // The editor skin "editor_icons:1".
  EditorTrigger();
  // Releases the links, slot 9 first.
  ~EditorTrigger() override;

  // Fires on this side: every linked item spawns in slot order, each object
  // that comes back put into its item's container on every side.
  virtual void runtime_trigger();

  bool fired = false;
  // The items that spawn when the trigger fires; an item that is deleted
  // empties its slot.
  std::array<TargetLink, SLOTS> pSpawned;
};
