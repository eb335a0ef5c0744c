#pragma once
// An enemy of class T made, registered and constructed on the server of a
// session harness, upright at the point (as the waves fly them) in the
// world's enemy layer.

#include "base/V3.h"
#include "world/GameWorld.h"

template <class T, class Harness>
T* spawnUprightEnemy(Harness& h, GameWorld* world, V3 at) {
  T* e = nullptr;
  h.asServer([&] {
    e = new T();
    h.serverRole().registerObject(e);
    e->construct();
    e->navigator->setOrientationMode(0);
    e->navigator->setPosition(at, 0.0f, nullptr);
    e->sendNetPostReplicate();
    e->sendNetPostReplicateLate();
    world->enemyLayer->sendAddChild(e);
  });
  return e;
}
