/*
 * Sets up one fixed kind of fast shot and adds a flash and sparks to its impact.
 */
#include "bullets/BulletMicrogun.h"

#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "fx/ParticleGroup.h"

QEL_REGISTER_CLASS(BulletMicrogun, BulletFast, QEL_FACTORY(BulletMicrogun));

BulletMicrogun::BulletMicrogun() {
  setReferenceSkin(u"satelliteMicrogunBullet:0");
  damage = 300;
  damageFlags = 64;
}

void BulletMicrogun::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  if (!showsEffects()) return;
  addEffect(new FlashEffect(at, 0xFFFFFF80u, 8.0, 1.0f));
  // The kPi / 4 is the spread to either side of the outward direction, which makes the quarter
  // circle.
  addEffect(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 4, at,
                              outwardAngle(sphere, at), EffectRules::kPi / 4.0f, 10.0f, 200.0f, 0.5f, 1.0f, 8.0));
}
