#pragma once
// What the receiver of a hit may read of the projectile that hit it, which
// the projectiles area builds: the factor by which its impact pushes.

#include "object/QelBase.h"

class ImpactPush {
 public:
  virtual ~ImpactPush() = default;
  virtual float getImpactPush() const = 0;

  // The push factor of a hit's attacker: a projectile's own, 1 for anything
  // else.
  static float of(const QelBase* attacker) {
    const auto* projectile = dynamic_cast<const ImpactPush*>(attacker);
    return projectile ? projectile->getImpactPush() : 1.0f;
  }
};
