#pragma once
// The base of the ship's special weapon, the missile control: on the server
// each press of the player's missile button, while the ship is in play and
// missiles are left, spends one missile and launches from the ship along its
// heading. What a launch makes is the subclass's (the missile launcher).

#include "world/CarriedWeapon.h"

class SpecialWeapon : public CarriedWeapon {
  QEL_DECLARE_CLASS(SpecialWeapon)

 public:
  // The children, then the trigger (server only).
  void tick(double time, double delta) override;

  // The owner link points at the object (the ship passes its player).
  virtual void local_attach(QelBase* object);
  // What a launch makes; nothing in the base.
  virtual void local_launch(V3 at, float angle);

  // The senders: each runs its call on every side. z is not sent: 0 everywhere.
  void attach(QelBase* object) override;
  void launch(V3 at, float angle);
};
