#pragma once
// An attack at the inherited pose: each start makes the owning enemy attack
// once (decided where the role is not a client; the enemy's attack call
// reaches every side). It ends by its duration, else it holds.

#include <cstdint>

#include "nav/NavCommand.h"

class NavAttack : public NavCommand {
  QEL_DECLARE_CLASS(NavAttack)

 public:
  // The inherited pose, then the attack; nothing without an owning enemy.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The command's state, then attackType as a signed varint.
  void netSerializeState(Packet& packet) override;
  void local_setup(int32_t type);
  // Sends the call that every side runs.
  void setup(int32_t type);

  int32_t attackType = 0;
};
