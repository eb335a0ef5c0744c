#pragma once
// A weapon outlet that stays on the ship and fires every frame: a bullet that
// survives its hits and whose firing counts no shots. Its impacts still count
// as shots impacted and damage dealt.

#include "bullets/Bullet.h"

class BulletOutlet : public Bullet {
  QEL_DECLARE_CLASS(BulletOutlet)

 public:
  BulletOutlet();
};
