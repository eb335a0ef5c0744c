#pragma once
// The base of the level items that stand for one in-game navigation command
// of a spawned enemy. A subclass makes its command in
// spawnInGameNavCommandPartial; the base adds what every command shares: a
// target (the object that an attached placeholder spawned under the same
// sequence), a duration and an influence ramp. Command lists
// (EditorNavCommandList) ask their items for a command once per spawned
// enemy; an item keeps no container of its own.

#include <cstdint>

#include "editor/A99Object.h"
#include "nav/NavCommand.h"
#include "object/TargetLink.h"

class EditorNavCommand : public A99Object {
  QEL_DECLARE_CLASS(EditorNavCommand)

 public:
  // The easing curves of the influence ramp and the movement items.
  static constexpr int32_t EASING_CURVES = 18;

  EditorNavCommand();
  ~EditorNavCommand() override;

  // EditorObject's; while the editor is active a fading line to the
  // attached placeholder.
  void render() override;
  // EditorObject's, then "pAttachedFormation", "duration",
  // "influenceInterpolation" and "influenceRate".
  void addPropertiesTo(PropertyContainer& container) override;

  // The subclass's command, then its target when a placeholder is attached,
  // its duration when 0 or more and its influence when the curve is not 0,
  // each by its call. An attached placeholder whose entry for the sequence
  // is empty (its object died) gives no target, logged; one with too few
  // entries is fatal.
  NavCommand* spawnInGameObject(int32_t& sequence) override;
  // The in-game command of one spawn, recorded under the sequence. Fatal in
  // the base: "Cannot create abstract in-game object.".
  virtual NavCommand* spawnInGameNavCommandPartial(int32_t& sequence);

  // An EditorEnemy (or a class derived from it).
  TargetLink pAttachedFormation;
  double duration = -1.0;
  int32_t influenceInterpolation = 0;
  float influenceRate = 1.0f;
};
