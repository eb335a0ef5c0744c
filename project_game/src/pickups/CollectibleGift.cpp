#include "pickups/CollectibleGift.h"

#include "base/Logger.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/CollectibleGiftRPCTable.h"

QEL_REGISTER_CLASS(CollectibleGift, Collectible, QEL_FACTORY(CollectibleGift));

void CollectibleGift::spawn(int32_t kind, V3 point) { RPC_CollectibleGift_spawn::call(this, kind, point); }

void CollectibleGift::local_spawn(int32_t kind, V3 point) {
  if (kind < 0 || kind > 12) {
    QEL_LOG(u"Warning: a gift of weapon type %d is dropped.", kind);
    return;
  }
  weaponType = kind;
  position = V3(point.x, point.y, 0.0f);
  velocity = backwardDrift();
}

void CollectibleGift::tick(double time, double delta) {
  Collectible::tick(time, delta);
  drift(velocity, delta);
}

void CollectibleGift::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  int32_t kind = weaponType;
  packet.doVarInt(&kind);
  if (!packet.isWriting() && !packet.hasError()) {
    if (kind < 0 || kind > 12) packet.failRead(u"a gift of an unknown weapon type");
    else weaponType = kind;
  }
  serializeDrift(packet, velocity);
}

QelBase* CollectibleGift::createSpawned(int32_t kind, V3 point) {
  auto* gift = new CollectibleGift();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(gift);
  gift->spawn(kind, point);
  return gift;
}
