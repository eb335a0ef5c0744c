// The special missile and the mine bomb: the missile's course for the centre
// and its explosion there (or once past it), the mine's fuse, and in a solo
// game the explosion clearing the enemy shots on both sides and dealing its
// damage on the server, the copies alike after every net tick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bullets/BulletRamboKnife.h"
#include "weapons/SuperMine.h"
#include "weapons/SuperMissile.h"
#include "fx/EffectHooks.h"
#include "fx/EnergyPull.h"
#include "fx/MeshRenderable.h"
#include "fx/SmokeBurst.h"
#include "game/WidgetFixture.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "support/game/BulletTarget.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/RegisteredObjects.h"
#include "support/game/ShipSheets.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "weapons/MissileLauncher.h"
#include "rpc/MissileLauncherRPCTable.h"
#include "world/QelObjectRef.h"

namespace SuperMissileTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr float kPi = 3.1415927f;
constexpr int SERVER = GameSessionHarness::SERVER;

// An engine without a role or a game controller: the flight and the
// server's decision.
struct MissileAlone : widgettest::WidgetTest {
  void SetUp() override {
    WidgetTest::SetUp();
    ships = std::make_unique<ShipSheets>();
    sheets = std::make_unique<ProjectileSheets>();
  }
  void TearDown() override {
    sheets.reset();
    ships.reset();
    WidgetTest::TearDown();
  }
  // The trail's particles.
  std::unique_ptr<ShipSheets> ships;
  std::unique_ptr<ProjectileSheets> sheets;
};

TEST_F(MissileAlone, ItHeadsForTheCentreWhateverTheLaunchPointAndSpeedsUp) {
  SuperMissile m;
  m.local_construct(nullptr, V3(0, -300, 0));
  EXPECT_FLOAT_EQ(m.heading, kPi / 2);
  for (int i = 0; i < 60; ++i) m.tick(i * kStep, kStep);
  EXPECT_NEAR(m.speed, 175.0f, 1e-3f);
  // 25 t + 75 t^2 over the second, less the first step's head start.
  EXPECT_NEAR(m.position.y, -300.0f + 100.0f, 1.5f);
  EXPECT_NEAR(m.position.x, 0.0f, 1e-4f);
  EXPECT_FALSE(m.bDead);
  SuperMissile diagonal;
  diagonal.local_construct(nullptr, V3(300, 300, 0));
  EXPECT_FLOAT_EQ(diagonal.heading, -3.0f * kPi / 4);
}

TEST_F(MissileAlone, ItExplodesWithinSixtyFourOfTheCentreOrOnceItHasPassedIt) {
  const struct {
    V3 at;
    double step;
    int steps;
    bool bExploded;
  } cases[] = {
      {{30, 20, 0}, kStep, 1, true},       // launched inside the blast circle
      {{0, -300, 0}, 0.5, 1, false},       // still on its way
      {{0, -300, 0}, 0.5, 3, true},        // at -37.5 after three half seconds
      {{0, -100, 0}, 1.0, 1, true},        // one long frame carries it to +75
      {{-400, -10, 0}, 1.0, 1, false},     // 175 flown, still short of the centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " x" << c.steps);
    SuperMissile m;
    m.local_construct(nullptr, c.at);
    for (int i = 0; i < c.steps; ++i) m.tick(double(i) * c.step, c.step);
    EXPECT_EQ(m.bDead, c.bExploded);
  }
}

TEST_F(MissileAlone, AMinesFuseBurnsForOneSecond) {
  SuperMine mine;
  mine.local_construct(nullptr, V3(120, -80, 0));
  for (int i = 0; i < 59; ++i) mine.tick(i * kStep, kStep);
  EXPECT_FALSE(mine.bDead);
  mine.tick(1.0, 2 * kStep);
  EXPECT_TRUE(mine.bDead);
  EXPECT_EQ(mine.position, V3(120, -80, 0));
}

TEST_F(MissileAlone, AConstructCallForAnObjectThatIsNoPlayerRecordIsDropped) {
  QelBase stranger;
  SuperMissile m;
  m.local_construct(&stranger, V3(0, -300, 0));
  SuperMine mine;
  mine.local_construct(&stranger, V3(40, 40, 0));
  for (GameObject* o : {static_cast<GameObject*>(&m), static_cast<GameObject*>(&mine)}) {
    EXPECT_EQ(o->playerOwner.get(), nullptr);
    EXPECT_EQ(o->position, V3());
  }
  EXPECT_EQ(mine.pFirstChild, nullptr);
}

// A solo game with three enemy shots in flight, far from the ship.
struct SoloExplosions : ::testing::Test {
  SoloExplosions() : h({.gameType = 0, .clients = 1, .timeStep = kStep}) {}
  void SetUp() override {
    previousDetail = EffectHooks::detailSetting;
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    h.asServer([&] {
      for (int i = 0; i < 3; ++i) {
        auto* k = new BulletRamboKnife();
        h.serverRole().registerObject(k);
        gc(SERVER)->enemyBulletLayer->sendAddChild(k);
        k->launch(-400.0f + 40.0f * float(i), 300.0f, 0.0f, 5.0f);
        k->sendNetPostReplicate();
        k->sendNetPostReplicateLate();
      }
    });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    for (int side : {SERVER, 0}) ASSERT_EQ(gc(side)->enemyBulletLayer->getChildCount(), 3) << side;
  }
  void TearDown() override { EffectHooks::detailSetting = previousDetail; }
  GameWorld* gc(int side) {
    return (side == SERVER ? h.serverRoot() : h.clientRoot(side))->getGameWorld();
  }
  // The launcher's sequence, from the server.
  template <class T>
  int32_t lay(V3 at) {
    int32_t uid = -1;
    h.asServer([&] {
      auto* o = new T();
      h.serverRole().registerObject(o);
      gc(SERVER)->playerBulletLayer->sendAddChild(o);
      o->construct(h.serverRoot()->findSoloPlayerInfo(), at);
      o->sendNetPostReplicate();
      o->sendNetPostReplicateLate();
      uid = o->objectUID;
    });
    return uid;
  }
  // The smoke bursts in a side's spark layer.
  std::vector<SmokeBurst*> smoke(int side) {
    std::vector<SmokeBurst*> found;
    for (ChildIterator it(gc(side)->effectLayer); !it.bAtEnd; it.step())
      if (auto* s = dynamic_cast<SmokeBurst*>(it.get<QelBase>())) found.push_back(s);
    return found;
  }
  int rings(int side) {
    int found = 0;
    for (ChildIterator it(gc(side)->effectLayer); !it.bAtEnd; it.step())
      found += dynamic_cast<MeshRenderable*>(it.get<QelBase>()) != nullptr;
    return found;
  }
  GameSessionHarness h;
  std::unique_ptr<ProjectileSheets> sheets;
  EffectHooks::DetailFunction previousDetail;
};

TEST_F(SoloExplosions, AMissileExplodesInTheFirstServerFrameWithinSixtyFourAndClearsTheShotsOnBothSides) {
  const int32_t uid = lay<SuperMissile>(V3(0, -300, 0));
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  auto* copy = h.onClient<SuperMissile>(0, uid);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->heading, kPi / 2);
  for (int side : {SERVER, 0}) EXPECT_EQ(gc(side)->waveStats.missilesUsed, 1) << side;
  V3 last;
  bool bGone = false;
  for (int frame = 0; frame < 240 && !bGone; ++frame) {
    last = h.onServer<SuperMissile>(uid)->position;
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    bGone = h.onServer<SuperMissile>(uid) == nullptr;
  }
  ASSERT_TRUE(bGone);
  // The last place the server saw was outside the blast circle.
  EXPECT_GE(last.x * last.x + last.y * last.y, 64.0f * 64.0f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (int side : {SERVER, 0}) EXPECT_EQ(gc(side)->enemyBulletLayer->getChildCount(), 0) << side;
  EXPECT_EQ(h.onClient<SuperMissile>(0, uid), nullptr);
  // The smoke is the client's alone.
  EXPECT_TRUE(smoke(SERVER).empty());
  EXPECT_EQ(smoke(0).size(), 1u);
}

TEST(SoloBlast, TheServerDealsTenThousandToEveryEnemyInPlayFromTheMissile) {
  // The server's own target is not in the clients' worlds: no comparison.
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.start();
  ProjectileSheets sheets;
  h.runFrames(10);
  RegisteredObjects objects(h);
  BulletTarget& first = objects.make<BulletTarget>(V3(200, 200, 0), 16.0f);
  BulletTarget& second = objects.make<BulletTarget>(V3(-150, 40, 0), 16.0f);
  GameWorld* gc = h.serverRoot()->getGameWorld();
  SuperMissile* missile = nullptr;
  h.asServer([&] {
    for (BulletTarget* t : {&first, &second}) {
      t->sphere->update();
      gc->enemyHitSphereList.addChild(new QelObjectRef(t->sphere));
    }
    missile = new SuperMissile();
    h.serverRole().registerObject(missile);
    gc->playerBulletLayer->sendAddChild(missile);
    missile->construct(h.serverRoot()->findSoloPlayerInfo(), V3(20, 10, 0));
  });
  h.runFrames(1);
  for (BulletTarget* t : {&first, &second}) {
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_EQ(t->hits[0].amount, 10000);
    EXPECT_EQ(t->hits[0].attacker, missile);
  }
  h.asServer([&] { gc->enemyHitSphereList.releaseChildren(); });
}

TEST_F(SoloExplosions, TheSmokeHasFortyPiecesOrTenAtDetailZero) {
  for (int detail : {1, 0}) {
    SCOPED_TRACE(detail);
    static int current;
    current = detail;
    EffectHooks::detailSetting = [] { return current; };
    const int ringsBefore = rings(0);
    lay<SuperMissile>(V3(10, 10, 0));
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    std::vector<SmokeBurst*> bursts = smoke(0);
    ASSERT_FALSE(bursts.empty());
    EXPECT_EQ(bursts.back()->layer1->getChildCount(), detail == 0 ? 10 : 40);
    // The ring is the clients' own, and only from detail 1.
    EXPECT_EQ(rings(0) - ringsBefore, detail == 0 ? 0 : 1);
    EXPECT_EQ(rings(SERVER), 0);
  }
}

TEST_F(SoloExplosions, AMineExplodesOneSecondLaterWhereItWasLaid) {
  const int32_t uid = lay<SuperMine>(V3(150, -120, 0));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  auto* copy = h.onClient<SuperMine>(0, uid);
  ASSERT_NE(copy, nullptr);
  // The energy pull is the client's own look.
  EXPECT_NE(dynamic_cast<EnergyPull*>(static_cast<QelBase*>(copy->pLastChild)), nullptr);
  EXPECT_EQ(h.onServer<SuperMine>(uid)->pLastChild, nullptr);
  for (int side : {SERVER, 0}) EXPECT_EQ(gc(side)->waveStats.missilesUsed, 1) << side;
  ASSERT_FALSE(h.runFrames(55)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<SuperMine>(uid)->position, V3(150, -120, 0));
  EXPECT_EQ(gc(0)->enemyBulletLayer->getChildCount(), 3);
  ASSERT_FALSE(h.runFrames(8)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<SuperMine>(uid), nullptr);
  EXPECT_EQ(h.onClient<SuperMine>(0, uid), nullptr);
  for (int side : {SERVER, 0}) EXPECT_EQ(gc(side)->enemyBulletLayer->getChildCount(), 0) << side;
  // No smoke from a mine.
  EXPECT_TRUE(smoke(0).empty());
}

// The launcher of the solo player, on both sides; each launch runs from the
// server's launch call on every side.
struct SoloLauncher : SoloExplosions {
  void SetUp() override {
    SoloExplosions::SetUp();
    h.asServer([&] {
      auto* l = new MissileLauncher();
      h.serverRole().registerObject(l);
      gc(SERVER)->spareLayer->sendAddChild(l);
      l->setPlayerOwner(h.serverRoot()->findSoloPlayerInfo());
      l->sendNetPostReplicate();
      l->sendNetPostReplicateLate();
      launcher = l->objectUID;
    });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    ASSERT_NE(h.onClient<MissileLauncher>(0, launcher), nullptr);
  }
  // A launch between frames: the clients run it in the next frame, before
  // their tick, and their missile waits for the frame after as after a
  // launch from the ship's tick; the server's waits with them.
  void launch(V3 at, float angle) {
    const size_t before = launchedObjects<SuperMissile>(SERVER).size();
    h.asServer([&] { RPC_MissileLauncher_launch::call(h.onServer<MissileLauncher>(launcher), at, angle); });
    const std::vector<SuperMissile*> missiles = launchedObjects<SuperMissile>(SERVER);
    if (missiles.size() > before) missiles.back()->launchFrame = qelCore->frameNumber + 1;
  }
  template <class T>
  std::vector<T*> launchedObjects(int side) {
    std::vector<T*> all;
    for (ChildIterator it(gc(side)->playerBulletLayer); !it.bAtEnd; it.step())
      if (auto* o = dynamic_cast<T*>(it.get<QelBase>())) all.push_back(o);
    return all;
  }
  // The UIDs of a side's objects of class T in the player bullet layer.
  template <class T>
  std::vector<int32_t> launched(int side) {
    std::vector<int32_t> uids;
    for (T* o : launchedObjects<T>(side)) uids.push_back(o->objectUID);
    return uids;
  }
  int32_t launcher = -1;
};

TEST_F(SoloLauncher, EachLaunchMakesAMissileOnEverySideThatFliesToTheCentreWhateverTheAngle) {
  launch(V3(120, -250, 0), 0.0f);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  launch(V3(-60, -250, 0), 2.0f);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const std::vector<int32_t> uids = launched<SuperMissile>(SERVER);
  ASSERT_EQ(uids.size(), 2u);
  EXPECT_EQ(launched<SuperMissile>(0), uids);
  EXPECT_TRUE(launched<SuperMine>(SERVER).empty());
  auto* first = h.onClient<SuperMissile>(0, uids[0]);
  EXPECT_FLOAT_EQ(first->heading, std::atan2(250.0f, -120.0f));
  h.asClient(0, [&] { EXPECT_EQ(first->getPlayerOwner(), h.clientRoot(0)->findSoloPlayerInfo()); });
  for (int side : {SERVER, 0}) EXPECT_EQ(gc(side)->waveStats.missilesUsed, 2) << side;
  ASSERT_TRUE(h.runUntil([&] { return launched<SuperMissile>(SERVER).empty(); }, 240));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_TRUE(launched<SuperMissile>(0).empty());
  EXPECT_EQ(gc(0)->enemyBulletLayer->getChildCount(), 0);
}

TEST_F(SoloLauncher, WithMineBombsALaunchLaysAMineAtThePointThatExplodesASecondLater) {
  for (int side : {SERVER, 0}) gc(side)->unlockables[MissileLauncher::kMineBombsUnlockable] = true;
  launch(V3(80, -200, 0), 1.0f);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const std::vector<int32_t> mines = launched<SuperMine>(SERVER);
  ASSERT_EQ(mines.size(), 1u);
  EXPECT_EQ(launched<SuperMine>(0), mines);
  EXPECT_TRUE(launched<SuperMissile>(0).empty());
  EXPECT_EQ(h.onClient<SuperMine>(0, mines[0])->position, V3(80, -200, 0));
  ASSERT_FALSE(h.runFrames(57)) << h.firstDifference.describe();
  EXPECT_EQ(gc(SERVER)->enemyBulletLayer->getChildCount(), 3);
  ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
  for (int side : {SERVER, 0}) {
    EXPECT_TRUE(launched<SuperMine>(side).empty()) << side;
    EXPECT_EQ(gc(side)->enemyBulletLayer->getChildCount(), 0) << side;
  }
}

}  // namespace

}  // namespace SuperMissileTest
