// A placed crystal, a cave plant's pod and a sliding crystal in a LAN game of
// two clients, each peer with its own copy of a level that holds their
// items: the first player's shots break the crystal stage by stage, swell
// the pod until it bursts into its fruits and break the sliding crystal
// while it slides out, stays and slides back. The worlds stay equal field by
// field after every net tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorCrystal.h"
#include "editor/EditorLevel.h"
#include "editor/ParallaxLayer.h"
#include "enemies/CavePlant.h"
#include "enemies/Crystal2.h"
#include "enemies/CrystalSmall.h"
#include "object/ChildIterator.h"
#include "pickups/CollectiblePlant.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace CrystalsAndPlantLockstepTest {

namespace {

constexpr int32_t kCrystalUID = 3, kPlantUID = 4, kPathUID = 5;
// One frame per net tick: a LAN server sends its calls at each net tick.
constexpr double kStep = 0.05;

EditorLevel* makeLevel() {
  auto* level = new EditorLevel();
  auto* crystal = new EditorCrystal();
  crystal->editorObjectUID = kCrystalUID;
  crystal->position = V3(-250.0f, -60.0f, 0.0f);
  crystal->rotation = V3(0.0f, 0.0f, 0.3f);
  crystal->scale = V3(0.5f, 0.5f, 1.0f);
  crystal->color = 0xFFC0E0FFu;
  level->miscList->addChild(crystal);
  auto* path = new EditorBezierPath();
  path->editorObjectUID = kPathUID;
  path->appendVertex(V3(150.0f, -240.0f, 0.0f));
  path->appendVertex(V3(150.0f, -80.0f, 0.0f));
  path->refresh();
  level->bezierList->addChild(path);
  auto* plant = new EditorCavePlant();
  plant->editorObjectUID = kPlantUID;
  plant->position = V3(150.0f, 0.0f, 0.0f);
  plant->updateXform();
  plant->pBezier.set(path);
  plant->fruitColor = 0xFFFFA040u;
  level->getLayer(EditorLevel::LAYER_FRONT)->addChild(plant);
  return level;
}

TEST(CrystalsAndPlantLockstep, ACrystalAPodAndASlidingCrystalShotApartStayInStepOnBothClients) {
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = kStep, .bCompare = true});
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_EQ(h.clientCount(), 2);
  std::vector<GameWorld*> worlds{h.serverRoot()->getGameWorld()};
  for (int i = 0; i < h.clientCount(); ++i) worlds.push_back(h.clientRoot(i)->getGameWorld());
  for (GameWorld* world : worlds) {
    world->level = makeLevel();
    world->level->setLoadedPlanet(world->sceneryPlanet);
  }
  GameWorld* gc = worlds[0];
  PlayerInfo* player = nullptr;
  for (ChildIterator it(h.serverRoot()->getPlayerInfoList(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !player; it.step())
    player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
  ASSERT_NE(player, nullptr);

  // The shot that hits: a player's object in the player bullet layer.
  GameObject* shot = nullptr;
  h.asServer([&] {
    shot = new GameObject();
    h.serverRole().registerObject(shot);
    shot->setPlayerOwner(player);
    shot->sendNetPostReplicate();
    shot->sendNetPostReplicateLate();
    gc->playerBulletLayer->sendAddChild(shot);
  });
  const auto add = [&](auto* o) { gc->enemyLayer->sendAddChild(o); };
  auto* crystal = h.createOnServer<Crystal2>([](Crystal2& c) { c.construct(kCrystalUID); }, add);
  auto* pod = h.createOnServer<CavePlant>([](CavePlant& p) { p.construct(kPlantUID); }, add);
  auto* sliding = h.createOnServer<CrystalSmall>(
      [](CrystalSmall& c) { c.construct(V3(0.0f, 150.0f, 0.0f), -1.5707964f, 0.5f, 0xFF80FFC0u, 0.5, 1.0, 2.0, 2.0); },
      add);
  const int32_t uids[] = {crystal->objectUID, pod->objectUID, sliding->objectUID};
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(pod->fruitCount, h.onClient<CavePlant>(1, uids[1])->fruitCount);

  // A hit on each live one's first enabled sphere every net tick.
  const auto hitAll = [&](int32_t amount) {
    h.asServer([&] {
      for (int32_t uid : uids) {
        auto* e = h.onServer<Enemy>(uid);
        if (!e || e->bDead) continue;
        for (ChildIterator it(&e->hitSpheres); !it.bAtEnd; it.step())
          if (auto* s = it.get<HitSphere>(); s && s->bEnabled) {
            s->damageOwner(shot, amount, 0, false, s->center.x, s->center.y, 0.0f);
            break;
          }
      }
    });
  };
  int32_t fruits = 0;
  for (int frame = 0; frame < 120 && !h.firstDifference; ++frame) {
    hitAll(frame < 60 ? 100 : 300);
    h.frame();
    int32_t n = 0;
    for (ChildIterator it(gc->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      n += dynamic_cast<CollectiblePlant*>(it.get<QelBase>()) != nullptr;
    fruits = std::max(fruits, n);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  for (int32_t uid : uids) EXPECT_EQ(h.onServer<Enemy>(uid), nullptr) << "shot apart";
  EXPECT_GE(fruits, 2);
  EXPECT_GT(player->score, 25000 + 1000 + 1);
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  for (GameWorld* world : worlds) world->level = nullptr;
}

}  // namespace

}  // namespace CrystalsAndPlantLockstepTest
