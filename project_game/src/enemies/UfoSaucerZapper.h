#pragma once
// A first form of the zapping UFO saucer: a plain enemy that takes its own construct
// call (the enemy's construction on every side) and does nothing more yet.

#include "enemies/Enemy.h"

class UfoSaucerZapper : public Enemy {
  QEL_DECLARE_CLASS(UfoSaucerZapper)

 public:
  // The sender of the construction: runs on every side.
  void construct();
};

#include "rpc/UfoSaucerZapperRPCTable.h"
