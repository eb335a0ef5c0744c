#pragma once
// The steps shared by the ice and coop bosses' fights: a new world object
// made, registered under the role's next UID, set up by its call and given
// the post-replicate pair; a movement command started on a navigator; the
// synchronised draws; and which side this code runs on.

#include <cstdint>

#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"

namespace BossSpawn {

template <class T, class Setup>
T* make(Setup&& setup) {
  T* object = new T();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  setup(*object);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  return object;
}

// make, then the command started on the navigator (dropped without one).
template <class T, class Setup>
T* startOn(Navigator* navigator, Setup&& setup) {
  T* command = make<T>(setup);
  if (navigator) navigator->startCommand(command);
  return command;
}

inline float netF(float bound) { return THEROLE ? THEROLE->netRandom.getF(bound) : 0.0f; }
inline uint32_t netI(uint32_t n) { return THEROLE ? THEROLE->netRandom.getI(n) : 0u; }

// True away from the server: the sides that draw and sound.
inline bool drawsHere() {
  ServerScope server;
  return !server.bActive;
}
// True where no client scope is active: the side that decides.
inline bool decidesHere() {
  ClientScope client;
  return !client.bActive;
}

}  // namespace BossSpawn
