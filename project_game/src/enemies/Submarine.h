#pragma once
// A first form of the submarine: a plain enemy whose construct call carries
// the identity of its level placeholder, which it keeps; nothing more yet.

#include <cstdint>

#include "enemies/Enemy.h"

class Submarine : public Enemy {
  QEL_DECLARE_CLASS(Submarine)

 public:
  // The enemy's construction, and the placeholder's identity kept.
  void local_construct(int32_t placeholderUID);
  // The sender: runs on every side.
  void construct(int32_t placeholderUID);

  int32_t editorObjectUID = -1;
};

#include "rpc/SubmarineRPCTable.h"
