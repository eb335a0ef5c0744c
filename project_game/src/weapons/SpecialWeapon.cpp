/*
 * Ties the missile button to a replicated launch. The server's tick finds the ship through the
 * owner link that local_attach sets, lowers the owner's missile count and then sends launch, which
 * runs local_launch with the ship's position and heading.
 */
#include "weapons/SpecialWeapon.h"

#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "rpc/SpecialWeaponRPCTable.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(SpecialWeapon, GameObject, QEL_FACTORY(SpecialWeapon));

void SpecialWeapon::tick(double time, double delta) {
  QelBase::tick(time, delta);
  ClientScope client;
  if (client.bActive) return;
  auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.get());
  const PlayerShip* ship = owner ? owner->getShip() : nullptr;
  // ship is null whenever owner is, so testing it first makes the later uses of owner valid.
  if (!ship || ship->state != PlayerShip::STATE_IN_PLAY || !owner->bMissilePressed) return;
  const int32_t n = owner->missiles;
  if (n <= 0) return;
  owner->setMissiles(n - 1);
  launch(ship->position, ship->heading);
}

void SpecialWeapon::local_attach(QelBase* object) {
  auto* player = dynamic_cast<PlayerInfo*>(object);
  // A null object passes this test and goes on as a null owner.
  if (object && !player) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a special weapon attached to no player record");
    return;
  }
  local_setPlayerOwner(player);
}

void SpecialWeapon::local_launch(V3, float) {}

void SpecialWeapon::attach(QelBase* object) { RPC_SpecialWeapon_attach::call(this, object); }
void SpecialWeapon::launch(V3 at, float angle) { RPC_SpecialWeapon_launch::call(this, at, angle); }
