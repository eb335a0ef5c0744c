#pragma once
// A solo game with one client on the 1/60 step, from chapter 1, its ship in
// play and a step runner in the server's effect layer, for the tests that fire
// the ship's weapon where the ship fires it and compare both sides.

#include <gtest/gtest.h>

#include <vector>

#include "bullets/Bullet.h"
#include "object/QelBase.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/game/ShipsInPlay.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

struct SoloShipSession : ::testing::Test {
  void SetUp() override {
    h.profile().startChapter = 1;
    h.start();
    afterStart();
    ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
    h.asServer([&] {
      player = h.serverRoot()->findSoloPlayerInfo();
      ship = player ? PlayerObject::of(player) : nullptr;
    });
    ASSERT_NE(ship, nullptr);
    h.asServer([&] { h.serverRoot()->getGameWorld()->effectLayer->addChild(inTick = new InTick()); });
  }
  // What a test makes once the session has started, before the ships come in.
  virtual void afterStart() {}

  Weapon* serverWeapon() { return static_cast<Weapon*>(ship->getWeapon()); }
  Weapon* clientWeapon() {
    return static_cast<Weapon*>(h.onClient<PlayerObject>(0, ship->objectUID)->getWeapon());
  }
  // The shots in a side's players' shot layer, in their order there.
  static std::vector<Bullet*> bulletsIn(MyRootObject* root) {
    std::vector<Bullet*> out;
    for (BasicLink* c = root->getGameWorld()->playerBulletLayer->pFirstChild; c; c = c->pNext)
      if (auto* b = dynamic_cast<Bullet*>(static_cast<QelBase*>(c))) out.push_back(b);
    return out;
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60}};
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
  InTick* inTick = nullptr;
};
