/*
 * Teardown takes two passes: everything is unregistered as the server while all the objects still
 * exist, and only then are they deleted, newest first.
 */
#include "support/game/RegisteredObjects.h"

#include "support/game/GameSessionHarness.h"

RegisteredObjects::~RegisteredObjects() {
  h.asServer([&] {
    for (auto& [o, bOwned] : objects) h.serverRole().unregisterObject(o);
  });
  // Flagged entries, such as a target's sphere, are left to their owner; deleting them here too
  // would free them twice.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (!it->second) delete it->first;
}

void RegisteredObjects::add(QelBase* o, bool bOwnedByOther) {
  h.serverRole().registerObject(o);
  objects.emplace_back(o, bOwnedByOther);
}
