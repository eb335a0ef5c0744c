#pragma once
// A thrown knife: flies straight and cuts a ship's sphere with its blade, a
// segment from its back end forward as long as its skin is wide.

#include "bullets/Bullet.h"

class BulletRamboKnife : public Bullet {
  QEL_DECLARE_CLASS(BulletRamboKnife)

 public:
  // The skin "specialForcesLimbs:4".
  BulletRamboKnife();

  void tick(double time, double delta) override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;

  // The straight launch, then speed.
  virtual void local_launch(float x, float y, float angle, float newSpeed);
  // The sender (firers build the launch call through it): z is not sent.
  void launch(float x, float y, float angle, float newSpeed);

  // Does the blade touch the sphere? Behind the back end only when the back
  // end lies inside the sphere; beside the blade and up to the radius past
  // its tip when the center is within the radius of the blade's line. The
  // sphere's previous center takes no part.
  bool bladeTouches(const HitSphere& sphere);

  // The blade in world coordinates: its back end, its direction and the
  // direction across it, and its length.
  struct Blade {
    V3 back;
    float dx, dy, nx, ny, length;
    bool touches(const HitSphere& sphere) const;
  };
  Blade blade();

  float speed = 0.0f;
};
