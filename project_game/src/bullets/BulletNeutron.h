#pragma once
// The neutron gun's shot: a single skin at a constant high speed along the
// ship's heading that hits the first enemy sphere within its reach (a plain
// distance test, no sweep). It tests before it checks its visibility, so a
// shot leaving the view still hits in that tick. BulletNeutron1 and
// BulletNeutron2 are the stronger variants.

#include <cstdint>

#include "bullets/Bullet.h"
#include "bullets/BulletVariant.h"
#include "world/PlayerShot.h"

class BulletNeutron : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletNeutron)

 public:
  struct Variant {
    const char* className;
    const char16_t* skin;
    float hitRadius;
    int32_t damage;
    float speed;
  };
  static const Variant variants[3];

  // Damage 175 of kind 8, "bulletNeutron:0", reach 3 at 512 a second.
  BulletNeutron();
  void applyVariant(const Variant& variant);

  // Flies, and on the server tests, then ends out of view.
  void tick(double time, double delta) override;
  // Its steps' steady speed.
  float straightSpeed() const override;
  // Bullet's impact, then where the shot is shown at detail 1 or more one
  // green vent in a random direction.
  void local_impact(HitSphere* sphere, V3 at) override;

  // Construct with the parent, position, heading and drawn angle; the speed
  // is the shot's own.
  virtual void local_launch(QelBase* parent, V3 at, float angle);
  // The sender: runs the launch on every side; z is not sent.
  void launch(QelBase* parent, V3 at, float angle);
  void launchShot(PlayerInfo* owner, V3 start, float angle, float speed) override;

  float hitRadius = 3.0f;
  float speed = 512.0f;
};

using BulletNeutron1 = BulletVariant<BulletNeutron, 1>;
using BulletNeutron2 = BulletVariant<BulletNeutron, 2>;
