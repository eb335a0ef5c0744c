#pragma once
// The mine bomb of the special weapon: laid where the ship was, it explodes
// where it lies once the server's fuse has burnt down. What is seen is the
// energy pull that its construction adds as its child.

#include "world/GameObject.h"

class SuperMine : public GameObject {
  QEL_DECLARE_CLASS(SuperMine)

 public:
  static constexpr double kFuse = 1.0;

  // The server's fuse (skipped on clients), then the children.
  void tick(double time, double delta) override;

  // The owner (a player record), the place, one missile used; off the
  // server the energy pull and "superMine".
  virtual void local_construct(QelBase* owner, V3 at);
  // The explosion, on every side.
  void local_explode();

  // The senders: each runs its call on every side. z is not sent.
  void construct(PlayerInfo* owner, V3 at);
  void explode();

  double fuse = kFuse;
};
