/*
 * Copies a variant's skin, damage and flash size from the table into a fast shot, and draws the
 * flash when the shot hits.
 */
#include "bullets/BulletMachineGun.h"

#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"

QEL_REGISTER_CLASS(BulletMachineGun, BulletFast, QEL_FACTORY(BulletMachineGun));

const BulletMachineGun::Variant BulletMachineGun::variants[4] = {
    {"BulletMachineGun", nullptr, 1, 1.0f},
    {"BulletMachineGun1", u"bulletMachineGun:0", 70, 0.75f},
    {"BulletMachineGun2", u"bulletMachineGun:1", 100, 1.0f},
    {"BulletMachineGun3", u"bulletMachineGun:2", 150, 1.25f},
};

template class BulletVariant<BulletMachineGun, 1>;
template class BulletVariant<BulletMachineGun, 2>;
template class BulletVariant<BulletMachineGun, 3>;

BulletMachineGun::BulletMachineGun() { damageFlags = 64; }

void BulletMachineGun::applyVariant(const Variant& variant) {
  setReferenceSkin(variant.skin);
  damage = variant.damage;
  // Kept on the bullet because local_impact reads it later, when the row is no longer at hand:
  // 0.75 for variant 1, 1.25 for variant 3.
  flareSize = variant.flareSize;
}

void BulletMachineGun::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  if (showsEffects())
    addEffect(new FlashEffect(EffectRules::findSkin(u"flareMy:0"), at, 0xFFFFFF80u, flareSize, 8.0));
}
