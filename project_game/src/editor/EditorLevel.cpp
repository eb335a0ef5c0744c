#include "editor/EditorLevel.h"

#include "gfx/Camera.h"
#include "engine/Context.h"
#include "object/ChildIterator.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorObject.h"
#include "editor/EditorTrigger.h"
#include "base/ErrorManager.h"
#include "editor/EditorTerrain.h"

EditorLevel::EditorLevel() {
  for (QelBase*& layer : layers) layer = addChild(new QelBase());
  terrainList = addChild(new QelBase());
  triggerList = addChild(new QelBase());
  collisionList = addChild(new QelBase());
  cameraRailNodeList = addChild(new QelBase());
  bezierList = addChild(new QelBase());
  miscList = addChild(new QelBase());
}

EditorObject* EditorLevel::findEditorObjectByUID(const QelBase* container, int32_t uid) {
  if (!container) return nullptr;
  for (BasicLink* link = container->pFirstChild; link; link = link->pNext)
    if (auto* item = dynamic_cast<EditorObject*>(static_cast<QelBase*>(link)); item && item->editorObjectUID == uid)
      return item;
  return nullptr;
}

void EditorLevel::netPostReplicate() {
  QelBase::netPostReplicate();
  railNodes.clear();
  if (cameraRailNodeList)
    for (ChildIterator it(cameraRailNodeList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* node = dynamic_cast<EditorCameraRailNode*>(it.get<QelBase>())) railNodes.push_back(node);
  int32_t wave = -1;
  float distance = 0.0f;
  for (size_t i = 0; i < railNodes.size(); ++i) {
    EditorCameraRailNode* node = railNodes[i];
    if (node->nodeType == EditorCameraRailNode::NODE_WAVE_START) ++wave;
    node->nodeIndex = int32_t(i);
    node->waveIndex = wave;
    node->railDistance = distance;
    node->lengthToNext = i + 1 < railNodes.size() ? (railNodes[i + 1]->position - node->position).length() : 0.0f;
    distance += node->lengthToNext;
  }
}

EditorCameraRailNode* EditorLevel::addCameraRailNode(EditorCameraRailNode* node) {
  cameraRailNodeList->addChild(node);
  return node;
}

EditorCameraRailNode* EditorLevel::findCameraRailNodeForWave(int32_t wave) const {
  for (EditorCameraRailNode* node : railNodes)
    if (node->waveIndex == wave) return node;
  return railNodes.empty() ? nullptr : railNodes.back();
}

EditorCameraRailNode* EditorLevel::getCameraRailNode(int32_t index) const {
  return index >= 0 && index < int32_t(railNodes.size()) ? railNodes[size_t(index)] : nullptr;
}

V3 EditorLevel::getCameraRailPosition(float distance) const {
  if (cameraRailNodeList)
    for (ChildIterator it(cameraRailNodeList); !it.bAtEnd; it.step()) {
      const auto* node = dynamic_cast<const EditorCameraRailNode*>(it.get<QelBase>());
      if (!node) continue;
      const auto* sibling = dynamic_cast<const EditorCameraRailNode*>(static_cast<QelBase*>(node->pNext));
      if (!sibling) return node->position;
      const V3 v = sibling->position - node->position;
      const float length = v.length();
      const V3 direction = length > 0.0f ? v * (1.0f / length) : V3();
      if (distance < 0.0f) return node->position;
      if (length >= distance) return node->position + direction * distance;
      distance -= length;
    }
  QEL_SHOULD_NOT_BE_HERE();
}

void EditorLevel::setCamera(float x, float y, float z) { cameraPosition = V3(x, y, z); }

void EditorLevel::resetTriggers() {
  ++triggerResets;
  if (triggerList)
    for (ChildIterator it(triggerList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* trigger = dynamic_cast<EditorTrigger*>(it.get<QelBase>())) trigger->fired = false;
}

QelBase* EditorLevel::takeLayer(int32_t layer) {
  if (layer < 0 || layer >= LAYER_COUNT) return nullptr;
  QelBase* taken = layers[size_t(layer)];
  if (!taken) return nullptr;
  removeChild(taken);
  layers[size_t(layer)] = nullptr;
  return taken;
}

QelBase* EditorLevel::findItemByUID(int32_t uid) const { return findEditorObjectByUID(miscList, uid); }

bool EditorLevel::isInTerrain(V3 point) const {
  if (!terrainList) return false;
  for (ChildIterator it(terrainList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* strip = dynamic_cast<EditorTerrain*>(it.get<QelBase>());
    if (strip && strip->bUseForCollisions && strip->hitTest(point)) return true;
  }
  return false;
}

bool EditorLevel::bounceOffTerrain(V3 point, V3& velocity) {
  if (!terrainList) return false;
  for (ChildIterator it(terrainList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* strip = dynamic_cast<EditorTerrain*>(it.get<QelBase>());
    if (strip && strip->bUseForCollisions && strip->collidePoint(point, velocity)) return true;
  }
  return false;
}

namespace editor_level {

// The play camera's x and y, the origin without a camera.
V3 playEye(const Context* playfield) {
  const Camera* camera = playfield ? playfield->camera : nullptr;
  return camera ? V3(camera->eye.x, camera->eye.y, 0.0f) : V3();
}

}  // namespace editor_level

V3 EditorLevel::convertPoint(const Context* playfield, V3 p) const {
  const V3 eye = editor_level::playEye(playfield);
  return V3(p.x - eye.x + cameraPosition.x, p.y - eye.y + cameraPosition.y, p.z);
}

V3 EditorLevel::convertToPlayfield(const Context* playfield, V3 p) const {
  const V3 eye = editor_level::playEye(playfield);
  return V3(p.x - cameraPosition.x + eye.x, p.y - cameraPosition.y + eye.y, p.z);
}
