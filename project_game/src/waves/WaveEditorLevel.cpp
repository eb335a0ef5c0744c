/*
 * Plays a wave out of the level document instead of building enemies in code. Each server tick
 * compares the camera's distance along the rail with the triggers of this wave, then compares the
 * camera's view with the collision circles. A trigger is run through a remote call, so that it
 * takes effect on the clients too, while a follower is created on the server and added to a
 * scenery layer. The trigger and circle objects themselves remember what has been done, through
 * their fired flag and follower link.
 */
#include "waves/WaveEditorLevel.h"

#include "base/ErrorManager.h"
#include "base/LogicalScreen.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObjectFollower.h"
#include "editor/EditorTrigger.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(WaveEditorLevel, Wave, QEL_FACTORY(WaveEditorLevel));

namespace wave_editor_level {

// Null both without a game world and when its level is of another class; the callers then do
// nothing.
EditorLevel* levelOf(GameWorld* gc) { return gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr; }

// The boss titles of the planets that have a level document.
struct BossTitle {
  int32_t planet;
  const char16_t* key;
};
constexpr BossTitle kBossTitles[] = {
    {3, u"WAVEBOSSWATER"}, {5, u"WAVEBOSSCAVE"}, {7, u"WAVEBOSSSTORM"}, {10, u"WAVEBOSSEARTH"}};

constexpr int32_t kBossWaveInPlanet = 9;

}  // namespace wave_editor_level

void WaveEditorLevel::local_setup() {
  using namespace wave_editor_level;
  const GameWorld* gc = currentGameController();
  bBossWave = gc && gc->waveInPlanet == kBossWaveInPlanet;
  // The title is chosen before Wave's set-up runs, so it is already in place there. A planet
  // outside the table keeps the title it had.
  if (bBossWave)
    for (const BossTitle& t : kBossTitles)
      if (t.planet == gc->planet) titleTextId = textKey(t.key);
  Wave::local_setup();
}

void WaveEditorLevel::local_createWave() {}

// With the camera at (0, 0, -400) and scale 1, the half width is 400 and the half height 240,
// giving left -400, top 240, right 400, bottom -240; scale 2 halves both. Top is the larger y. The
// scale must not be zero.
WaveEditorLevel::View WaveEditorLevel::levelView(V3 camera, float viewScale) {
  const float hw = -camera.z / viewScale;
  const float hh = hw * (float(kLogicalScreenHeight) / float(kLogicalScreenWidth));
  return {camera.x - hw, camera.y + hh, camera.x + hw, camera.y - hh};
}

void WaveEditorLevel::tick(double time, double delta) {
  Wave::tick(time, delta);
  ClientScope client;
  // Clients run only the base tick above; firing and spawning are decided by the server.
  if (client.bActive) return;
  GameWorld* gc = currentGameController();
  EditorLevel* level = wave_editor_level::levelOf(gc);
  if (!level) return;
  fireTriggers(*gc, *level);
  spawnFollowers(*gc, *level);
}

void WaveEditorLevel::fireTriggers(GameWorld& gc, EditorLevel& level) {
  const EditorCameraRailNode* first = level.findCameraRailNodeForWave(gc.waveInPlanet);
  if (!first) return;
  const float d0 = first->railDistance, d = gc.railDistance;
  // A trigger of the next wave's rail waits for that wave, so that none fires
  // twice around a wave's end.
  const EditorCameraRailNode* next = level.findCameraRailNodeForWave(gc.waveInPlanet + 1);
  // The node found is used as a limit only if it really carries the next wave's index; otherwise
  // this wave's triggers have no upper limit but the camera.
  const bool bNextWave = next && next->waveIndex == gc.waveInPlanet + 1;
  for (ChildIterator it(level.triggerList); !it.bAtEnd; it.step()) {
    auto* trigger = dynamic_cast<EditorTrigger*>(it.get<QelBase>());
    if (!trigger || trigger->fired) continue;
    const float l = trigger->railActivationLength;
    // With the wave's node at 1000, the next at 1150 and the camera at 1200, a trigger at 1100
    // fires and one at 1150 is left to the next wave. One exactly at the camera's distance waits
    // until the camera has moved past it.
    if (d0 <= l && l < d && (!bNextWave || l < next->railDistance)) fireTrigger(trigger->editorObjectUID);
  }
}

void WaveEditorLevel::spawnFollowers(GameWorld& gc, EditorLevel& level) {
  if (!level.collisionList || !gc.sceneryLayerBack2) return;
  const View view = levelView(level.getCameraPosition(), gc.debugZoom);
  for (ChildIterator it(level.collisionList); !it.bAtEnd; it.step()) {
    auto* circle = dynamic_cast<EditorCollisionCircle*>(it.get<QelBase>());
    // A circle that still has its follower is skipped, otherwise every tick in view would spawn
    // another one.
    if (!circle || circle->follower.get()) continue;
    if (EditorObjectFollower::isOutside(circle->position, circle->circleRadius, view.left, view.top, view.right,
                                        view.bottom))
      continue;
    EditorObjectFollower* follower = EditorObjectFollower::spawn(circle->editorObjectUID);
    gc.sceneryLayerBack2->sendAddChild(follower);
    // The server's own mark: the circle has its follower until that dies.
    circle->follower.set(follower);
  }
}

void WaveEditorLevel::fireTrigger(int32_t triggerUID) { RPC_WaveEditorLevel_fireTrigger::call(this, triggerUID); }

void WaveEditorLevel::local_fireTrigger(int32_t triggerUID) {
  EditorLevel* level = wave_editor_level::levelOf(currentGameController());
  if (!level) return;
  // No role at all counts as the server.
  const bool bServer = !ReplicationRole::current || ReplicationRole::current->isServer();
  if (!bServer) {
    // The UID comes from the server's document; this side's may lack it.
    auto* trigger = dynamic_cast<EditorTrigger*>(EditorLevel::findEditorObjectByUID(level->triggerList, triggerUID));
    if (!trigger) {
      QEL_LOG(u"Warning: trigger UID %d is not in this level; the call is dropped.", triggerUID);
      return;
    }
    trigger->runtime_trigger();
    return;
  }
  level->findTriggerPointByUID(triggerUID)->runtime_trigger();
}
