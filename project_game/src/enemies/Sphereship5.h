#pragma once
// A first form of the sphere ship: a plain enemy that takes its own construct
// call (the enemy's construction on every side) and does nothing more yet.

#include "enemies/Enemy.h"

class Sphereship5 : public Enemy {
  QEL_DECLARE_CLASS(Sphereship5)

 public:
  // The sender of the construction: runs on every side.
  void construct();
};

#include "rpc/Sphereship5RPCTable.h"
