#pragma once
// Runs code as a role's own: the current role is that role while the code
// runs (outside any remote call) and the previous one again afterwards.

#include "net/NetRole.h"

template <class F>
void runAsRole(NetRole& role, F&& code) {
  NetRole* previous = THEROLE;
  ::ReplicationRole::current = &role;
  code();
  ::ReplicationRole::current = previous;
}
