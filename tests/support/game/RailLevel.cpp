/*
 * Builds levels with a camera rail from node specs, from nodes that went through a record's bytes,
 * or from nodes left at their initial place. Each builder calls the level's netPostReplicate only
 * after the last node is in, since the numbering has to cover the whole rail.
 */
#include "support/game/RailLevel.h"

#include <memory>

#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "support/game/LevelRecord.h"

EditorLevel* makeRailLevel(std::initializer_list<RailNodeSpec> specs) {
  // The explicit vector selects the other overload; passing the list on as it is would call this
  // one again.
  return makeRailLevel(std::vector<RailNodeSpec>(specs));
}

EditorLevel* makeRailLevel(const std::vector<RailNodeSpec>& specs) {
  auto* level = new EditorLevel();
  for (const RailNodeSpec& s : specs) {
    auto* node = level->addCameraRailNode(new EditorCameraRailNode());
    node->position = V3(s.x, s.y, 0.0f);
    node->nodeType = s.type;
    node->cameraSpeed = s.speed;
    node->cameraAcceleration = s.acceleration;
    node->directionOfTravel = s.direction;
    node->cameraZoomFactor = s.zoom;
    node->cameraZoomTimeFactor = s.zoomRate;
  }
  level->netPostReplicate();
  return level;
}

EditorLevel* makeRailLevelReadBack(std::initializer_list<RailNodeSpec> specs) {
  std::unique_ptr<EditorLevel> written(makeRailLevel(specs));
  // Only the rail list is written, not the level, so what comes back is a bare list that serves as
  // a temporary holder.
  std::unique_ptr<QelBase> read(readLevelRecord(writeLevelRecord(written->cameraRailNodeList)));
  if (!read) return nullptr;
  auto* level = new EditorLevel();
  // Taking a node out first moves pFirstChild on, which ends the loop, and keeps the node from
  // going with the temporary list at return.
  while (BasicLink* node = read->pFirstChild) {
    read->removeChild(node);
    level->cameraRailNodeList->addChild(static_cast<QelBase*>(node));
  }
  level->netPostReplicate();
  return level;
}

EditorLevel* makePointRailLevel(int32_t waveStarts) {
  auto* level = new EditorLevel();
  // Node 0 is the lead-in, so 11 wave starts make 12 nodes and 0 leaves the lead-in alone.
  for (int32_t i = 0; i <= waveStarts; ++i) {
    auto* node = level->addCameraRailNode(new EditorCameraRailNode());
    node->nodeType = i > 0 ? EditorCameraRailNode::NODE_WAVE_START : EditorCameraRailNode::NODE_PASS;
  }
  level->netPostReplicate();
  return level;
}

std::unique_ptr<SceneryLevel> PointRailLevels::createLevel(int32_t /*planet*/) {
  return std::unique_ptr<SceneryLevel>(makePointRailLevel(waveStarts));
}
