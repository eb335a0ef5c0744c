/*
 * Carries a gift from its spawn call to its collection. createSpawned makes and registers the
 * object, and spawn sends the call that local_spawn answers by storing kind, place and drift. tick
 * moves the gift and, off the server, picks the frames of box and bow, two renderables that share
 * one phase. local_collect compares the gift's kind with the ship's weapon type to choose between
 * a level-up and a change.
 */
#include "pickups/CollectibleGift.h"

#include <algorithm>
#include <cmath>

#include "base/FunctionName.h"
#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/CollectibleGiftRPCTable.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/Stats.h"

QEL_REGISTER_CLASS(CollectibleGift, Collectible, QEL_FACTORY(CollectibleGift));

// Indexed by giftKind, the same number local_collect passes to setWeapon, so the order of the
// pairs is tied to the weapon types.
const CollectibleGift::Colours CollectibleGift::kColours[KIND_COUNT] = {
    {0xFFC00000u, 0xFFFF4000u}, {0xFF00C000u, 0xFF80FF00u}, {0xFFE57300u, 0xFFFF8000u}, {0xFF0000FFu, 0xFF0040FFu},
    {0xFFCCFFFFu, 0xFFFFFFFFu}, {0xFFC000C0u, 0xFF800080u}, {0xFF808080u, 0xFF404040u}, {0xFFFFFF00u, 0xFFFFFF80u},
    {0xFF0080FFu, 0xFF80C0FFu}, {0xFFFF00FFu, 0xFFFF80FFu}, {0xFF404040u, 0xFF00FFFFu}, {0xFFFF80FFu, 0xFF80FFFFu},
    {0xFF806000u, 0xFFFFC000u},
};

CollectibleGift::CollectibleGift()
    : boxSheet(EffectRules::findSheet(u"giftbox")), bowSheet(EffectRules::findSheet(u"giftbow")),
      animPhase(gameRandomFloat()) {
  setSkin(EffectRules::frameByAge(*boxSheet, 0.0f));
}

void CollectibleGift::spawn(int32_t kind, V3 point) { RPC_CollectibleGift_spawn::call(this, kind, point); }

void CollectibleGift::local_spawn(int32_t kind, V3 point) {
  // The refusal comes before any field is written, so a dropped kind leaves the gift as it was and
  // counts no spawn.
  if (!isKnown(kind) && refusesPeerKind(kind, u"a gift")) return;
  giftKind = kind;
  position = point;
  updateXform();
  velocity = backwardDrift();
  if (Stats* stats = sessionStats()) ++stats->powerupsSpawned;
}

void CollectibleGift::netPostReplicate() {
  Collectible::netPostReplicate();
  // A gift that was not spawned holds KIND_COUNT, one past the end of kColours; this test keeps it
  // from being used as an index.
  if (!showsKind(isKnown(giftKind), giftKind, u"a gift", QEL_FUNCTION)) return;
  color = kColours[giftKind].box;
  bow.color = kColours[giftKind].bow;
}

void CollectibleGift::tick(double time, double delta) {
  Collectible::tick(time, delta);
  stepMotion(delta);
  ServerScope server;
  if (server.bActive) return;
  animPhase = float(std::fmod(double(animPhase) + delta, 1.0));
  // The box and the bow show frames of the same index.
  const size_t n = boxSheet->skins.size();
  // With nine frames, phase 0.5 gives 8 * 0.5 = index 4. An empty sheet gives 0, which the i < n
  // test then rejects, so the old skin stays.
  const size_t i = n ? std::min(size_t(float(n - 1) * animPhase), n - 1) : 0;
  if (i < n) setSkin(boxSheet->skins[i]);
  if (i < bowSheet->skins.size()) bow.setSkin(bowSheet->skins[i]);
  bow.position = position;
  bow.updateXform();
}

void CollectibleGift::render() {
  Collectible::render();
  bow.render();
}

void CollectibleGift::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  serializeKind(packet, giftKind, 0, KIND_COUNT - 1);
  serializeDrift(packet, velocity);
}

void CollectibleGift::local_collect(HitSphere* sphere) {
  Collectible::local_collect(sphere);
  PlayerInfo* p = collectorOf(sphere);
  PlayerShip* ship = p ? p->getShip() : nullptr;
  // Without a ship or a weapon there is nothing to switch.
  if (ship && ship->getWeaponPowerLevel() >= 0) {
    int32_t level = ship->getWeaponPowerLevel();
    // The increment runs only when the types match, since && stops before it: level 7 becomes 8
    // for the type in use and stays 7 for another. The bonus comes at the step from 19 to 20.
    if (giftKind == ship->getWeaponType() && ++level == MAX_POWER_LEVEL) p->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
    ship->setWeapon(giftKind, level);
    p->giveBonus(PlayerInfo::BONUS_WEAPON_SWITCH, giftKind);
    playPickupSound(u"switchWeaponSound", position, 0.0f);
  }
  if (Stats* stats = sessionStats()) ++stats->powerupsCollected;
}

QelBase* CollectibleGift::createSpawned(int32_t kind, V3 point) {
  auto* gift = new CollectibleGift();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(gift);
  gift->spawn(kind, point);
  return gift;
}
