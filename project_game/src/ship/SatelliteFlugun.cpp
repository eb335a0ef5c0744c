/*
 * Fires one glop per shot and drives the body animation from a phase that the loop hooks let run
 * round or come to rest.
 */
#include "ship/SatelliteFlugun.h"

#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "world/CreateByClass.h"

QEL_REGISTER_CLASS(SatelliteFlugun, SatelliteGun, QEL_FACTORY(SatelliteFlugun));

SatelliteFlugun::SatelliteFlugun() { setKind(2); }

void SatelliteFlugun::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  fireKindShot(createObjectOfClass(GameClass::BulletFluGlop), at, angle, 0.0f, 0.0f);
  if (!isOffServer()) return;
  updateAmmoGauge();
  playAt(u"satelliteFluGunFire", at, -0.25f, 0.25f);
}

void SatelliteFlugun::local_startFireLoop() {
  if (!isOffServer()) return;
  playInSlot(loopSound, u"satelliteFluGunFireLoop");
  bFiring = true;
}

void SatelliteFlugun::local_stopFireLoop() {
  if (!isOffServer()) return;
  bFiring = false;
  fadeOut(loopSound, 0.25);
}

void SatelliteFlugun::tickLooks(double, double delta) {
  phase += float(delta);
  // Firing wraps the phase; otherwise it stops at 1, where p is 0 and the first frame shows. On
  // the way, 0.7 gives p = 0.3 and frame phase 0.6, already swinging back.
  phase = bFiring ? std::fmod(phase, 1.0f) : std::fmin(phase, 1.0f);
  const float p = phase < 0.5f ? phase : 1.0f - phase;
  setSkin(EffectRules::frameByPhase(*bodySheet, 2.0f * p));
  followGauge();
}
