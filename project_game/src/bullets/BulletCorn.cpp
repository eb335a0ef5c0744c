/*
 * Gives a fast shot a separately drawn pellet and an impact effect. The pellet is copied to the
 * shot's position after each base tick and drawn until local_impact sets bPelletHit; there a
 * free-flying particle with the same skin takes over.
 */
#include "bullets/BulletCorn.h"

#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SpriteParticle.h"

QEL_REGISTER_CLASS(BulletCorn, BulletFast, QEL_FACTORY(BulletCorn));

const BulletCorn::Variant BulletCorn::variants[2] = {
    {"BulletCorn", nullptr, 1},
    {"BulletCorn0", u"bulletCorn:0", 400},
};

template class BulletVariant<BulletCorn, 1>;

BulletCorn::BulletCorn() {
  damageFlags = 128;
  impactPush = 3.0f;
  pellet.bDecoration = true;
  pellet.setSkin(EffectRules::findSkin(u"bulletCorn:1"));
  pellet.rotation.z = gameRandomFloat() * 6.2831855f;
  pellet.updateXform();
}

void BulletCorn::applyVariant(const Variant& variant) {
  setReferenceSkin(variant.skin);
  damage = variant.damage;
}

void BulletCorn::tick(double time, double delta) {
  BulletFast::tick(time, delta);
  // Copied after the base tick has run; copying earlier would leave the pellet one step behind.
  pellet.position = position;
  pellet.updateXform();
}

void BulletCorn::render() {
  BulletFast::render();
  if (!bPelletHit) pellet.render();
}

void BulletCorn::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  // Set before the effects test, so the pellet also disappears where no effects are shown.
  bPelletHit = true;
  if (!showsEffects(0)) return;
  const float outward = outwardAngle(sphere, at);
  if (showsEffects())
    addEffect(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 2, at, outward,
                                EffectRules::kPi, 10.0f, 50.0f, 0.25f, 0.5f, 8.0));
  // The random speed runs from 5 to 100; a draw of 0.5 gives 52.5.
  const float speed = 5.0f + 95.0f * gameRandomFloat();
  addEffect(new SpriteParticle(pellet.pSkin, at, speed, 1.0f, 2.0, 0.0, outward));
}
