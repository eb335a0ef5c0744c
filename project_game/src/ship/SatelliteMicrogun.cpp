#include "ship/SatelliteMicrogun.h"

#include "world/CreateByClass.h"

QEL_REGISTER_CLASS(SatelliteMicrogun, SatelliteGun, QEL_FACTORY(SatelliteMicrogun));

SatelliteMicrogun::SatelliteMicrogun() {
  setGun(GunValues{.type = 0, .ammunition = 125, .spinUpTime = 0.75, .loopInterval = 0.095, .refireDelay = 0.1});
  showBodyFrame(u"satelliteMicrogun");
}

void SatelliteMicrogun::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  launchShot(at, angle);
}

void SatelliteMicrogun::launchShot(V3 point, float angle) {
  launchPlayerShot(createObjectOfClass(GameClass::BulletMicrogun), point, angle, kBulletSpeed);
}
