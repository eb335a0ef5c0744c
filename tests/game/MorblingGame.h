#pragma once
// A started solo game (a server and its client) in which the test builds
// morblings on the server the way a wave does, and the helpers that the
// morbling and generator tests share.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/MorblingEnemy.h"
#include "object/ChildIterator.h"
#include "support/game/FirstPlayer.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

// The children of a layer of class T, hidden ones included.
template <class T>
int countOfClass(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<T*>(it.get<QelBase>())) ++n;
  return n;
}

class MorblingGame : public ::testing::Test {
 protected:
  explicit MorblingGame(bool bCompare = false, double timeStep = 1.0 / 60)
      : h({.gameType = 0, .clients = 1, .timeStep = timeStep, .bCompare = bCompare}) {}

  void SetUp() override {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    gc = h.serverRoot()->getGameWorld();
    clientGC = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
    ASSERT_TRUE(gc && clientGC && player);
  }
  void TearDown() override { sheets.reset(); }

  // n enemies of class T built on the server as a wave builds them, each
  // handed on by add (into a group, a generator or a layer).
  template <class T = MorblingEnemy, class Add>
  std::vector<T*> morblings(int n, Add&& add) {
    std::vector<T*> out;
    h.asServer([&] {
      for (int i = 0; i < n; ++i) {
        auto* m = new T();
        h.serverRole().registerObject(m);
        m->construct();
        m->sendNetPostReplicate();
        m->sendNetPostReplicateLate();
        add(m);
        out.push_back(m);
      }
    });
    return out;
  }
  // The same straight into the enemy layer.
  template <class T = MorblingEnemy>
  T* inPlay() {
    return morblings<T>(1, [&](T* m) { gc->enemyLayer->sendAddChild(m); }).front();
  }

  // Kills on the server, as a hit would, by the player's object or by nobody.
  void kill(Enemy* e, GameObject* killer = nullptr) {
    h.asServer([&] { e->onKilled(killer); });
  }

  template <class T>
  T* onClient(QelBase* o) {
    return h.onClient<T>(0, o->objectUID);
  }

  GameSessionHarness h;
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* gc = nullptr;
  GameWorld* clientGC = nullptr;
  PlayerInfo* player = nullptr;
};
