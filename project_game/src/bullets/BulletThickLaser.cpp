/*
 * Gives a fast shot its thick look and adds one flash to the impact, with a size argument of 9
 * from the constructor's shotSize (3 x 3).
 */
#include "bullets/BulletThickLaser.h"

#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"

QEL_REGISTER_CLASS(BulletThickLaser, BulletFast, QEL_FACTORY(BulletThickLaser));

BulletThickLaser::BulletThickLaser() {
  setReferenceSkin(u"thickLaserRed:0");
  hitWidth = 32.0f;
  shotSize = 3.0f;
}

void BulletThickLaser::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  if (showsEffects(0))
    addEffect(new FlashEffect(EffectRules::findSkin(u"flareMy:1"), at, 0xFFFFFFFFu, 3.0f * shotSize, 0.75));
}
