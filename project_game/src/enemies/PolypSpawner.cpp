/*
 * Makes one scenery item convulse a set number of times, with a sound. local_setSourceObject finds
 * the item by its editor UID and loads the initial delay; tick runs the timer down, counts a
 * convulsion at each expiry and loads the separation delay. The replicated state holds the item,
 * the time left and the count, so a joining side carries on from there. While the link is empty,
 * tick counts nothing.
 */
#include "enemies/PolypSpawner.h"

#include "audio/Sound.h"
#include "base/Logger.h"
#include "engine/ResourceManager.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "rpc/PolypSpawnerRPCTable.h"
#include "world/ConvulsionItem.h"
#include "world/GameObject.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"

QEL_REGISTER_CLASS(PolypSpawner, QelBase, QEL_FACTORY(PolypSpawner));

namespace polyp_spawner_file {

SceneryLevel* level() {
  GameWorld* GC = currentGameController();
  return GC ? GC->level.get() : nullptr;
}

bool onServer() {
  ClientScope client;
  return !client.bActive;
}

Sound* spawnSound() {
  return dynamic_cast<Sound*>(qelCore && qelCore->pResourceManager
                                  ? qelCore->pResourceManager->find(false, u"vasePolypSpawn")
                                  : nullptr);
}

}  // namespace polyp_spawner_file

namespace PSpF = polyp_spawner_file;

PolypSpawner::PolypSpawner() { source.pOwner = nullptr; }

ConvulsionItem* PolypSpawner::getSource() const { return dynamic_cast<ConvulsionItem*>(source.get()); }

void PolypSpawner::local_setSourceObject(int32_t editorObjectUID) {
  const SceneryLevel* level = PSpF::level();
  QelBase* item = level ? level->findItemByUID(editorObjectUID) : nullptr;
  auto* convulsion = dynamic_cast<ConvulsionItem*>(item);
  // An item of another kind clears the link just as an unknown UID does.
  source.set(convulsion ? item : nullptr);
  if (convulsion) {
    timer = convulsion->getInitialDelay();
    return;
  }
  QEL_LOG(u"Warning: polyp spawner %d names editor UID %d, which is no scenery convulsion of this level.", objectUID,
          editorObjectUID);
  // A client logs the warning but does not end the spawner itself.
  if (PSpF::onServer()) bDead = true;
}

void PolypSpawner::setSourceObject(int32_t editorObjectUID) {
  RPC_PolypSpawner_setSourceObject::call(this, editorObjectUID);
}

void PolypSpawner::tick(double time, double delta) {
  ConvulsionItem* item = getSource();
  // Every side counts, so that the server's state, which a client joining
  // late takes, holds the convulsions made; only the looks stay off it.
  if (item && convulsionCount < item->getNumConvulsions()) {
    timer -= delta;
    if (timer <= 0.0) {
      ++convulsionCount;
      // The delay replaces the timer instead of being added: an expiry at -0.02 loses that 0.02,
      // and a tick makes at most one convulsion.
      timer = item->getSeparationDelay();
      ServerScope server;
      // The short circuit keeps convulseScenery from running on the server, and the sound depends
      // on its result.
      const bool bConvulsed = !server.bActive && item->convulseScenery();
      if (Sound* sound = PSpF::spawnSound(); sound && bConvulsed) {
        const SceneryLevel* level = PSpF::level();
        // An item at x 500 with the camera at 300 sounds at 200.
        const V3 at = item->getItemPosition() - (level ? level->getCameraPosition() : V3());
        GameObject::playSoundAt(sound, at, 0.0f, 0.0f);
      }
    }
  }
  QelBase::tick(time, delta);
}

void PolypSpawner::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  SceneryLevel* level = PSpF::level();
  QelBase* item = source.get();
  // A reader with a level always goes this way, as it cannot know yet whether the writer had an
  // item.
  if (level && (item || !packet.isWriting())) {
    level->zk3SerializeEditorObject2(packet, item);
    if (!packet.isWriting() && !packet.hasError()) source.set(dynamic_cast<ConvulsionItem*>(item) ? item : nullptr);
  } else {
    // A spawner without its item (or a side without a level) sends no UID.
    int32_t none = -1;
    packet.doVarInt(&none);
  }
  float countdown = float(timer);
  packet.doFloat16(&countdown);
  // Copied back on reading only, so the writer's timer keeps its full precision.
  if (!packet.isWriting() && !packet.hasError()) timer = double(countdown);
  packet.doVarInt(&convulsionCount);
}
