/*
 * Builds a small editor level in code: a camera rail, a zone with its trigger, and a row of
 * morblings released by a second trigger. Each morbling has its own command list, which waits for
 * its own delay and then uses the one flight command that all lists share. Objects are made before
 * whatever refers to them, so the zone precedes its trigger's slot, and the path precedes the
 * flight command.
 */
#include "support/game/WaterTestLevel.h"

#include "editor/EditorBezierPath.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorNavGotoBezier.h"
#include "editor/EditorTrigger.h"
#include "editor/EditorZone.h"

namespace {

// The UID and position are set before the item joins the list, and the caller fills in the rest
// through the returned pointer.
template <class T>
T* place(QelBase* list, int32_t uid, V3 position) {
  auto* item = new T();
  item->editorObjectUID = uid;
  item->position = position;
  item->updateXform();
  list->addChild(item);
  return item;
}

// Twelve nodes 1000 apart, from y = -1000 for node 0 to y = 10000 for node 11. Node 0 is a pass
// node, the others start waves; nodes 0 and 1 have the slow speed, the rest the fast one. They
// take the UIDs 0 to 11, and the extra node below takes 12.
void addRail(EditorLevel& level) {
  for (int32_t i = 0; i < 12; ++i) {
    auto* node = level.addCameraRailNode(new EditorCameraRailNode());
    node->editorObjectUID = i;
    node->position = V3(0.0f, 1000.0f * float(i - 1), 0.0f);
    node->nodeType = i > 0 ? EditorCameraRailNode::NODE_WAVE_START : EditorCameraRailNode::NODE_PASS;
    node->cameraSpeed = i > 1 ? WaterTestLevel::kFastSpeed : WaterTestLevel::kSlowSpeed;
    node->cameraAcceleration = 100.0f;
    node->updateXform();
    // Added within the loop so that the extra node comes after node 1 and before node 2 in the
    // order of adding.
    if (i == 1) {
      // The speed-up after the zone's strip has shown.
      auto* pass = level.addCameraRailNode(new EditorCameraRailNode());
      pass->editorObjectUID = 12;
      pass->position = V3(0.0f, WaterTestLevel::kSpeedUp - 1000.0f, 0.0f);
      pass->nodeType = EditorCameraRailNode::NODE_PASS;
      pass->cameraSpeed = WaterTestLevel::kFastSpeed;
      pass->cameraAcceleration = 100.0f;
      pass->updateXform();
    }
  }
}

}  // namespace

EditorLevel* WaterTestLevel::make() {
  auto* level = new EditorLevel();
  addRail(*level);

  // With its radius of 100 the zone reaches from y = 50 to y = 250 on the centre line.
  auto* zone = place<EditorZone>(level->miscList, kZoneUID, V3(0.0f, 150.0f, 0.0f));
  zone->zoneRadius = 100.0f;
  zone->bIsSafeZone = false;
  auto* zoneTrigger = place<EditorTrigger>(level->triggerList, kZoneTriggerUID, V3(0.0f, 80.0f, 0.0f));
  zoneTrigger->railActivationLength = kZoneTrigger;
  zoneTrigger->pSpawned[0].set(zone);

  // The path across the upper half of the play field, in level coordinates
  // about the rail point where the morblings spawn (rail distance d lies at
  // y = d - 1000).
  const float y = kMorblingTrigger - 1000.0f;
  auto* path = place<EditorBezierPath>(level->bezierList, kPathUID, V3());
  for (V3 p : {V3(-320.0f, y + 120.0f, 0.0f), V3(-110.0f, y + 200.0f, 0.0f), V3(110.0f, y + 110.0f, 0.0f),
               V3(320.0f, y + 190.0f, 0.0f)})
    path->appendVertex(p);
  auto* fly = place<EditorNavGotoBezier>(level->miscList, kPathCommandUID, V3(-320.0f, y + 60.0f, 0.0f));
  fly->pBezier.set(path);
  fly->speed = 0.25f;

  auto* trigger = place<EditorTrigger>(level->triggerList, kMorblingTriggerUID, V3(0.0f, y, 0.0f));
  trigger->railActivationLength = kMorblingTrigger;
  // Each of the three UID bases takes kMorblings consecutive values, so their ranges must stay
  // apart, and the trigger needs a slot for each morbling. For i = 2 the start is at x = -380 + 60
  // = -320 and the delay is 0.4 * 2 = 0.8.
  for (int32_t i = 0; i < kMorblings; ++i) {
    const V3 start(-380.0f + 30.0f * float(i), y + 215.0f, 0.0f);
    auto* delay = place<EditorNavDelay>(level->miscList, kDelayUID + i, start + V3(0.0f, -40.0f, 0.0f));
    delay->delay = 0.4 * double(i);
    auto* list = place<EditorNavCommandList>(level->miscList, kListUID + i, start + V3(32.0f, -32.0f, 0.0f));
    list->pCommand[0].set(delay);
    // The delay takes the slot before the flight, and only the delay differs between the lists,
    // which spaces out morblings that share one path.
    list->pCommand[1].set(fly);
    list->bAddKillCommandAtEnd = true;
    auto* morbling = place<EditorMorbling>(level->miscList, kPlaceholderUID + i, start);
    morbling->pNavigator.set(list);
    morbling->autofire_minFireSeparation = 1000.0;
    morbling->autofire_maxFireSeparation = 1000.0;
    morbling->autofire_firstFireSeparation = 1000.0;
    trigger->pSpawned[size_t(i)].set(morbling);
  }
  return level;
}
