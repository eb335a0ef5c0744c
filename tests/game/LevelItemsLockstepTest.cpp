// A solo game on a level planet in lockstep with level items read from a
// level file's bytes: the camera rail of nodes read back drives both sides'
// cameras alike, and a trigger fired on both sides spawns a plain enemy
// through a spawnable item into the enemy layer once, on the server.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/A99Object.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTrigger.h"
#include "enemies/Enemy.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/game/StubWave.h"
#include "world/GameController.h"
#include "world/ProfileData.h"

namespace LevelItemsLockstepTest {

namespace {

constexpr double kStep = 1.0 / 60;
// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;

// Every side loads a level whose rail came out of a level file's bytes.
struct ReadBackLevelFiles : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    return std::unique_ptr<SceneryLevel>(makeRailLevelReadBack(
        {{0, 0, 0}, {0, 800, 1}, {0, 1600, 2}, {600, 1600, 0, 200.0f, 100.0f}, {600, 2400, 2}, {600, 3000, 0}}));
  }
};

// A spawnable item that stands for a plain enemy: made and registered on the
// server, recorded under its sequence, filed by the caller into the enemy
// layer; a client spawns nothing of its own.
class EnemySpawner : public A99Object {
 public:
  QelBase* spawnInGameObject(int32_t& sequence) override {
    if (!ReplicationRole::current || !ReplicationRole::current->isServer()) return nullptr;
    auto* enemy = new Enemy();
    ReplicationRole::current->registerObject(enemy);
    enemy->construct();
    runtime_addSpawnedObject(sequence, enemy);
    ++spawns;
    return enemy;
  }
  QelBase* getSpawnedObjectList() override {
    GameWorld* gc = currentGameController();
    return gc ? gc->enemyLayer : nullptr;
  }
  int spawns = 0;
};

std::vector<int32_t> enemyUIDs(GameWorld* gc) {
  std::vector<int32_t> uids;
  for (ChildIterator it(gc->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* enemy = dynamic_cast<Enemy*>(it.get<QelBase>())) uids.push_back(enemy->objectUID);
  return uids;
}

EditorLevel* levelOf(GameController* gc) { return static_cast<EditorLevel*>(gc->level.get()); }

// A started solo game at the level chapter, its waves stubs of that length.
struct LevelGame {
  explicit LevelGame(double waveSeconds) : stubs(waveSeconds), h({.gameType = 0, .timeStep = kStep}) {
    h.profile().startChapter = kLevelChapter;
    // The ships' shield rings fade on the clients alone (their colour's alpha).
    h.ignoredProperties.insert("color");
    h.start();
    gc = h.serverRoot()->getGameController();
    cc = h.clientRoot(0)->getGameController();
  }
  bool ready() const { return !h.firstDifference && gc && cc && gc->level && cc->level; }

  ReadBackLevelFiles files;
  StubWaves stubs;
  GameSessionHarness h;
  GameController* gc = nullptr;
  GameController* cc = nullptr;
};

}  // namespace

TEST(LevelItemsLockstep, ARailReadFromALevelFileDrivesBothSidesAlike) {
  LevelGame game(6.0);
  ASSERT_TRUE(game.ready()) << game.h.firstDifference.describe();
  GameSessionHarness& h = game.h;
  GameController *gc = game.gc, *cc = game.cc;
  ASSERT_EQ(levelOf(gc)->getCameraRailNodeCount(), 6);
  EXPECT_EQ(levelOf(gc)->getCameraRailNode(4)->railDistance, 3000.0f);
  EXPECT_EQ(levelOf(gc)->getCameraRailNode(4)->waveIndex, 1);
  int32_t farthestNode = 0;
  for (int i = 0; i < 25 * 60 && !h.firstDifference; ++i) {
    h.frame();
    if (h.serverRole().bNetTick) {
      ASSERT_EQ(levelOf(cc)->cameraPosition.x, levelOf(gc)->cameraPosition.x) << "frame " << i;
      ASSERT_EQ(levelOf(cc)->cameraPosition.y, levelOf(gc)->cameraPosition.y) << "frame " << i;
    }
    farthestNode = std::max(farthestNode, gc->railNode);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_GE(farthestNode, 3) << "the camera travelled the rail into the first wave";
  EXPECT_EQ(cc->railNode, gc->railNode);
}

TEST(LevelItemsLockstep, ATriggerFiredOnBothSidesSpawnsOneEnemyThroughItsItem) {
  LevelGame game(30.0);
  ASSERT_TRUE(game.ready()) << game.h.firstDifference.describe();
  GameSessionHarness& h = game.h;
  GameController *gc = game.gc, *cc = game.cc;
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();

  // Each side's document holds its own trigger and item, as each reads its
  // own copy of the level file.
  struct SideItems {
    EnemySpawner* spawner;
    EditorTrigger* trigger;
  };
  auto addItems = [](EditorLevel* level) {
    auto* spawner = new EnemySpawner();
    auto* trigger = new EditorTrigger();
    level->miscList->addChild(spawner);
    level->triggerList->addChild(trigger);
    trigger->pSpawned[3].set(spawner);
    return SideItems{spawner, trigger};
  };
  const SideItems server = addItems(levelOf(gc)), client = addItems(levelOf(cc));
  const std::vector<int32_t> serverBefore = enemyUIDs(gc);
  // The firing runs on every side, as the level wave's call does.
  h.asServer([&] { server.trigger->runtime_trigger(); });
  h.asClient(0, [&] { client.trigger->runtime_trigger(); });
  EXPECT_TRUE(server.trigger->fired && client.trigger->fired);
  EXPECT_EQ(server.spawner->spawns, 1);
  EXPECT_EQ(client.spawner->spawns, 0);
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();

  std::vector<int32_t> spawned = enemyUIDs(gc);
  ASSERT_EQ(spawned.size(), serverBefore.size() + 1);
  const int32_t uid = server.spawner->runtime_getSpawnedObject(0)->objectUID;
  EXPECT_GT(uid, 0);
  EXPECT_EQ(spawned.back(), uid);
  EXPECT_EQ(enemyUIDs(cc), spawned) << "the client holds the server's enemy and no other";
  EXPECT_EQ(h.uidClasses(0), h.uidClasses(GameSessionHarness::SERVER));
  EXPECT_EQ(client.spawner->spawnedObjects.getChildCount(), 0);
}

}  // namespace LevelItemsLockstepTest
