/*
 * Spawns, drifts, animates and pays out the weapon power-up. createSpawned registers the atom
 * before its spawn call, and local_spawn then sets the link and the velocity that the later ticks
 * and the state use. The link also decides whether the glow is drawn and whether the atom is
 * counted.
 */
#include "pickups/CollectibleAtom.h"

#include <cmath>

#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/CollectibleAtomRPCTable.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/Stats.h"

QEL_REGISTER_CLASS(CollectibleAtom, Collectible, QEL_FACTORY(CollectibleAtom));

CollectibleAtom::CollectibleAtom() : atomSheet(EffectRules::findSheet(u"atom")), animPhase(gameRandomFloat()) {
  setSkin(EffectRules::frameByAge(*atomSheet, 0.0f));
  glow.setSkin(EffectRules::findSkin(u"circleBlur:1"));
}

void CollectibleAtom::spawn(V3 point, PlayerInfo* player) { RPC_CollectibleAtom_spawn::call(this, point, player); }

void CollectibleAtom::local_spawn(V3 point, QelBase* player) {
  position = point;
  updateXform();
  // Only a player record can reserve an atom.
  setLinkedObject(dynamic_cast<PlayerInfo*>(player));
  velocity = backwardDrift();
  // local_collect makes the same test, so reserved atoms are missing from both counts and the two
  // stay comparable.
  if (!linkedObject.get())
    if (Stats* stats = sessionStats()) ++stats->powerupsSpawned;
}

void CollectibleAtom::tick(double time, double delta) {
  // The touch is judged at the position before this tick's move.
  Collectible::tick(time, delta);
  stepMotion(delta);
  ServerScope server;
  if (server.bActive) return;
  // One cycle takes a second: a phase of 0.75 plus 0.5 wraps to 0.25.
  animPhase = float(std::fmod(double(animPhase) + delta, 1.0));
  setSkin(EffectRules::frameByAge(*atomSheet, animPhase));
  if (auto* player = dynamic_cast<PlayerInfo*>(linkedObject.get())) {
    glow.color = player->shipPaintColour;
    glow.position = position;
    glow.updateXform();
  }
}

void CollectibleAtom::render() {
  if (linkedObject.get()) glow.render();
  Collectible::render();
}

void CollectibleAtom::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  serializeDrift(packet, velocity);
}

void CollectibleAtom::local_collect(HitSphere* sphere) {
  // This may already set bDead, but that is only a flag, so the power-up below still runs.
  Collectible::local_collect(sphere);
  PlayerInfo* p = collectorOf(sphere);
  PlayerShip* ship = p ? p->getShip() : nullptr;
  // Without a ship or a weapon there is nothing to power up.
  if (ship && ship->getWeaponPowerLevel() >= 0) {
    const int32_t level = ship->getWeaponPowerLevel() + 1;
    ship->setWeapon(ship->getWeaponType(), level);
    p->giveBonus(PlayerInfo::BONUS_FIREPOWER, level);
    // Equality grants this once on the way up: from level 19 the new level is 20 and both bonuses
    // are given, while from 20 it is 21 and only the firepower bonus follows.
    if (level == MAX_POWER_LEVEL) p->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
    playPickupSound(u"powerupWeaponSound", position, 0.0f);
  }
  if (!linkedObject.get())
    if (Stats* stats = sessionStats()) ++stats->powerupsCollected;
}

QelBase* CollectibleAtom::createSpawned(V3 point, PlayerInfo* player) {
  auto* atom = new CollectibleAtom();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(atom);
  atom->spawn(point, player);
  return atom;
}
