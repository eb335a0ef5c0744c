#pragma once
// The level document of a scenery planet, as far as the game uses it: the four
// scenery layers it hands over, the camera rail, the camera that follows the
// rail, the triggers that a seek re-arms, the collision circles, the paths,
// the other items and the terrain strips (see SceneryLevel), and the editor
// screen while the level is being edited.

#include <array>
#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "editor/EditorCameraRailNode.h"
#include "world/SceneryLevel.h"

class Context;
class ContextEditor;
class EditorObject;

class EditorLevel : public SceneryLevel {
 public:
  enum Layer : int32_t { LAYER_REARPARALLAX, LAYER_REAR, LAYER_FRONT, LAYER_FRONTPARALLAX };

  // Makes the four layers and the lists as children: terrain, triggers,
  // collision circles, rail, paths and the other items.
  EditorLevel();

  // Numbers the rail after loading: each node's index, its wave (a counter
  // from -1 that each type-2 node raises by one), the straight length to the
  // next node and the rail distance before it.
  void netPostReplicate() override;

  // Appends a node to the rail list (numbered by the next netPostReplicate).
  EditorCameraRailNode* addCameraRailNode(EditorCameraRailNode* node);
  EditorCameraRailNode* findCameraRailNodeForWave(int32_t wave) const override;
  EditorCameraRailNode* getCameraRailNode(int32_t index) const override;
  int32_t getCameraRailNodeCount() const { return int32_t(railNodes.size()); }

  // The rail point at a rail distance, from the node positions: before the
  // start the first node, beyond the end the last. Fatal ("Should not be
  // here.") on an empty rail, or when the walk ends on a skipped node.
  V3 getCameraRailPosition(float distance) const;

  void setCamera(float x, float y, float z) override;
  V3 getCameraPosition() const override { return cameraPosition; }
  void resetTriggers() override;

  int32_t getLoadedPlanet() const override { return loadedPlanet; }
  void setLoadedPlanet(int32_t planet) override { loadedPlanet = planet; }
  QelBase* takeLayer(int32_t layer) override;
  QelBase* findItemByUID(int32_t uid) const override;
  bool hasTerrain() const override { return terrainList != nullptr; }
  bool isInTerrain(V3 point) const override;
  bool bounceOffTerrain(V3 point, V3& velocity) override;

  // The first child of the container that is an item with that UID, or none.
  static EditorObject* findEditorObjectByUID(const QelBase* container, int32_t uid);

  // The editor screen while the level is edited (a child then), else none.
  ContextEditor* editor = nullptr;
  std::array<QelBase*, LAYER_COUNT> layers{};
  // The triggers (EditorTrigger), collision circles and paths
  // (EditorBezierPath and the classes derived from it).
  QelBase* triggerList = nullptr;
  QelBase* collisionList = nullptr;
  QelBase* cameraRailNodeList = nullptr;
  QelBase* bezierList = nullptr;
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
  V3 convertPoint(const Context* playfield, V3 p) const override;
  // The other way: a point of the document in the play field's coordinates.
  V3 convertToPlayfield(const Context* playfield, V3 p) const;

 private:
  // The rail in list order, as numbered last.
  std::vector<EditorCameraRailNode*> railNodes;
};
