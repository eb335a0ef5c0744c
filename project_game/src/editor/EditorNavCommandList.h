#pragma once
// A level item that gives each enemy spawned from a placeholder its
// navigation: the navigator's orientation and loop modes, its start point at
// the placeholder, then up to ten command items, each asked for its in-game
// command of the spawn in slot order, and optionally a removal at the end.
// The list itself is never spawned.
//
// In the editor it draws an arrow to each listed command with its slot, and
// a loop mark when the commands repeat; Ctrl+L over a command item puts it
// into the list or takes it out.

#include <array>
#include <cstdint>

#include "editor/A99Object.h"
#include "object/TargetLink.h"

class EditorEnemy;
class EditorNavCommand;
class Enemy;
struct Event;

class EditorNavCommandList : public A99Object {
  QEL_DECLARE_CLASS(EditorNavCommandList)

 public:
  static constexpr int SLOTS = 10;
  static constexpr int32_t ORIENTATION_MODES = 8;
  static constexpr int32_t LOOP_MODES = 5;

  // The editor skin "editor_icons:6".
  EditorNavCommandList();
  // Releases the links, slot 9 first.
  ~EditorNavCommandList() override;

  void render() override;
  // Ctrl+L over a command item: toggleCommand, then a change event about
  // the list; handled. Every other event goes to EditorObject's.
  bool handleEvent(const Event& event) override;
  // EditorObject's, then "orientation", "loopMode", "bAddKillCommandAtEnd"
  // and "pCommand0" to "pCommand9".
  void addPropertiesTo(PropertyContainer& container) override;

  // The enemy's navigation for the spawn sequence, each step by its call:
  // the orientation and loop modes, the start point at the placeholder's
  // position in play coordinates, every listed command in slot order, and
  // with bAddKillCommandAtEnd in loop mode 0 a NavKill last. The first three
  // steps are made also for a list without commands.
  void buildNavigation(int32_t& sequence, EditorEnemy* placeholder, Enemy* enemy);

  // Ctrl+L's edit of the slots (EditorObject::toggleInSlots).
  void toggleCommand(EditorNavCommand* command);

  int32_t orientation = 0;
  int32_t loopMode = 0;
  bool bAddKillCommandAtEnd = false;
  // Command items (EditorNavCommand); a deleted item empties its slot.
  std::array<TargetLink, SLOTS> pCommand;
};
