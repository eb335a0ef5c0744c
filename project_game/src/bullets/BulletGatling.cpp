/*
 * Sets up a fast shot from a table of damage and width and adds a flash to its impact; flight and
 * hit test are inherited.
 */
#include "bullets/BulletGatling.h"

#include "fx/FlashEffect.h"

QEL_REGISTER_CLASS(BulletGatling, BulletFast, QEL_FACTORY(BulletGatling));

const BulletGatling::Variant BulletGatling::variants[3] = {
    {"BulletGatling", 70, 0.5f},
    {"BulletGatling1", 90, 0.85f},
    {"BulletGatling2", 120, 1.0f},
};

template class BulletVariant<BulletGatling, 1>;
template class BulletVariant<BulletGatling, 2>;

BulletGatling::BulletGatling() {
  setReferenceSkin(u"bulletGatling:0");
  damageFlags = 2;
  // This makes the left cut in clipStreak 0, so a young streak also shows behind the muzzle.
  bGrowFromMuzzle = false;
  applyVariant(variants[0]);
}

void BulletGatling::applyVariant(const Variant& variant) {
  damage = variant.damage;
  widthFactor = variant.widthFactor;
}

void BulletGatling::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  if (showsEffects()) addEffect(new FlashEffect(at, 0xFFFFFFFFu, 6.0, 1.0f));
}
