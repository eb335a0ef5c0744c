/*
 * Fires one fast shot in two strengths that differ by a table row, copied in by applyVariant, and
 * adds a brief flash to the base impact.
 */
#include "bullets/BulletHyperGun.h"

#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"

QEL_REGISTER_CLASS(BulletHyperGun, BulletFast, QEL_FACTORY(BulletHyperGun));

// The row index is the number in BulletVariant, so the order matters: 1 deals 90, 2 deals 150.
const BulletHyperGun::Variant BulletHyperGun::variants[3] = {
    {"BulletHyperGun", nullptr, 1},
    {"BulletHyperGun1", u"bulletHyperGun:0", 90},
    {"BulletHyperGun2", u"bulletHyperGun:1", 150},
};

template class BulletVariant<BulletHyperGun, 1>;
template class BulletVariant<BulletHyperGun, 2>;

BulletHyperGun::BulletHyperGun() { damageFlags = 8; }

void BulletHyperGun::applyVariant(const Variant& variant) {
  setReferenceSkin(variant.skin);
  damage = variant.damage;
}

void BulletHyperGun::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  if (showsEffects()) addEffect(new FlashEffect(EffectRules::findSkin(u"flareMy:2"), at, 0xFFFFFFFFu, 1.0f, 8.0));
}
