#pragma once
// A circular obstacle of a level document, kept in its collisionList: the
// level wave gives it an in-game follower while it is in view, linked here
// until the follower dies. In the editor it draws its rim, and holding T
// drags the rim to the mouse.

#include "editor/A99Object.h"
#include "object/TargetLink.h"

struct Event;

class EditorCollisionCircle : public A99Object {
  QEL_DECLARE_CLASS(EditorCollisionCircle)

 public:
  // The editor skin "editor_icons:19".
  EditorCollisionCircle();
  ~EditorCollisionCircle() override;

  // EditorObject's, then "circleRadius".
  void addPropertiesTo(PropertyContainer& container) override;
  // The rim: red without a follower, yellow with one.
  void render() override;
  // T held without modifiers drags the rim; the rest is EditorObject's.
  bool handleEvent(const Event& event) override;
  // While the editor is active the home list is the level's collisionList.
  void netPostReplicate() override;

  // The radius handler of the round items: a key event while T is held
  // without modifiers sets the radius to the distance from the item to the
  // mouse point of its screen; true when it did.
  static bool dragRadius(EditorObject& item, const Event& event, float& radius);

  float circleRadius = 50.0f;
  TargetLink follower;
};
