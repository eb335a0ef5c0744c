#include "waves/WaveEditorLevel.h"

#include "base/ErrorManager.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTrigger.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(WaveEditorLevel, Wave, QEL_FACTORY(WaveEditorLevel));

namespace wave_editor_level {

EditorLevel* levelOf(GameWorld* gc) { return gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr; }

}  // namespace wave_editor_level

void WaveEditorLevel::local_createWave() {}

void WaveEditorLevel::tick(double time, double delta) {
  Wave::tick(time, delta);
  ClientScope client;
  if (client.bActive) return;
  GameWorld* gc = currentGameController();
  EditorLevel* level = wave_editor_level::levelOf(gc);
  if (!level) return;
  const EditorCameraRailNode* first = level->findCameraRailNodeForWave(gc->waveInPlanet);
  if (!first) return;
  const float d0 = first->railDistance, d = gc->railDistance;
  // A trigger of the next wave's rail waits for that wave, so that none fires
  // twice around a wave's end.
  const EditorCameraRailNode* next = level->findCameraRailNodeForWave(gc->waveInPlanet + 1);
  const bool bNextWave = next && next->waveIndex == gc->waveInPlanet + 1;
  for (ChildIterator it(level->triggerList); !it.bAtEnd; it.step()) {
    auto* trigger = dynamic_cast<EditorTrigger*>(it.get<QelBase>());
    if (!trigger || trigger->fired) continue;
    const float l = trigger->railActivationLength;
    if (d0 <= l && l < d && (!bNextWave || l < next->railDistance)) fireTrigger(trigger->editorObjectUID);
  }
}

void WaveEditorLevel::fireTrigger(int32_t triggerUID) { RPC_WaveEditorLevel_fireTrigger::call(this, triggerUID); }

void WaveEditorLevel::local_fireTrigger(int32_t triggerUID) {
  EditorLevel* level = wave_editor_level::levelOf(currentGameController());
  if (!level) return;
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
