/*
 * Ties a crystal to an item of the level's scenery and moves it with the camera. The item is found
 * by its UID in local_construct() or while a state copy is read, and tick() then takes the
 * position from it. The deciding side also ends the crystal's life there, and netPostReplicate()
 * copies the item's rotation, scale and colour.
 */
#include "enemies/Crystal2.h"

#include "base/Logger.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/Crystal2RPCTable.h"
#include "world/CrystalItem.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"

QEL_REGISTER_CLASS(Crystal2, Crystal, QEL_FACTORY(Crystal2));

namespace Crystal2File {

SceneryLevel* level() {
  GameWorld* GC = currentGameController();
  return GC ? GC->level.get() : nullptr;
}

// Tests for no active client scope, while the function of the same name in Crystal.cpp tests for
// an active server scope; the two differ where neither is active.
bool onServer() {
  ClientScope client;
  return !client.bActive;
}

}  // namespace Crystal2File

namespace Cr2F = Crystal2File;

Crystal2::Crystal2() {
  pointsPerStage = kPointsPerStage;
  points = kPoints;
}

Renderable* Crystal2::getItem() const { return dynamic_cast<Renderable*>(editorObject.get()); }

void Crystal2::local_construct(int32_t editorObjectUID) {
  Crystal::local_construct();
  const SceneryLevel* level = Cr2F::level();
  QelBase* item = level ? level->findItemByUID(editorObjectUID) : nullptr;
  if (!dynamic_cast<Renderable*>(item) || !dynamic_cast<CrystalItem*>(item)) item = nullptr;
  editorObject.set(item);
  if (item) return;
  QEL_LOG(u"Warning: crystal %d names editor UID %d, which is no crystal item of this level.", objectUID,
          editorObjectUID);
  if (Cr2F::onServer()) bDead = true;
}

void Crystal2::construct(int32_t editorObjectUID) { RPC_Crystal2_construct::call(this, editorObjectUID); }

void Crystal2::tick(double time, double delta) {
  Renderable* item = getItem();
  SceneryLevel* level = Cr2F::level();
  if (item && level) {
    const V3 camera = level->getCameraPosition();
    position = item->position - camera;
    updateXform();
  }
  // Comes after the position changes, so that the body doesn't trail the item by a tick.
  placeBody();
  tickRules(time, delta);
  if (!Cr2F::onServer() || bDead) return;
  body.updateVisibility();
  // A crystal that has not been visible yet is kept, so one placed ahead of the view lasts until
  // it has come and gone.
  if (body.bVisible)
    bSeen = true;
  else if (bSeen)
    bDead = true;
  const auto* crystalItem = dynamic_cast<const CrystalItem*>(editorObject.get());
  const GameWorld* GC = currentGameController();
  if (crystalItem && GC) {
    const float length = crystalItem->getDisappearLength();
    // A length of 500 ends the crystal once the rail distance exceeds 500; 0 or less switches this
    // limit off.
    if (length > 0.0f && GC->railDistance > length) bDead = true;
  }
}

void Crystal2::netSerializeState(Packet& packet) {
  Crystal::netSerializeState(packet);
  SceneryLevel* level = Cr2F::level();
  QelBase* item = editorObject.get();
  if (packet.isWriting() && (!item || !level)) {
    // An item that was never found travels as no UID.
    int32_t none = -1;
    packet.doVarInt(&none);
    return;
  }
  if (!level) {
    // The UID is still taken off the packet, so that later reads start at the right place.
    int32_t uid = -1;
    packet.doVarInt(&uid);
    return;
  }
  level->zk3SerializeEditorObject2(packet, item);
  if (packet.isWriting() || packet.hasError()) return;
  if (!dynamic_cast<Renderable*>(item) || !dynamic_cast<CrystalItem*>(item)) item = nullptr;
  editorObject.set(item);
}

void Crystal2::netPostReplicate() {
  Crystal::netPostReplicate();
  Renderable* item = getItem();
  if (!item) return;
  rotation = item->rotation;
  updateXform();
  scale = item->scale;
  updateXform();
  body.color = item->color;
}
