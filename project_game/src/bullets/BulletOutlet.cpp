#include "bullets/BulletOutlet.h"

QEL_REGISTER_CLASS(BulletOutlet, Bullet, QEL_FACTORY(BulletOutlet));

BulletOutlet::BulletOutlet() {
  bDestroyOnImpact = false;
  bCountsAsShot = false;
}
