#pragma once
// The base of the enemies: so far the part that moves them. Its navigator is
// made on every side by the construction call; the enemy ticks it and takes
// over its position (and its rotation, unless the navigator's orientation
// mode leaves the enemy's own alone).

#include "world/GameObject.h"

class Navigator;

class Enemy : public GameObject {
  QEL_DECLARE_CLASS(Enemy)

 public:
  Enemy();
  // The navigator goes with the enemy (on every side).
  ~Enemy() override;

  // The navigator's tick and pose, then the object's own tick.
  void tick(double time, double delta) override;
  bool onEvent(const Event& event) override;

  // Makes and registers the navigator on every side and makes this enemy its
  // owner.
  virtual void local_construct();
  // Sends the construction call; once, right after the enemy is registered.
  void construct();

  Navigator* navigator = nullptr;

 private:
  // Watches the navigator, which goes on its own when a session ends.
  TargetLink navigatorLink;
};
