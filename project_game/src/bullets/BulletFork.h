#pragma once
// The utensil poker's shot: a single skin that flies straight along its
// heading at a constant speed and hits the first enemy sphere within a fixed
// reach of 8 (a plain distance test, no sweep). It tests before it checks its
// visibility, so a shot leaving the view still hits in that tick.
// BulletFork1 is the stronger variant (450, "bulletFork:1").

#include <cstdint>

#include "bullets/Bullet.h"
#include "bullets/BulletVariant.h"
#include "world/PlayerShot.h"

class BulletFork : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletFork)

 public:
  struct Variant {
    const char* className;
    const char16_t* skin;
    int32_t damage;
  };
  static const Variant variants[2];
  static constexpr float kReach = 8.0f;

  // Damage 300 of kind 64, "bulletFork:0", at 512 a second.
  BulletFork();
  void applyVariant(const Variant& variant);

  // Flies, and on the server tests, then ends out of view.
  void tick(double time, double delta) override;
  // Its steps' steady speed.
  float straightSpeed() const override;

  // Construct with the parent, position, heading and drawn angle; the speed
  // is the shot's own.
  virtual void local_launch(QelBase* parent, V3 at, float angle);
  // The sender: runs the launch on every side; z is not sent.
  void launch(QelBase* parent, V3 at, float angle);
  void launchShot(PlayerInfo* owner, V3 start, float angle, float speed) override;

  float speed = 512.0f;
};

using BulletFork1 = BulletVariant<BulletFork, 1>;
