/*
 * Turns a launch into a mine or a missile and refuses launch calls that have no player to own the
 * result. Both weapons go through launchObject, which registers, constructs, post-replicates and
 * finally shows the object.
 */
#include "weapons/MissileLauncher.h"

#include "weapons/SuperExplosion.h"
#include "weapons/SuperMine.h"
#include "weapons/SuperMissile.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "rpc/MissileLauncherRPCTable.h"
#include "rpc/SpecialWeaponRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(MissileLauncher, SpecialWeapon, QEL_FACTORY(MissileLauncher));

namespace {

// The launcher's sequence on each side: the RPCs made in it run here and are
// not sent again inside the launch call.
template <class T>
T* launchObject(PlayerInfo* owner, V3 at) {
  auto* object = new T();
  // Registering precedes construct, so with a role present the object is already known to it when
  // construct runs.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
  object->construct(owner, at);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  GameWorld* gc = currentGameController();
  // Without a controller or bullet layer the object is still returned, just not added to a layer.
  if (gc && gc->playerBulletLayer) gc->playerBulletLayer->sendAddChild(object);
  return object;
}

}  // namespace

bool MissileLauncher::laysMines(const GameWorld& gc) { return gc.unlockables[kMineBombsUnlockable]; }

bool MissileLauncher::acceptsCall(const RPC& call, UString& why) const {
  const bool bLaunch = dynamic_cast<const RPC_MissileLauncher_launch*>(&call) ||
                       dynamic_cast<const RPC_SpecialWeapon_launch*>(&call);
  // Either launch call type is refused without an owner; other calls go straight to the base's
  // check.
  if (bLaunch && !playerOwner.get()) {
    why = u"a launch without the launcher's player";
    return false;
  }
  return SpecialWeapon::acceptsCall(call, why);
}

void MissileLauncher::local_launch(V3 at, float) {
  PlayerInfo* owner = getPlayerOwner();
  at.z = 0.0f;
  const GameWorld* gc = currentGameController();
  if (gc && laysMines(*gc)) {
    launchObject<SuperMine>(owner, at);
    return;
  }
  // The frame is stored after the post-replicate calls, and is -1 without a core.
  launchObject<SuperMissile>(owner, at)->launchFrame = qelCore ? qelCore->frameNumber : -1;
  SuperExplosion::playSound(u"missileLaunch", at, 0.0f, 0.25f);
}
