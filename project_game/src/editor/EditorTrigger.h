#pragma once
// A trigger of a level document's timeline, kept in its triggerList: the rail
// distance at which the level wave fires it and its ten links to the items
// that spawn when it fires, in slot order. It fires at most once per arming
// (reading the level, or a rail seek's resetTriggers).
//
// In the editor: A sets the distance to the rail point nearest the mouse,
// Ctrl+L links or unlinks the item under the mouse, moving the trigger sets
// the distance where it is dropped; it draws the line to its rail point, the
// screen it fires at (selected, or always with bAlwaysShowRedArea) and an
// arrow to each linked item. Outside the editor it marks its rail point.

#include <array>
#include <cstdint>

#include "editor/A99Object.h"
#include "object/TargetLink.h"

struct Event;

class EditorTrigger : public A99Object {
  QEL_DECLARE_CLASS(EditorTrigger)

 public:
  static constexpr int SLOTS = 10;

  // The editor skin "editor_icons:1".
  EditorTrigger();
  // Releases the links, slot 9 first.
  ~EditorTrigger() override;

  void render() override;
  bool onEvent(const Event& event) override;
  // While the editor is active the home list is the level's triggerList.
  void netPostReplicate() override;
  // The move, then the rail distance nearest to the new position.
  void moveBy(float dx, float dy, float dz) override;
  // EditorObject's, then "railActivationLength", "pSpawned0" to "pSpawned9"
  // and "bAlwaysShowRedArea".
  void addPropertiesTo(PropertyContainer& container) override;

  // Fires on this side: fired, then every linked item spawns in slot order,
  // each object that comes back put into its item's container on every side.
  virtual void runtime_trigger();

  // Ctrl+L's edit: an item in a slot leaves it and the later slots move up
  // (slot 9 empties); another goes into the first empty slot, or replaces
  // slot 9's when all are taken.
  void toggleLink(A99Object* item);

  float railActivationLength = 0.0f;
  bool fired = false;
  bool bAlwaysShowRedArea = false;
  // The items that spawn when the trigger fires; an item that is deleted
  // empties its slot.
  std::array<TargetLink, SLOTS> pSpawned;

 private:
  // The editor's drawings: the rail line, the area, the links.
  void renderEditing(EditorLevel& level, bool bSelected);
};
