#include "ship/SatelliteFlamethrower.h"

#include "world/CreateByClass.h"


QEL_REGISTER_CLASS(SatelliteFlamethrower, SatelliteGun, QEL_FACTORY(SatelliteFlamethrower));

SatelliteFlamethrower::SatelliteFlamethrower() {
  setGun(GunValues{.type = 1, .ammunition = 100, .spinUpTime = 0.25, .loopInterval = 0.095, .refireDelay = 0.1});
  showBodyFrame(u"satelliteFlamethrower");
}

void SatelliteFlamethrower::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  launchShot(at, angle);
}

void SatelliteFlamethrower::launchShot(V3 point, float angle) {
  launchPlayerShot(createObjectOfClass(GameClass::BulletFlamethrower), point, angle, 0.0f);
}
