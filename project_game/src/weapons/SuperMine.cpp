/*
 * Lays the mine, burns its fuse down in tick and sends the explode call, which runs
 * SuperExplosion's blast with the mine's colours.
 */
#include "weapons/SuperMine.h"

#include "weapons/SuperExplosion.h"
#include "fx/EnergyPull.h"
#include "object/ClientScope.h"
#include "object/ServerScope.h"
#include "rpc/SuperMineRPCTable.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(SuperMine, GameObject, QEL_FACTORY(SuperMine));

void SuperMine::tick(double time, double delta) {
  {
    ClientScope client;
    if (!client.bActive) {
      // With delta 0.25 the fuse of 1.0 reaches 0 on the fourth tick.
      fuse -= delta;
      if (fuse <= 0.0 && !bDead) {
        explode();
        // The fuse stays at or below zero, so this flag keeps a later tick from exploding again.
        bDead = true;
      }
    }
  }
  QelBase::tick(time, delta);
}

void SuperMine::local_construct(QelBase* owner, V3 at) {
  if (!SuperExplosion::place(*this, owner, at)) return;
  ServerScope server;
  if (server.bActive) return;
  // Reads position, which place has just set.
  addChild(new EnergyPull(position, 0xC0FF0000u, 0xC0FFFF00u, 6.0, 1.0, -1.0, 2.0f));
  SuperExplosion::playSound(u"superMine", position, 0.0f, 0.0f);
}

void SuperMine::local_explode() { SuperExplosion::explode(*this, false); }

void SuperMine::construct(PlayerInfo* owner, V3 at) { RPC_SuperMine_construct::call(this, owner, at); }
void SuperMine::explode() { RPC_SuperMine_explode::call(this); }
