#include "support/game/RailLevel.h"

#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"

EditorLevel* makeRailLevel(std::initializer_list<RailNodeSpec> specs) {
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
