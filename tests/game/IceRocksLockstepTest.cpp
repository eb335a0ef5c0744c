// Ice rocks in a LAN game of two clients on a level with a terrain strip: a
// trigger spawns a thrower group of nine throws, which every side builds
// alike inside the trigger's call (the same rock UIDs, points, speeds and
// angles, the same generator states, no spawn command); the rocks fly, break
// on the strip and are shot down, and the worlds stay equal field by field
// after every net tick.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/ClassInfo.h"
#include "editor/A99Object.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorIceRocks.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "editor/EditorTrigger.h"
#include "enemies/IceRock.h"
#include "object/ChildIterator.h"
#include "object/RPC.h"
#include "object/RoleRecorder.h"
#include "rpc/IceRockRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "world/GameController.h"
#include "world/HitSphere.h"
#include "world/ProfileData.h"

namespace IceRocksLockstepTest {

// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;
constexpr float kWave0Start = 1000.0f;
constexpr float kTrigger = 1050.0f;
constexpr int32_t kThrows = 9;
constexpr int32_t kThrowerUID = 10;

// A test's spawn container: throws the thrower for sequences 0 .. 8, each
// rock filed as a trigger files its item's object, and spawns nothing of
// its own.
class ThrowerGroup : public A99Object {
 public:
  QelBase* spawnInGameObject(int32_t& sequence) override {
    for (int32_t s = sequence; s < sequence + kThrows; ++s) {
      int32_t member = s;
      if (QelBase* rock = thrower->spawnInGameObject(member)) thrower->getSpawnedObjectList()->sendAddChild(rock);
    }
    return nullptr;
  }
  EditorIceRocks* thrower = nullptr;
};

// Every side loads the same rail with a path across the lower play field at
// the trigger, a thrower on it, the group, its trigger and a strip above,
// which the camera's climb brings down onto the rocks.
struct RockLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    EditorLevel* level =
        makeRailLevel({{0, 0, 0}, {0, kWave0Start, 2}, {0, 4000, 0}, {0, 7000, 2}, {0, 9000, 0}});
    auto* path = new EditorBezierPath();
    path->editorObjectUID = 11;
    path->position = V3(-250.0f, kTrigger - 120.0f, 0.0f);
    path->updateXform();
    path->appendVertex(V3(0, 0, 0));
    path->appendVertex(V3(300, 0, 0));
    path->refresh();
    level->bezierList->addChild(path);
    auto* thrower = new EditorIceRocks();
    thrower->editorObjectUID = kThrowerUID;
    thrower->pSpawnBezier.set(path);
    level->miscList->addChild(thrower);
    auto* group = new ThrowerGroup();
    group->editorObjectUID = 12;
    group->thrower = thrower;
    level->miscList->addChild(group);
    auto* trigger = new EditorTrigger();
    trigger->editorObjectUID = 13;
    trigger->railActivationLength = kTrigger;
    trigger->pSpawned[0].set(group);
    level->triggerList->addChild(trigger);
    auto* strip = new EditorTerrain();
    strip->resizeTerrain(21, 100);
    for (float& h : strip->heights[1]) h = -100.0f;
    strip->position = V3(0.0f, kTrigger + 250.0f, 0.0f);
    strip->updateXform();
    level->terrainList->addChild(strip);
    return std::unique_ptr<SceneryLevel>(level);
  }
};

// What one role does with ice rocks: the rocks it registers, the rock
// spawn commands and construct calls it sends, and the break calls its own
// code makes.
class RockRecorder : public RoleRecorder {
 public:
  void onRegister(const QelBase& object) override {
    if (dynamic_cast<const IceRock*>(&object)) rocks.push_back(object.objectUID);
  }
  void onCall(RPC& call) override {
    if (call.getClass() == RPC_IceRock_breakChunk::staticClass()) ++breaks;
  }
  void onDraw(bool, double, double) override {}
  void onSent(const ClassInfo& what) override {
    if (what.isKindOf(IceRock::staticClass())) ++rockSpawnsSent;
    if (what.isKindOf(RPC_IceRock_construct::staticClass())) ++constructsSent;
  }
  std::vector<int32_t> rocks;
  int breaks = 0, rockSpawnsSent = 0, constructsSent = 0;
};

std::map<int32_t, IceRock*> rocksIn(QelBase* layer) {
  std::map<int32_t, IceRock*> out;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* r = dynamic_cast<IceRock*>(it.get<QelBase>())) out[r->objectUID] = r;
  return out;
}

TEST(IceRocksLockstep, AThrowerGroupsRocksAreBuiltAlikeBreakOnTheStripAndAreShotAlike) {
  RockLevels levels;
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = 0.05, .bCompare = true});
  h.profile().startChapter = kLevelChapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* gc = h.serverRoot()->getGameController();
  std::vector<RockRecorder> recorders(size_t(h.clientCount() + 1));
  std::vector<NetRole*> roles{&h.serverRole()};
  for (int i = 0; i < h.clientCount(); ++i) roles.push_back(&h.clientRole(i));
  for (size_t i = 0; i < roles.size(); ++i) roles[i]->traceRecorder = &recorders[i];
  struct Detach {
    std::vector<NetRole*>& roles;
    ~Detach() {
      for (NetRole* r : roles) r->traceRecorder = nullptr;
    }
  } detach{roles};

  auto thrown = [&] { return int(recorders[0].rocks.size()) >= kThrows; };
  ASSERT_TRUE(h.runUntil(thrown, 60 * 20)) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  // Nine rocks under the same UIDs everywhere, from no spawn command or send.
  const std::vector<int32_t> uids(recorders[0].rocks.begin(), recorders[0].rocks.begin() + kThrows);
  EXPECT_EQ(recorders[0].rockSpawnsSent, 0);
  EXPECT_EQ(recorders[0].constructsSent, 0);
  for (size_t i = 1; i < recorders.size(); ++i) {
    ASSERT_GE(recorders[i].rocks.size(), size_t(kThrows)) << i;
    EXPECT_EQ(std::vector<int32_t>(recorders[i].rocks.begin(), recorders[i].rocks.begin() + kThrows), uids) << i;
    EXPECT_EQ(roles[i]->netRandom.index, roles[0]->netRandom.index) << i;
    GameController* side = h.clientRoot(int(i) - 1)->getGameController();
    for (int32_t uid : uids) {
      auto* s = h.onServer<IceRock>(uid);
      auto* c = dynamic_cast<IceRock*>(roles[i]->lookupObject(uid));
      ASSERT_TRUE(s && c) << uid;
      EXPECT_EQ(c->position, s->position) << uid;
      EXPECT_EQ(c->velocity, s->velocity) << uid;
      EXPECT_EQ(c->points, s->points) << uid;
      EXPECT_EQ(c->rockSize, 2);
      EXPECT_EQ(c->getParent(), side->enemyLayer);
    }
  }
  auto* thrower = dynamic_cast<EditorIceRocks*>(
      EditorLevel::findEditorObjectByUID(static_cast<EditorLevel*>(gc->level.get())->miscList, kThrowerUID));
  ASSERT_NE(thrower, nullptr);
  EXPECT_GE(thrower->randomSeed, 0);

  // A rock shot down between frames, as a shot does on the server.
  IceRock* target = h.onServer<IceRock>(uids[4]);
  ASSERT_NE(target, nullptr);
  h.asServer([&] {
    auto* shot = new GameObject();
    h.serverRole().registerObject(shot);
    shot->sendNetPostReplicate();
    shot->sendNetPostReplicateLate();
    gc->playerBulletLayer->sendAddChild(shot);
    ChildIterator(&target->hitSpheres).get<HitSphere>()->damageOwner(shot, 1000, 0, false, target->position.x,
                                                                    target->position.y, 0.0f);
  });
  // The rocks fly on until they have gone: broken on the strip, culled or
  // split; the worlds equal after every net tick.
  auto gone = [&] { return rocksIn(gc->enemyLayer).empty(); };
  ASSERT_TRUE(h.runUntil(gone, 20 * 60)) << h.firstDifference.describe();
  EXPECT_GE(recorders[0].breaks, 1) << "a rock broke on the strip";
  for (size_t i = 1; i < recorders.size(); ++i) {
    EXPECT_EQ(recorders[i].rocks, recorders[0].rocks) << "the pieces too, under the same UIDs";
  }
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
}

}  // namespace IceRocksLockstepTest
