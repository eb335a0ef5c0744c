#pragma once
// A grown creature thrown at the ships: a BulletLaunchMorbling with a wider
// reach (20), its own skin and scream, and rarer feathers of another kind.

#include "bullets/BulletLaunchMorbling.h"

class BulletLaunchMorblet : public BulletLaunchMorbling {
  QEL_DECLARE_CLASS(BulletLaunchMorblet)

 public:
  static const Values kMorblet;

  BulletLaunchMorblet();

  // The sender of this class's launch call.
  void launch(V3 at, float angle, float newSpeed);
};
