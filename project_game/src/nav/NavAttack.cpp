/*
 * Takes over the pose it is started with and, outside client scope, has the owning enemy attack
 * from that position with the replicated attackType.
 */
#include "nav/NavAttack.h"
#include "nav/NavigationCalls.h"

#include "object/ClientScope.h"
#include "object/Packet.h"
#include "nav/Navigable.h"

QEL_REGISTER_CLASS(NavAttack, NavCommand, QEL_FACTORY(NavAttack));

void NavAttack::start(V3 startPosition, float startHeading, Navigable*) {
  position = startPosition;
  heading = startHeading;
  ClientScope scope;
  // The pose is set before this return, so a client holds the same place without deciding the
  // attack itself.
  if (scope.bActive) return;
  if (Navigable* owner = getOwner()) owner->attack(position, attackType);
}

void NavAttack::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  packet.doVarInt(&attackType);
}

void NavAttack::local_setup(int32_t type) { attackType = type; }

void NavAttack::setup(int32_t type) { RPC_NavAttack_setup::call(this, type); }
