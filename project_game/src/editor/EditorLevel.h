#pragma once
// The level document of a scenery planet: the root of the planet's tree of
// editor items. Its four scenery layers go to the game controller's scenery
// screens when the level is loaded; the six lists stay here as the planet's
// model: the terrain strips, the triggers (sorted by their rail distance),
// the collision circles, the camera rail, the paths and every other item.
// The document is a screen whose camera follows the rail; each layer's
// camera follows it scaled by the layer's parallax factors. While the level
// is being edited it holds its editor screen.
//
// Stored: QelBase's properties, then "editor", "layers[LAYER_REARPARALLAX]"
// to "layers[LAYER_FRONTPARALLAX]", "terrainList", "triggerList",
// "collisionList", "cameraRailNodeList", "bezierList", "miscList" and the
// button "createDefaultObjects".

#include <array>
#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "editor/EditorCameraRailNode.h"
#include "object/TargetLink.h"
#include "world/SceneryLevel.h"

class ContextEditor;
class EditorObject;
class EditorTrigger;
class ParallaxLayer;

class EditorLevel : public SceneryLevel {
  QEL_DECLARE_CLASS(EditorLevel)

 public:
  enum Layer : int32_t { LAYER_REARPARALLAX, LAYER_REAR, LAYER_FRONT, LAYER_FRONTPARALLAX };

  // Makes the four layers and the six lists as local_construct does, without
  // the editor screen, so that a document made in code has its lists; a
  // document read from a file drops them first.
  EditorLevel();
  ~EditorLevel() override;

  void addPropertiesTo(PropertyContainer& container) override;
  // Reading a whole document: the lists made at construction go first, so
  // that the document holds exactly what the file holds.
  void netSerialize(Packet& packet) override;
  // After loading: the triggers sorted by rail distance (a stable bubble
  // sort), then the rail numbered in list order, dead and hidden nodes
  // skipped: each node's index, its wave (a counter from -1 that each type-2
  // node raises), the length to its next sibling and its rail distance.
  void netPostReplicate() override;

  // A new document for the editor: the terrain list, the four layers (the
  // rear parallax at 0.5, the front parallax at 2.0), the rail, the other
  // items, the circles, the triggers and the paths, and last the editor.
  virtual void local_construct();
  // Fills a new document with its starting scene.
  virtual void local_createDefaultObjects();

  // Appends a node to the rail list (numbered by the next netPostReplicate).
  EditorCameraRailNode* addCameraRailNode(EditorCameraRailNode* node);
  // The first live, shown node of that wave; else the list's last child;
  // none for an empty list.
  EditorCameraRailNode* findCameraRailNodeForWave(int32_t wave) const override;
  EditorCameraRailNode* getCameraRailNode(int32_t index) const override;
  int32_t getCameraRailNodeCount() const { return int32_t(railNodes.size()); }

  // The rail point at a rail distance, from the node positions: before the
  // start the first node, beyond the end the last. Fatal ("Should not be
  // here.") on an empty rail, or when the walk ends on a skipped node.
  V3 getCameraRailPosition(float distance) const;
  // The rail distance of the rail point nearest to the point, measured
  // across each segment in the x-y plane (z plays no part); 0 for a rail of
  // fewer than two nodes.
  float findNearestRailDistance(float x, float y, float z) const;

  // The document's camera on (x, y) at depth z, each layer's camera on
  // (x, y) scaled by its parallax factors, turned as the play field is. While
  // the level is edited with left Shift held the targets stay and the layers
  // take the unscaled point.
  void setCamera(float x, float y, float z) override;
  V3 getCameraPosition() const override { return cameraPosition; }
  // Every trigger armed again.
  void resetTriggers() override;

  int32_t getLoadedPlanet() const override { return loadedPlanet; }
  void setLoadedPlanet(int32_t planet) override { loadedPlanet = planet; }
  // The layer leaves the document's children; the document still follows it
  // (its camera, its scenery) until it dies.
  QelBase* takeLayer(int32_t layer) override;
  QelBase* findItemByUID(int32_t uid) const override;
  QelBase* findSceneryItemByUID(int32_t uid) const override;
  bool hasTerrain() const override { return terrainList != nullptr; }
  bool isInTerrain(V3 point) const override;
  bool bounceOffTerrain(V3 point, V3& velocity) override;
  bool terrainNormalAt(V3 point, V3& normal) override;

  // The first child of the container that is an item with that UID, or none.
  static EditorObject* findEditorObjectByUID(const QelBase* container, int32_t uid);
  // The trigger with that UID; fatal ("Cannot find editor UID %d") without.
  EditorTrigger* findTriggerPointByUID(int32_t uid) const;
  // The scenery item of the four layers with that UID; fatal without.
  EditorObject* findSceneryByUID(int32_t uid) const;
  // Writing: the item's UID (fatal for none or an item without one).
  // Reading: the first item with the UID read in the layers, then the
  // terrain, trigger, circle, rail, path and misc lists; an unknown UID is
  // logged and reads none.
  void zk3SerializeEditorObject2(Packet& packet, QelBase*& item) override;

  // The layer, while it lives (taken or not), else none.
  ParallaxLayer* getLayer(int32_t layer) const;

  // The editor screen while the level is edited (a child then), else none.
  ContextEditor* editor = nullptr;
  std::array<ParallaxLayer*, LAYER_COUNT> layers{};
  // The terrain strips (EditorTerrain) that solid objects meet.
  QelBase* terrainList = nullptr;
  // The triggers (EditorTrigger), collision circles, rail nodes and paths
  // (EditorBezierPath and the classes derived from it).
  QelBase* triggerList = nullptr;
  QelBase* collisionList = nullptr;
  QelBase* cameraRailNodeList = nullptr;
  QelBase* bezierList = nullptr;
  // The items that belong in no other list (such as the formation grids).
  QelBase* miscList = nullptr;
  // The planet the document was loaded for; -1 before. Not stored.
  int32_t loadedPlanet = -1;
  V3 cameraPosition;
  int32_t triggerResets = 0;

  // A point of the play field's screen in the document's coordinates: the
  // document's camera keeps the play camera's depth on the rail point, so
  // the two differ by the cameras' offset.
  V3 convertPoint(const Context* playfield, V3 p) const override;
  // The other way: a point of the document in the play field's coordinates.
  V3 convertToPlayfield(const Context* playfield, V3 p) const;

 private:
  // The layers and lists in local_construct's order, as children.
  void buildLists();
  // Every child released and every list pointer cleared.
  void dropLists();
  // The links follow the layers now held.
  void followLayers();

  // The rail in list order, as numbered last.
  std::vector<EditorCameraRailNode*> railNodes;
  // The layers, followed after the controller took them.
  std::array<TargetLink, LAYER_COUNT> layerLinks;
};
