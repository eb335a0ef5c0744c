#pragma once
// A started solo game whose server runs the test's code: its game
// controller and player record, the projectiles' sheets, and objects made
// and registered on the server for the test.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/RegisteredObjects.h"
#include "world/GameWorld.h"

class PlayerInfo;

struct SoloServerFixture : ::testing::Test {
  void SetUp() override {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    objects = std::make_unique<RegisteredObjects>(h);
    h.asServer([&] {
      gc = h.serverRoot()->getGameWorld();
      player = h.serverRoot()->findSoloPlayerInfo();
    });
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    objects.reset();
    sheets.reset();
  }
  template <class F>
  void server(F&& code) {
    h.asServer(code);
  }
  template <class T, class... A>
  T& make(A&&... args) {
    return objects->make<T>(std::forward<A>(args)...);
  }

  GameSessionHarness h{{.gameType = 0, .bCompare = false}};
  std::unique_ptr<ProjectileSheets> sheets;
  std::unique_ptr<RegisteredObjects> objects;
  GameWorld* gc = nullptr;
  PlayerInfo* player = nullptr;
};
