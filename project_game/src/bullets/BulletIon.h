#pragma once
// The ion blaster's bolt: a single skin that starts slow and accelerates
// along the ship's heading, and hits the first enemy sphere within its reach
// (a plain distance test, no sweep). Hidden from view it ends before it
// tests. BulletIon1 is the stronger variant (reach 10, damage 200,
// "bulletIon:1").

#include <cstdint>

#include "bullets/Bullet.h"
#include "bullets/BulletVariant.h"
#include "world/PlayerShot.h"

class BulletIon : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletIon)

 public:
  struct Variant {
    const char* className;
    const char16_t* skin;
    float hitRadius;
    int32_t damage;
  };
  static const Variant variants[2];

  // Damage 100 of kind 2, "bulletIon:0".
  BulletIon();
  void applyVariant(const Variant& variant);

  // Speeds up, flies, and on the server ends out of view or tests.
  void tick(double time, double delta) override;
  // The accelerated step: the bolt speeds up before each step, so a
  // client's copy that is a step behind leads by the longer one.
  float nextStepLength(double delta) const override;
  // GameObject's, then speed as its raw 32 bits, so that a client's copy
  // goes on accelerating from exactly the server's value.
  void netSerializeState(Packet& packet) override;
  // Bullet's impact, then where the shot is shown at detail 1 or more three
  // white sparks with the orange flare.
  void local_impact(HitSphere* sphere, V3 at) override;

  // Construct with the parent, position, heading and drawn angle; the speed
  // is the bolt's own.
  virtual void local_launch(QelBase* parent, V3 at, float angle);
  // The sender: runs the launch on every side; z is not sent.
  void launch(QelBase* parent, V3 at, float angle);
  void launchShot(PlayerInfo* owner, V3 start, float angle, float speed) override;

  // Is the point strictly closer than reach + radius to the sphere's center?
  static bool withinReach(const HitSphere& sphere, V3 point, float reach);

  // The speed after an acceleration over delta seconds.
  float speedAfter(double delta) const;

  float hitRadius = 6.0f;
  float acceleration = 384.0f;
  float speed = 128.0f;
};

using BulletIon1 = BulletVariant<BulletIon, 1>;
