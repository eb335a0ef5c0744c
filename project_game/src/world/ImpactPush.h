#pragma once
// What the receiver of a hit may read of the projectile that hit it, which
// the projectiles area builds: the factor by which its impact pushes.

class ImpactPush {
 public:
  virtual ~ImpactPush() = default;
  virtual float getImpactPush() const = 0;
};
