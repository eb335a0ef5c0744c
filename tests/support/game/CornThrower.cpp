/*
 * Plays one corn attack on the server and then on each client, without sending it from one to the
 * other. The sides stay alike because each makes the same random draws and registers the same two
 * objects, cob then path, in the same order.
 */
#include "support/game/CornThrower.h"

#include "base/LogicalScreen.h"
#include "enemies/CornEnemy3.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/QelBaseRPC.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"

namespace {

// The attack's steps on one side, as the boss's attack call runs them there.
CornEnemy3* throwOn(GameSessionHarness& h, NetRole& role, MyRootObject* root) {
  CornEnemy3* cob = nullptr;
  h.as(role, [&] {
    const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
    // Both flags are set so that the calls below run here as well, and are put back at the end.
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    GameWorld* GC = root->getGameWorld();
    // A draw of 0 gives -1 and a draw of 1 gives +1, which picks the left or the right border.
    const float side = float(2 * int32_t(role.netRandom.getI(2)) - 1);
    const float u1 = role.netRandom.getF(1.0f), u2 = role.netRandom.getF(1.0f), u3 = role.netRandom.getF(1.0f);
    const GameWorld::Rect& r = GC->visibleRect;
    const float quarter = float(kLogicalScreenHeight) / 4.0f;
    const V3 entry(side * 1.2f * r.right, r.bottom, 0.0f);
    const V3 goal(r.left + u1 * (r.right - r.left), -quarter + u2 * (r.top + quarter), 0.0f);
    cob = new CornEnemy3();
    role.registerObject(cob);
    // The draw u3 sets both values: 0 gives 0.65 and 30, 0.5 gives 0.825 and 45.
    cob->construct(0.65f + 0.35f * u3, goal, 30.0f + 30.0f * u3);
    cob->sendNetPostReplicate();
    cob->sendNetPostReplicateLate();
    GC->enemyLayer->sendAddChild(cob);
    auto* path = new NavGotoBezier();
    role.registerObject(path);
    RPC_QelBase_netPostReplicate::call(path);
    RPC_QelBase_netPostReplicateLate::call(path);
    path->setSpeed(0.25f, true);
    path->setPath(entry, V3(-100.0f * side, 200.0f, 0.0f));
    path->setPath(goal, V3(0.0f, -float(kLogicalScreenHeight) / 2.0f, 0.0f));
    cob->navigator->startCommand(path);
    role.bExecutesOnServer = bServer;
    role.bExecutesOnClient = bClient;
  });
  return cob;
}

}  // namespace

CornEnemy3* throwCornEnemy3(GameSessionHarness& h) {
  CornEnemy3* cob = throwOn(h, h.serverRole(), h.serverRoot());
  for (int i = 0; i < h.clientCount(); ++i) throwOn(h, h.clientRole(i), h.clientRoot(i));
  return cob;
}
