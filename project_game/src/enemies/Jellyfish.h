#pragma once
// A first form of the jellyfish of the water levels: a plain enemy that takes its own construct
// call (the enemy's construction on every side) and does nothing more yet.

#include "enemies/Enemy.h"

class Jellyfish : public Enemy {
  QEL_DECLARE_CLASS(Jellyfish)

 public:
  // The sender of the construction: runs on every side.
  void construct();
};

#include "rpc/JellyfishRPCTable.h"
