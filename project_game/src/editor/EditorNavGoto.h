#pragma once
// The base of the items that carry the spawned enemy along a route: the
// speed (time-based, or in units per second), and the easing curve of the
// progress. It makes no command of its own: spawning it is the base's fatal
// error.

#include <cstdint>

#include "editor/EditorNavCommand.h"

class EditorNavGoto : public EditorNavCommand {
  QEL_DECLARE_CLASS(EditorNavGoto)

 public:
  // The editor skin "editor_icons:0".
  EditorNavGoto();

  // EditorNavCommand's, then "speed", "bTimeBased" and "curveEasing".
  void addPropertiesTo(PropertyContainer& container) override;

  float speed = 1.0f;
  bool bTimeBased = true;
  int32_t curveEasing = 1;
};
