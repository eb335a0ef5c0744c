#pragma once
// A started solo game with its client in which the test builds enemies of
// damage stages on the server as a wave does and hits them with the player's
// ship: what the tests of the astronaut, the sphere ship, the saucers and the
// turret share.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "enemies/Enemy.h"
#include "fx/EffectHooks.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleGift.h"
#include "ship/PlayerObject.h"
#include "world/HitSphere.h"
#include "game/MorblingGame.h"
#include "support/game/UprightEnemy.h"

class StageEnemyGame : public MorblingGame {
 protected:
  void SetUp() override {
    MorblingGame::SetUp();
    // Past the wave's first seconds: a kill brings no early-bird bonus.
    gc->waveStats.flightTime = 10.0;
    clientGC->waveStats.flightTime = 10.0;
  }
  void TearDown() override {
    EffectHooks::detailSetting = nullptr;
    MorblingGame::TearDown();
  }

  // An enemy of class T made and constructed on the server, upright at the
  // point in the enemy layer.
  template <class T>
  T* spawn(V3 at) {
    return spawnUprightEnemy<T>(h, gc, at);
  }
  // A hit by the player's ship on the enemy's first sphere at the point, the
  // call that every side runs; the damage done on the server.
  int32_t hit(Enemy* e, int32_t amount, V3 at) {
    const int32_t before = e->health;
    h.asServer([&] {
      ChildIterator(&e->hitSpheres).get<HitSphere>()->damageOwner(ship(), amount, 0, false, at.x, at.y, 0.0f);
    });
    return before - e->health;
  }
  int32_t hit(Enemy* e, int32_t amount) { return hit(e, amount, e->position + V3{0, -20, 0}); }
  GameObject* ship() { return PlayerObject::of(player); }
  void frames(int n) { h.runFrames(n); }
  // The detail setting the effects read.
  static void setDetail(int detail) {
    static int current = 1;
    current = detail;
    EffectHooks::detailSetting = [] { return current; };
  }

  // The pick-ups in the server's drop layer and queue of added objects:
  // food of the type, or power-ups and gifts together.
  int foodOf(int32_t type) {
    int n = 0;
    forEachDrop([&](QelBase* o) {
      if (auto* f = dynamic_cast<CollectibleFood*>(o); f && f->foodType == type) ++n;
    });
    return n;
  }
  // The UIDs of the objects of class T in a layer of the server's and in its
  // queue of added objects.
  template <class T>
  std::set<int32_t> uidsIn(QelBase* layer) {
    std::set<int32_t> out;
    for (QelBase* l : {layer, gc->pendingObjects.get()})
      if (l)
        for (ChildIterator it(l, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
          if (auto* o = dynamic_cast<T*>(it.get<QelBase>())) out.insert(o->objectUID);
    return out;
  }
  int powerUpsAndGifts() {
    int n = 0;
    forEachDrop([&](QelBase* o) { n += dynamic_cast<CollectibleAtom*>(o) || dynamic_cast<CollectibleGift*>(o); });
    return n;
  }

 private:
  void forEachDrop(const std::function<void(QelBase*)>& f) {
    for (QelBase* l : {gc->dropLayer, gc->pendingObjects.get()})
      if (l)
        for (ChildIterator it(l, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) f(it.get<QelBase>());
  }
};
