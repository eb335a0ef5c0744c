#pragma once
// A node of a level document's camera rail, as an item of the document: the
// rail's values (see CameraRailNode) that the game rules follow, stored as
// its properties, at the item's own position. The level numbers its nodes
// after loading. In the editor (or under debug bit 0x100) it draws the view
// that the camera has at the node and the band it sweeps to the next node.

#include "editor/A99Object.h"
#include "world/CameraRailNode.h"

class EditorCameraRailNode : public A99Object, public CameraRailNode {
  QEL_DECLARE_CLASS(EditorCameraRailNode)

 public:
  // The debug bit that shows the rail and the paths in play.
  static constexpr int DEBUG_BIT = 0x100;

  // The editor skin "editor_icons:3".
  EditorCameraRailNode();

  using A99Object::position;

  // The view, the wave marker and the arrow to the next node.
  void render() override;
  // While the editor is active the home list is the level's rail list.
  void netPostReplicate() override;
  // EditorObject's, then "nodeType" (an enumeration of 3), "cameraSpeed",
  // "cameraAcceleration", "cameraZoomFactor", "cameraZoomTimeFactor" and
  // "directionOfTravel".
  void addPropertiesTo(PropertyContainer& container) override;

 private:
  // The next live, shown node of the rail list, or none.
  EditorCameraRailNode* nextNode() const;
};
