#pragma once
// The corn shotgun's shots: streaks of damage kind 128 that push hard where
// they hit (impactPush 3) and carry a corn pellet at their head. The pellet
// stops being drawn at the impact on every machine; where the shot is shown
// it flies off the target, at detail 1 or more with two sparks. BulletCorn
// is their base and is not fired itself; BulletCorn0 (400, "bulletCorn:0")
// is.

#include <cstdint>

#include "bullets/BulletFast.h"
#include "bullets/BulletVariant.h"
#include "gfx/Renderable.h"

class BulletCorn : public BulletFast {
  QEL_DECLARE_CLASS(BulletCorn)

 public:
  struct Variant {
    const char* className;
    const char16_t* skin;
    int32_t damage;
  };
  static const Variant variants[2];

  // Damage kind 128, impactPush 3; the pellet "bulletCorn:1" turned to a
  // random angle.
  BulletCorn();
  void applyVariant(const Variant& variant);

  // BulletFast's, then the pellet follows the shot's position.
  void tick(double time, double delta) override;
  // Drawn as every game object, then the pellet until it has hit.
  void render() override;

  // Bullet's impact and the pellet hidden; where the shot is shown two
  // "sparkB:0" sparks outward at detail 1 or more, and at any detail the
  // pellet flying off outward.
  void local_impact(HitSphere* sphere, V3 at) override;

  // Always visible; not a child, so that only this shot's render draws it.
  Renderable pellet;
  bool bPelletHit = false;
};

// Row 1 of the variants; row 0 is the base itself.
using BulletCorn0 = BulletVariant<BulletCorn, 1>;
