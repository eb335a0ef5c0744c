#include "ship/SatelliteFlugun.h"

#include "world/CreateByClass.h"


QEL_REGISTER_CLASS(SatelliteFlugun, SatelliteGun, QEL_FACTORY(SatelliteFlugun));

SatelliteFlugun::SatelliteFlugun() {
  setGun(GunValues{.type = 2, .ammunition = 15, .spinUpTime = 0.0, .loopInterval = 1.0, .refireDelay = 0.35});
  showBodyFrame(u"satelliteFlugun");
}

void SatelliteFlugun::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  launchShot(at, angle);
}

void SatelliteFlugun::launchShot(V3 point, float angle) {
  launchPlayerShot(createObjectOfClass(GameClass::BulletFluGlop), point, angle, kShotSpeed);
}
