#pragma once
// What the game rules and the game objects need of the level document of a
// scenery planet, which the level documents build: the four scenery layers
// it hands over, the camera rail and the document's camera that follows it,
// the triggers that a seek re-arms, the items that in-game objects were
// spawned from, and the terrain that pick-ups bounce off and ships crash into.
// The game controller owns the document of the planet it plays.

#include <cstdint>

#include "base/V3.h"
#include "engine/Context.h"

class Packet;
struct CameraRailNode;

// The document is a screen: its camera is the level camera.
class SceneryLevel : public Context {
 public:
  // The scenery layers: rear parallax, rear, front, front parallax.
  static constexpr int32_t LAYER_COUNT = 4;

  // The planet the document was loaded for; -1 before.
  virtual int32_t getLoadedPlanet() const = 0;
  virtual void setLoadedPlanet(int32_t planet) = 0;
  // The layer's container, taken out of the document for the caller; none
  // once taken.
  virtual QelBase* takeLayer(int32_t layer) = 0;

  // The node at that index in rail order, or none.
  virtual const CameraRailNode* getCameraRailNode(int32_t index) const = 0;
  // The first node of that wave; else the last node; none on an empty rail.
  virtual const CameraRailNode* findCameraRailNodeForWave(int32_t wave) const = 0;
  // Places the document's camera on the rail point (x, y) at depth z.
  virtual void setCamera(float x, float y, float z) = 0;
  virtual V3 getCameraPosition() const = 0;
  // Every trigger armed again.
  virtual void resetTriggers() = 0;

  // A reference to an item of the document in an in-game object's state:
  // its editorObjectUID as a signed varint. Writing an item without an
  // identity is fatal; an identity read that the document lacks reads none.
  virtual void zk3SerializeEditorObject2(Packet& packet, QelBase*& item) = 0;

  // Of the items that belong in no other list (such as the formation grids),
  // the first with that UID, or none.
  virtual QelBase* findItemByUID(int32_t uid) const = 0;
  // Of the scenery items of the four layers, the first with that UID, or
  // none (a UID from a peer may name none).
  virtual QelBase* findSceneryItemByUID(int32_t uid) const = 0;

  // Whether the document has a list of terrain strips.
  virtual bool hasTerrain() const = 0;
  // A point of the play field's screen in the document's coordinates.
  virtual V3 convertPoint(const Context* playfield, V3 p) const = 0;
  // Whether a strip that is used for collisions holds the point (document
  // coordinates).
  virtual bool isInTerrain(V3 point) const = 0;
  // The first strip used for collisions that the point, moving at the
  // velocity, bounces off turns the velocity back; false when none does.
  virtual bool bounceOffTerrain(V3 point, V3& velocity) = 0;
  // Of the strips used for collisions, the first that holds the point
  // (document coordinates): true with the normal of its upper profile at the
  // point's column, in the strip's own frame. False when none holds it.
  virtual bool terrainNormalAt(V3 point, V3& normal) = 0;
};
