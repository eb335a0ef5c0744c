#pragma once
// A still enemy at a point of a session harness's world with one hit sphere
// and health that no test's fire wears out: the server makes it and sends it
// to every side, then each side gives its copy the sphere (as an enemy's own
// construction would), listed among the enemies' spheres, so that the server
// hits it and the impacts name it on the clients too.

#include <gtest/gtest.h>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "support/game/EverySide.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

inline Enemy* spawnSturdyTarget(GameSessionHarness& h, V3 at, float radius) {
  GameWorld* world = h.serverRoot()->getGameWorld();
  Enemy* target = h.createOnServer<Enemy>(
      [&](Enemy& e) {
        e.construct();
        e.setHealth(1 << 30, -1);
        e.navigator->setPosition(at, 0.0f, nullptr);
      },
      [&](Enemy* e) { world->enemyLayer->sendAddChild(e); });
  EXPECT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const int32_t uid = target->objectUID;
  onEverySide(h, [&](NetRole& role) {
    auto* e = dynamic_cast<Enemy*>(role.lookupObject(uid));
    ASSERT_NE(e, nullptr);
    auto* sphere = new HitSphere();
    role.registerObject(sphere);
    sphere->local_attach(e, V3{}, radius);
    e->hitSpheres.addChild(sphere);
    e->getChildRefs(currentGameController()->enemyHitSphereList);
  });
  return target;
}
