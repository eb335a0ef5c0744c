#include "ship/SatelliteRocket.h"

#include "world/CreateByClass.h"


QEL_REGISTER_CLASS(SatelliteRocket, SatelliteGun, QEL_FACTORY(SatelliteRocket));

SatelliteRocket::SatelliteRocket() {
  setGun(GunValues{.type = 3, .ammunition = 3, .spinUpTime = 0.0, .loopInterval = 999.0, .refireDelay = 3.0});
}

void SatelliteRocket::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  launchShot(at, angle);
}

void SatelliteRocket::launchShot(V3 point, float angle) {
  launchPlayerShot(createObjectOfClass(GameClass::BulletRocket), point, angle, kShotSpeed);
}
