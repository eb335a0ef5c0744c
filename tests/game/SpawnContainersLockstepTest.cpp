// Spawn containers and a collision circle in a LAN game of two clients on
// planet 3's level, a frame per net tick: one trigger spawns a group, a timed
// generator and a mixer on every side without a spawn command, the enemies
// fire at their own pace, the generator releases its reserve, the server
// makes a follower for a circle in view and ends it once the camera has left
// the circle behind; the worlds stay equal field by field after every net
// tick and every side sees the same shots fired.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "editor/EditorCollisionCircle.h"
#include "editor/EditorEnemyGenerator.h"
#include "editor/EditorEnemyGroup.h"
#include "editor/EditorEnemyMixer.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorObjectFollower.h"
#include "editor/EditorTrigger.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/MorblingEnemy.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "world/GameController.h"
#include "world/ProfileData.h"

namespace SpawnContainersLockstepTest {

// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;
// Wave 0 starts at rail distance 1000.
constexpr float kWave0Start = 1000.0f;
constexpr int32_t kTriggerUID = 1;
constexpr int32_t kCircleUID = 2;

template <class T>
T* addItem(QelBase* list, int32_t uid, V3 position = V3()) {
  auto* item = new T();
  item->editorObjectUID = uid;
  item->position = position;
  item->updateXform();
  list->addChild(item);
  return item;
}

// Morblings that fire every second or so, the first after half a second.
EditorMorbling* addShooter(EditorLevel& level, int32_t uid, V3 position) {
  auto* morbling = addItem<EditorMorbling>(level.miscList, uid, position);
  morbling->autofire_minFireSeparation = 0.75;
  morbling->autofire_maxFireSeparation = 1.25;
  morbling->autofire_firstFireSeparation = 0.5;
  return morbling;
}

// Every side loads the same rail, trigger, containers and circle.
struct ContainerLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    EditorLevel* level = makeRailLevel({{0, 0, 0}, {0, kWave0Start, 2}, {0, 4000, 0}, {0, 7000, 2}, {0, 8000, 0}});
    EditorMorbling* left = addShooter(*level, 10, V3(-150, 0, 0));
    EditorMorbling* right = addShooter(*level, 11, V3(150, 0, 0));
    auto* group = addItem<EditorEnemyGroup>(level->miscList, 20);
    group->pMember[0].set(left);
    group->pMember[1].set(right);
    group->pMember[2].set(left);
    auto* generator = addItem<EditorEnemyGenerator>(level->miscList, 21);
    generator->pContainedEnemy.set(right);
    generator->instancesToSpawn = 3;
    generator->initialDelay = 0.5;
    generator->separationDelayMin = 0.5;
    generator->separationDelayMax = 1.0;
    auto* mixer = addItem<EditorEnemyMixer>(level->miscList, 22);
    mixer->pEnemyType[0].set(left);
    mixer->pEnemyType[1].set(group);
    mixer->spawnFrequency1 = 2;
    auto* trigger = addItem<EditorTrigger>(level->triggerList, kTriggerUID);
    trigger->railActivationLength = kWave0Start + 40.0f;
    trigger->pSpawned[0].set(group);
    trigger->pSpawned[1].set(generator);
    trigger->pSpawned[2].set(mixer);
    // Ahead of the camera when the trigger fires; left behind later.
    auto* circle = addItem<EditorCollisionCircle>(level->collisionList, kCircleUID, V3(200, kWave0Start + 200, 0));
    circle->circleRadius = 40.0f;
    return std::unique_ptr<SceneryLevel>(level);
  }
};

int countOf(QelBase* layer, const ClassInfo* cls) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) n += it.get<QelBase>()->getClass() == cls;
  return n;
}

TEST(SpawnContainersLockstep, LanTwoClientsSpawnTheContainersAndTheFollowerAliveAndSeeTheSameShots) {
  ContainerLevels levels;
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = 0.05});
  h.profile().startChapter = kLevelChapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* gc = h.serverRoot()->getGameController();
  std::vector<GameController*> sides{gc};
  for (int i = 0; i < h.clientCount(); ++i) sides.push_back(h.clientRoot(i)->getGameController());

  // The shots each side has seen, by UID (a shot lives a few frames at least).
  std::vector<std::set<int32_t>> shots(sides.size());
  auto noteShots = [&] {
    for (size_t s = 0; s < sides.size(); ++s)
      for (ChildIterator it(sides[s]->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        shots[s].insert(it.get<QelBase>()->objectUID);
  };
  auto run = [&](const std::function<bool()>& until, int frames) {
    return h.runUntil([&] {
      noteShots();
      return until();
    }, frames);
  };
  auto fired = [&] {
    auto* level = dynamic_cast<EditorLevel*>(gc->level.get());
    return level && level->findTriggerPointByUID(kTriggerUID)->fired;
  };
  ASSERT_TRUE(run(fired, 60 * 20)) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // The group of 3, the generator and the mixer's choice for sequence 0
  // (type 1, a second group of 3) on every side.
  for (GameController* side : sides) {
    EXPECT_EQ(countOf(side->enemyLayer, EnemyGroup::staticClass()), 2);
    EXPECT_EQ(countOf(side->enemyLayer, EnemyGenerator::staticClass()), 1);
  }
  EXPECT_EQ(h.uidClasses(0), h.uidClasses(GameSessionHarness::SERVER));
  EXPECT_EQ(h.uidClasses(1), h.uidClasses(GameSessionHarness::SERVER));

  // The server makes the circle's follower while the circle is in view.
  int32_t followerUID = -1;
  h.asServer([&] {
    EditorObjectFollower* follower = EditorObjectFollower::spawn(kCircleUID);
    gc->sceneryLayerBack2->sendAddChild(follower);
    followerUID = follower->objectUID;
  });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (int i = 0; i < h.clientCount(); ++i) {
    auto* copy = h.onClient<EditorObjectFollower>(i, followerUID);
    ASSERT_TRUE(copy) << i;
    EXPECT_TRUE(copy->getFollowedObject()) << i;
  }

  // The generator releases its reserve; the enemies fire; the camera leaves
  // the circle behind.
  auto* generatorItem = dynamic_cast<EditorEnemyGenerator*>(
      EditorLevel::findEditorObjectByUID(dynamic_cast<EditorLevel*>(gc->level.get())->miscList, 21));
  ASSERT_TRUE(generatorItem);
  const int32_t generatorUID = generatorItem->runtime_getSpawnedObject(0)->objectUID;
  ASSERT_TRUE(run([&] { return !h.onServer<EditorObjectFollower>(followerUID); }, 20 * 20))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (int i = 0; i < h.clientCount(); ++i) EXPECT_FALSE(h.onClient<EditorObjectFollower>(i, followerUID)) << i;
  auto* generator = h.onServer<EnemyGenerator>(generatorUID);
  ASSERT_TRUE(generator);
  EXPECT_FALSE(generator->reserveContainer.hasMember()) << "every member released";
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();

  EXPECT_GT(shots[0].size(), 3u) << "the enemies fired";
  for (size_t s = 1; s < sides.size(); ++s) EXPECT_EQ(shots[s], shots[0]) << "client " << s - 1;
}

}  // namespace SpawnContainersLockstepTest
