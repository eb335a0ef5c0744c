#pragma once
// What the player's ship needs of every weapon it carries (its gun and its
// missile launcher), which the weapons area builds: the attach call. The
// ship makes its weapons by their registered classes.

#include "world/GameObject.h"

class CarriedWeapon : public GameObject {
 public:
  // The sender: the weapon belongs to the owner (a player record), on every
  // side.
  virtual void attach(QelBase* owner) = 0;
};
