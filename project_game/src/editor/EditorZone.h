#pragma once
// A safe or danger zone of a level document: a circle that, when a trigger
// spawns it, shows a warning strip of its radius on the displaying side. It
// spawns no object of its own. In the editor it draws its circle, and
// holding T drags the rim to the mouse.

#include "editor/A99Object.h"

struct Event;

class EditorZone : public A99Object {
  QEL_DECLARE_CLASS(EditorZone)

 public:
  // The circle: green for a safe zone, orange for a danger zone.
  void render() override;
  bool onEvent(const Event& event) override;
  // On a side that displays (any role but the server's): a warning strip at
  // the zone's point of the play field, x and y cut to whole numbers, in the
  // game controller's underlay. Always none.
  QelBase* spawnInGameObject(int32_t& sequence) override;

  // EditorObject's, then "zoneRadius" and "bIsSafeZone".
  void addPropertiesTo(PropertyContainer& container) override;

  float zoneRadius = 0.0f;
  bool bIsSafeZone = false;
};
