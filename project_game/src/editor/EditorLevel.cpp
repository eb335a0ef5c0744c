/*
 * Holds a level document as child lists of terrain, four layers, camera rail nodes, triggers,
 * collisions, paths and other items. Construction and reading both replace the lists as a whole;
 * netPostReplicate then derives what the queries rely on: trigger order, node indices, wave
 * numbers and rail distances. Layers are reached through layerLinks, which followLayers must renew
 * whenever the layer pointers change. The remaining methods look items up by UID, map distances to
 * rail points and back, move the layer cameras, and put terrain and coordinate questions to the
 * lists.
 */
#include "editor/EditorLevel.h"
#include "rpc/EditorLevelRPCTable.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "editor/ContextEditor.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorObject.h"
#include "editor/EditorTerrain.h"
#include "editor/EditorTrigger.h"
#include "editor/A99Object.h"
#include "editor/SceneryTerrainDeco.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "base/LogicalScreen.h"
#include "fx/EffectRules.h"
#include "object/EngineHooks.h"
#include "editor/ParallaxLayer.h"
#include "engine/ContextBlender.h"
#include "gfx/Camera.h"
#include "input/QelInput.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorLevel, Context, QEL_FACTORY(EditorLevel));

namespace editor_level {

// The left Shift key (DirectInput code).
constexpr int kKeyLeftShift = 0x2A;

constexpr const char16_t* kLayerNames[SceneryLevel::LAYER_COUNT] = {
    u"layers[LAYER_REARPARALLAX]", u"layers[LAYER_REAR]", u"layers[LAYER_FRONT]", u"layers[LAYER_FRONTPARALLAX]"};

// The play camera's x and y, the origin without a camera.
V3 playEye(const Context* playfield) {
  // Without a playfield or a camera the origin stands in, so the conversions still give a result.
  const Camera* camera = playfield ? playfield->camera : nullptr;
  return camera ? V3(camera->eye.x, camera->eye.y, 0.0f) : V3();
}

EditorCameraRailNode* railNodeOf(BasicLink* link) {
  return link ? dynamic_cast<EditorCameraRailNode*>(static_cast<QelBase*>(link)) : nullptr;
}

// A rail segment from a node to its next sibling: its length and direction
// (the zero vector for a segment of length 0).
struct RailSegment {
  float length;
  V3 direction;
};

RailSegment segmentOf(const EditorCameraRailNode& a, const EditorCameraRailNode& b) {
  const V3 v = b.position - a.position;
  // A length of 0 is tested before the division, so two nodes in one place give a zero direction
  // instead of infinities.
  const float length = v.length();
  return {length, length > 0.0f ? v * (1.0f / length) : V3()};
}

float railActivationOf(BasicLink* link) {
  // A child that is no trigger counts as distance 0 and so sorts among the earliest.
  auto* trigger = dynamic_cast<EditorTrigger*>(static_cast<QelBase*>(link));
  return trigger ? trigger->railActivationLength : 0.0f;
}

// The stable bubble sort of the trigger list by rail distance: a trigger
// greater than its successor moves behind it and the walk goes on with it,
// passes repeat until one moves nothing.
void sortTriggers(QelBase& list) {
  if (!list.pFirstChild || !list.pFirstChild->pNext) return;
  for (bool bMoved = true; bMoved;) {
    bMoved = false;
    BasicLink* current = list.pFirstChild;
    while (current && current->pNext) {
      BasicLink* next = current->pNext;
      // The strict comparison keeps triggers of equal distance in their order and lets the passes
      // end. Distances 5, 3, 4 become 3, 5, 4 and then 3, 4, 5 in one pass, since current stays on
      // the moved trigger; a second pass moves nothing and stops.
      if (railActivationOf(current) > railActivationOf(next)) {
        // The successor was read beforehand, because the removal unlinks current from its
        // neighbours; next then marks the place to insert behind.
        list.removeChild(static_cast<QelBase*>(current));
        list.insertChildAfter(current, next);
        bMoved = true;
      } else {
        current = next;
      }
    }
  }
}

// The three decorations of a new document's seabed.
struct DefaultDecoration {
  bool bAnimated;
  const char16_t* skin;
  int32_t segmentsX;
  int32_t flags;
};
constexpr DefaultDecoration kDefaultDecorations[] = {
    {true, u"seaweed:0", 64, 28}, {false, u"underwaterRockTrims:0", 64, 28}, {false, u"underwaterRock:0", 64, 2181}};

// A skin of the running engine by name; none outside an engine.
Skin* sceneSkin(const char16_t* name) { return EngineHooks::findResource ? EffectRules::findSkin(name) : nullptr; }

// An item as a document's reading leaves it, before it joins its list.
template <class T>
T* postReplicated(T* item) {
  // Both calls run while the item is still outside its list, early one first.
  item->netPostReplicate();
  item->netPostReplicateLate();
  return item;
}

}  // namespace editor_level

EditorLevel::EditorLevel() {
  // The layer links act for no owner; they only follow the layers.
  for (TargetLink& link : layerLinks) link.pOwner = nullptr;
  buildLists();
}

EditorLevel::~EditorLevel() {
  // Unlinks from the layers before the base class is destroyed.
  for (TargetLink& link : layerLinks) link.set(nullptr);
}

// Expects no lists to exist: it overwrites the pointers without releasing anything, so a rebuild
// must call dropLists first.
void EditorLevel::buildLists() {
  terrainList = addChild(new QelBase());
  for (ParallaxLayer*& layer : layers) layer = static_cast<ParallaxLayer*>(addChild(new ParallaxLayer()));
  // The scalings multiply the camera's x and y in setCamera: with the camera at x = 100 the rear
  // parallax layer is seen from 50 and the front one from 200, so they seem farther and nearer.
  // The two middle layers get no scaling here.
  layers[LAYER_REARPARALLAX]->parallaxScaling = V3(0.5f, 0.5f, 1.0f);
  layers[LAYER_FRONTPARALLAX]->parallaxScaling = V3(2.0f, 2.0f, 1.0f);
  cameraRailNodeList = addChild(new QelBase());
  miscList = addChild(new QelBase());
  collisionList = addChild(new QelBase());
  triggerList = addChild(new QelBase());
  bezierList = addChild(new QelBase());
  followLayers();
}

// Releasing the children leaves the plain pointers to them dangling, so each is cleared straight
// after, along with railNodes, whose entries are plain pointers too. followLayers runs last and
// copies the now null layers into the links.
void EditorLevel::dropLists() {
  releaseChildren();
  editor = nullptr;
  layers = {};
  terrainList = triggerList = collisionList = cameraRailNodeList = bezierList = miscList = nullptr;
  railNodes.clear();
  followLayers();
}

void EditorLevel::followLayers() {
  for (size_t i = 0; i < layers.size(); ++i) layerLinks[i].set(layers[i]);
}

ParallaxLayer* EditorLevel::getLayer(int32_t layer) const {
  // An index out of range gives null, just as an empty link does, so callers need one check for
  // both.
  if (layer < 0 || layer >= LAYER_COUNT) return nullptr;
  return static_cast<ParallaxLayer*>(layerLinks[size_t(layer)].get());
}

void EditorLevel::local_construct() {
  dropLists();
  buildLists();
  // dropLists cleared the old editor pointer; the constructor alone makes no editor.
  editor = static_cast<ContextEditor*>(addChild(new ContextEditor()));
}

// Needs the lists from buildLists, as it adds to them without a check. The terrain must come
// before the decorations, which are constructed along it.
void EditorLevel::local_createDefaultObjects() {
  using namespace editor_level;
  // 1. The terrain's default strip.
  auto* terrain = new EditorTerrain();
  terrain->local_construct();
  postReplicated(terrain);
  terrainList->addChild(terrain);
  // 2. A seabed along it, in front.
  for (const DefaultDecoration& d : kDefaultDecorations) {
    SceneryTerrainDeco* deco = d.bAnimated ? new SceneryTerrainDecoAnimated() : new SceneryTerrainDeco();
    deco->local_construct(terrain, sceneSkin(d.skin), d.segmentsX, d.flags);
    postReplicated(deco);
    layers[LAYER_FRONT]->addChild(deco);
  }
  // 3. A rail of three nodes a screen apart, the last two starting waves.
  const int32_t w = kLogicalScreenWidth, h = kLogicalScreenHeight;
  for (int32_t i = 0; i < 3; ++i) {
    auto* node = postReplicated(new EditorCameraRailNode());
    // The nodes stand at -w/2, w/2 and 3w/2, each half a screen height down; a width of 1000 would
    // give -500, 500 and 1500. After netPostReplicate of the level their waves are -1, 0 and 1.
    node->position = V3(float(w * i - w / 2), float(h / 2), 0.0f);
    node->nodeType = i == 0 ? EditorCameraRailNode::NODE_PASS : EditorCameraRailNode::NODE_WAVE_START;
    // The position and type were set after the node's post-replication, so the node is refreshed
    // once more.
    node->refresh();
    (node->homeList ? node->homeList : cameraRailNodeList)->addChild(node);
  }
  // 4. The logo plate.
  auto* logo = postReplicated(new A99Object());
  logo->setSkin(sceneSkin(u"kolvenorstudios:0"));
  logo->refresh();
  layers[LAYER_FRONT]->addChild(logo);
}

// The lists are exposed by the address of their pointers, so reading can set the pointers
// themselves; that is why netPostReplicate has to renew the layer links.
void EditorLevel::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  container.add(new PropertyPointer(u"editor", 0, &editor));
  for (size_t i = 0; i < layers.size(); ++i)
    container.add(new PropertyPointer(UString(editor_level::kLayerNames[i]), 0, &layers[i]));
  container.add(new PropertyPointer(u"terrainList", 0, &terrainList));
  container.add(new PropertyPointer(u"triggerList", 0, &triggerList));
  container.add(new PropertyPointer(u"collisionList", 0, &collisionList));
  container.add(new PropertyPointer(u"cameraRailNodeList", 0, &cameraRailNodeList));
  container.add(new PropertyPointer(u"bezierList", 0, &bezierList));
  container.add(new PropertyPointer(u"miscList", 0, &miscList));
  container.add(new PropertyRPC<RPC_EditorLevel_createDefaultObjects>(u"createDefaultObjects", 0, this));
}

void EditorLevel::netSerialize(Packet& packet) {
  // The existing lists go first, so that the lists read from the packet replace them. Writing
  // leaves the document as it is.
  if (!packet.isWriting()) dropLists();
  SceneryLevel::netSerialize(packet);
}

// Looks at the direct children only and skips those that are no EditorObject. A null container
// gives null, and of several items with one UID the first wins.
EditorObject* EditorLevel::findEditorObjectByUID(const QelBase* container, int32_t uid) {
  if (!container) return nullptr;
  for (BasicLink* link = container->pFirstChild; link; link = link->pNext)
    if (auto* item = dynamic_cast<EditorObject*>(static_cast<QelBase*>(link)); item && item->editorObjectUID == uid)
      return item;
  return nullptr;
}

EditorTrigger* EditorLevel::findTriggerPointByUID(int32_t uid) const {
  // The cast turns both a missing item and one of another type into null, and both are fatal:
  // callers may use the result unchecked.
  auto* trigger = dynamic_cast<EditorTrigger*>(findEditorObjectByUID(triggerList, uid));
  if (!trigger) QEL_FATAL(u"Cannot find editor UID %d", uid);
  return trigger;
}

// For UIDs that must exist. findSceneryItemByUID makes the same search but answers null when
// nothing matches.
EditorObject* EditorLevel::findSceneryByUID(int32_t uid) const {
  for (int32_t i = 0; i < LAYER_COUNT; ++i)
    if (EditorObject* item = findEditorObjectByUID(getLayer(i), uid)) return item;
  QEL_FATAL(u"Cannot find editor UID %d", uid);
}

// Only the UID travels, as a variable-length integer. The reading side looks it up in its own
// lists, so the referenced item must already be there.
void EditorLevel::zk3SerializeEditorObject2(Packet& packet, QelBase*& item) {
  if (packet.isWriting()) {
    auto* obj = dynamic_cast<EditorObject*>(item);
    // An item without a UID could not be found again by the reader, so writing one stops here.
    QEL_ASSERT(obj!=NULL);
    QEL_ASSERT(obj->editorObjectUID>=0);
    int32_t uid = obj->editorObjectUID;
    packet.doVarInt(&uid);
    return;
  }
  int32_t uid = -1;
  packet.doVarInt(&uid);
  item = nullptr;
  // The search follows this order, so should two lists hold the same UID, the item of the earlier
  // list is taken.
  const QelBase* lists[] = {getLayer(0),   getLayer(1),   getLayer(2),        getLayer(3),
                            terrainList,   triggerList,   collisionList,      cameraRailNodeList,
                            bezierList,    miscList};
  for (const QelBase* list : lists)
    if (EditorObject* found = findEditorObjectByUID(list, uid)) {
      item = found;
      return;
    }
  // The UID comes from a peer: a reference this document cannot meet reads none.
  QEL_LOG(u"Warning: editor UID %d is not in this level; the reference reads none.", uid);
}

void EditorLevel::netPostReplicate() {
  SceneryLevel::netPostReplicate();
  // Reading may have set new layer pointers; the links must follow before getLayer is used.
  followLayers();
  if (triggerList) editor_level::sortTriggers(*triggerList);
  railNodes.clear();
  if (!cameraRailNodeList) return;
  // Nodes at x = 0, 300 and 1000, the last two starting waves, get the waves -1, 0 and 1 and the
  // rail distances 0, 300 and 1000. A wave number of -1 thus marks the stretch before the first
  // wave.
  int32_t wave = -1;
  float distance = 0.0f;
  for (ChildIterator it(cameraRailNodeList); !it.bAtEnd; it.step()) {
    auto* node = dynamic_cast<EditorCameraRailNode*>(it.get<QelBase>());
    if (!node) continue;
    // The index is the node's place in railNodes, so children of other types take up no number.
    node->nodeIndex = int32_t(railNodes.size());
    if (node->nodeType == EditorCameraRailNode::NODE_WAVE_START) ++wave;
    node->waveIndex = wave;
    if (const EditorCameraRailNode* sibling = editor_level::railNodeOf(node->pNext))
      node->lengthToNext = (sibling->position - node->position).length();
    // Stored before the node's own length is added: the distance is that of the node itself, not
    // of its successor.
    node->railDistance = distance;
    distance += node->lengthToNext;
    railNodes.push_back(node);
  }
}

EditorCameraRailNode* EditorLevel::addCameraRailNode(EditorCameraRailNode* node) {
  cameraRailNodeList->addChild(node);
  return node;
}

// Several nodes can share a wave; the first one is returned. A wave beyond the last falls back to
// the list's last child, or null if that is no rail node. The wave numbers are those
// netPostReplicate assigned.
EditorCameraRailNode* EditorLevel::findCameraRailNodeForWave(int32_t wave) const {
  if (!cameraRailNodeList) return nullptr;
  for (ChildIterator it(cameraRailNodeList); !it.bAtEnd; it.step())
    if (auto* node = dynamic_cast<EditorCameraRailNode*>(it.get<QelBase>()); node && node->waveIndex == wave)
      return node;
  return editor_level::railNodeOf(cameraRailNodeList->pLastChild);
}

EditorCameraRailNode* EditorLevel::getCameraRailNode(int32_t index) const {
  return index >= 0 && index < int32_t(railNodes.size()) ? railNodes[size_t(index)] : nullptr;
}

// Walks the rail and uses up the distance segment by segment. With nodes at x = 0, 300 and 1000,
// distance 500 leaves 200 after the first segment and ends at x = 500. A negative distance gives
// the first node, one past the end the last. The list must hold at least one rail node, or the
// walk runs into the assertion below.
V3 EditorLevel::getCameraRailPosition(float distance) const {
  if (cameraRailNodeList)
    for (ChildIterator it(cameraRailNodeList); !it.bAtEnd; it.step()) {
      const auto* node = dynamic_cast<const EditorCameraRailNode*>(it.get<QelBase>());
      if (!node) continue;
      const EditorCameraRailNode* sibling = editor_level::railNodeOf(node->pNext);
      if (!sibling) return node->position;
      const editor_level::RailSegment s = editor_level::segmentOf(*node, *sibling);
      if (distance < 0.0f) return node->position;
      if (s.length >= distance) return node->position + s.direction * distance;
      distance -= s.length;
    }
  QEL_SHOULD_NOT_BE_HERE();
}

// Projects the point onto each segment and keeps the nearest. With nodes (0, 0), (300, 0), (300,
// 400) and the point (320, 100), the first segment offers its end, about 102 away; the second is
// 20 away at t = 100, so the result is 300 + 100 = 400. Fewer than two nodes, or a rail farther
// off than 999999, give 0.
float EditorLevel::findNearestRailDistance(float x, float y, float z) const {
  const V3 p(x, y, z);
  float best = 999999.0f, result = 0.0f, start = 0.0f;
  if (!cameraRailNodeList) return result;
  for (ChildIterator it(cameraRailNodeList); !it.bAtEnd; it.step()) {
    const auto* a = dynamic_cast<const EditorCameraRailNode*>(it.get<QelBase>());
    const EditorCameraRailNode* b = a ? editor_level::railNodeOf(a->pNext) : nullptr;
    if (!b) continue;
    const editor_level::RailSegment s = editor_level::segmentOf(*a, *b);
    const V3 d = p - a->position;
    const float t = d.x * s.direction.x + d.y * s.direction.y + d.z * s.direction.z;
    float distance = 0.0f, candidate = 0.0f;
    if (t < 0.0f) {
      distance = d.length();
      candidate = start;
    } else if (t > s.length) {
      distance = (p - b->position).length();
      candidate = start + s.length;
    } else {
      // The direction has length 1, so this cross product is the distance from the line; it counts
      // x and y alone, while the end points are measured in all three axes.
      distance = std::fabs(d.y * s.direction.x - d.x * s.direction.y);
      candidate = start + t;
    }
    // On a tie the later segment wins. At a node shared by two segments both offer the same rail
    // distance, so the choice makes no difference there.
    if (distance <= best) {
      best = distance;
      result = candidate;
    }
    start += s.length;
  }
  return result;
}

void EditorLevel::setCamera(float x, float y, float z) {
  // Kept apart from the camera's eye, because convertPoint and convertToPlayfield use it as the
  // level's offset.
  cameraPosition = V3(x, y, z);
  // While the level is edited, left Shift keeps every target: the layers line
  // up and are seen at an angle.
  const bool bKeepTargets = EditorObject::isEditorActive() && qelCore && qelCore->pQelInput &&
                            qelCore->pQelInput->isKeyDown(editor_level::kKeyLeftShift);
  camera->eye = V3(x, y, z);
  // The target moves along with the eye in x and y, which keeps the view straight; its z stays as
  // set.
  if (!bKeepTargets) camera->target = V3(x, y, camera->target.z);
  // The controller is asked for only while a replication role is current.
  const GameWorld* gc = ReplicationRole::current ? currentGameController() : nullptr;
  const Camera* play = gc && gc->contextPlayfield ? gc->contextPlayfield->camera : nullptr;
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    ParallaxLayer* layer = getLayer(i);
    if (!layer || !layer->camera) continue;
    Camera& c = *layer->camera;
    if (bKeepTargets) {
      // With targets kept, the parallax scaling is left out as well, so every layer is seen from
      // the same point.
      c.eye = V3(x, y, z);
    } else {
      const float lx = x * layer->parallaxScaling.x, ly = y * layer->parallaxScaling.y;
      c.eye = V3(lx, ly, z);
      c.target = V3(lx, ly, c.target.z);
    }
    // The layers take over the play camera's roll, so that scenery and play field tilt together.
    if (play) c.roll = play->roll;
  }
}

void EditorLevel::resetTriggers() {
  // Counted on each call, even when there is no trigger list.
  ++triggerResets;
  if (triggerList)
    for (ChildIterator it(triggerList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* trigger = dynamic_cast<EditorTrigger*>(it.get<QelBase>())) trigger->fired = false;
}

QelBase* EditorLevel::takeLayer(int32_t layer) {
  ParallaxLayer* taken = getLayer(layer);
  // The link still leads to a layer that was taken before, so the parent is compared: a second
  // call returns null. The caller receives the layer detached from the level.
  if (!taken || taken->getParent() != this) return nullptr;
  removeChild(taken);
  return taken;
}

QelBase* EditorLevel::findItemByUID(int32_t uid) const { return findEditorObjectByUID(miscList, uid); }

QelBase* EditorLevel::findSceneryItemByUID(int32_t uid) const {
  for (int32_t i = 0; i < LAYER_COUNT; ++i)
    if (EditorObject* item = findEditorObjectByUID(getLayer(i), uid)) return item;
  return nullptr;
}

bool EditorLevel::isInTerrain(V3 point) const {
  if (!terrainList) return false;
  for (ChildIterator it(terrainList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* strip = dynamic_cast<EditorTerrain*>(it.get<QelBase>());
    // Strips not meant for collisions count as open space, even where they are drawn.
    if (strip && strip->bUseForCollisions && strip->hitTest(point)) return true;
  }
  return false;
}

bool EditorLevel::bounceOffTerrain(V3 point, V3& velocity) {
  if (!terrainList) return false;
  for (ChildIterator it(terrainList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* strip = dynamic_cast<EditorTerrain*>(it.get<QelBase>());
    // Ends at the first strip that reports a hit, so overlapping strips do not turn the velocity
    // twice.
    if (strip && strip->bUseForCollisions && strip->collidePoint(point, velocity)) return true;
  }
  return false;
}

bool EditorLevel::terrainNormalAt(V3 point, V3& normal) {
  if (!terrainList) return false;
  for (ChildIterator it(terrainList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* strip = dynamic_cast<EditorTerrain*>(it.get<QelBase>());
    if (!strip || !strip->bUseForCollisions || !strip->hitTest(point)) continue;
    // The column of the point across the strip's width, from its left end.
    const V3 local = strip->world2local(point);
    const float w = strip->totalWidth;
    // With a width of 400 and local x = 100, t is 300 / 400 = 0.75; five segments make last 4, and
    // 4 * 0.75 selects column 3. The clamp keeps points beyond the ends on the outer columns, and
    // a width of 0 selects column 0.
    const float t = w > 0.0f ? std::clamp((local.x + w * 0.5f) / w, 0.0f, 1.0f) : 0.0f;
    const int32_t last = std::max(strip->segments - 1, 0);
    const int32_t i = std::clamp(int32_t(float(last) * t), 0, last);
    // A strip without a normal for this column ends the search, leaving the caller's normal
    // untouched.
    if (size_t(i) >= strip->normals[0].size()) return false;
    normal = strip->normals[0][size_t(i)];
    return true;
  }
  return false;
}

// Shifts by the difference between the two cameras: with the play camera at x = 100 and the
// level's at 1000, x = 150 becomes 1050. z passes through unchanged.
V3 EditorLevel::convertPoint(const Context* playfield, V3 p) const {
  const V3 eye = editor_level::playEye(playfield);
  return V3(p.x - eye.x + cameraPosition.x, p.y - eye.y + cameraPosition.y, p.z);
}

// The inverse of convertPoint for the same cameras: 1050 becomes 150 again.
V3 EditorLevel::convertToPlayfield(const Context* playfield, V3 p) const {
  const V3 eye = editor_level::playEye(playfield);
  return V3(p.x - cameraPosition.x + eye.x, p.y - cameraPosition.y + eye.y, p.z);
}
