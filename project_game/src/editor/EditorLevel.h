#pragma once
// The level document of a scenery planet, as far as the game controller uses
// it: the four scenery layers it hands over, the camera rail, the camera that
// follows the rail, and the triggers that a seek re-arms.

#include <array>
#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "object/QelBase.h"

class Context;
class EditorCameraRailNode;
class EditorObject;

class EditorLevel : public QelBase {
 public:
  enum Layer : int32_t { LAYER_REARPARALLAX, LAYER_REAR, LAYER_FRONT, LAYER_FRONTPARALLAX, LAYER_COUNT };

  // Makes the four layers, the rail list and the list of other items as children.
  EditorLevel();

  // Numbers the rail after loading: each node's index, its wave (a counter
  // from -1 that each type-2 node raises by one), the straight length to the
  // next node and the rail distance before it.
  void netPostReplicate() override;

  // Appends a node to the rail list (numbered by the next netPostReplicate).
  EditorCameraRailNode* addCameraRailNode(EditorCameraRailNode* node);
  // The first node of that wave; else the last node; none on an empty rail.
  EditorCameraRailNode* findCameraRailNodeForWave(int32_t wave) const;
  // The node at that index in rail order, or none.
  EditorCameraRailNode* getCameraRailNode(int32_t index) const;
  int32_t getCameraRailNodeCount() const { return int32_t(railNodes.size()); }

  // Places the document's camera on the rail point (x, y) at depth z.
  void setCamera(float x, float y, float z);
  // Every trigger armed again.
  void resetTriggers();

  // The first child of the container that is an item with that UID, or none.
  static EditorObject* findEditorObjectByUID(const QelBase* container, int32_t uid);

  std::array<QelBase*, LAYER_COUNT> layers{};
  QelBase* cameraRailNodeList = nullptr;
  // The items that belong in no other list (such as the formation grids).
  QelBase* miscList = nullptr;
  // The planet the document was loaded for; -1 before.
  int32_t loadedPlanet = -1;
  V3 cameraPosition;
  int32_t triggerResets = 0;
  // The terrain strips (EditorTerrain) that solid objects meet.
  QelBase* terrainList = nullptr;

  // A point of the play field's screen in the document's coordinates: the
  // document's camera keeps the play camera's depth on the rail point, so
  // the two differ by the cameras' offset.
  V3 convertPoint(const Context* playfield, V3 p) const;

 private:
  // The rail in list order, as numbered last.
  std::vector<EditorCameraRailNode*> railNodes;
};
