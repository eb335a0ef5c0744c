/*
 * Runs the base's flight on another Values row and sends the launch through this class's own
 * remote call, with z set to 0 before sending.
 */
#include "bullets/BulletLaunchMorblet.h"

#include "rpc/BulletLaunchMorbletRPCTable.h"

QEL_REGISTER_CLASS(BulletLaunchMorblet, Bullet, QEL_FACTORY(BulletLaunchMorblet));

const BulletLaunchMorbling::Values BulletLaunchMorblet::kMorblet = {u"morbletLaunch:0", u"morbletDies", 20.0f, 10u, 3};

BulletLaunchMorblet::BulletLaunchMorblet() : BulletLaunchMorbling(kMorblet) {}

void BulletLaunchMorblet::launch(V3 at, float angle, float newSpeed) {
  RPC_BulletLaunchMorblet_launch::call(this, V3(at.x, at.y, 0.0f), angle, newSpeed);
}
