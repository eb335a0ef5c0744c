// The level's collision circles in play through their followers, in started
// games whose level document holds a circle: the follower's one obstacle
// sphere of the circle's radius in both sphere lists on every side, its place
// on the circle less the level camera (also on the clients), the server's
// removal once the circle leaves the visible rectangle, a ship that crashes
// into it, and a UID that names no circle (logged on every side, removed by
// the server, never fatal).

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObjectFollower.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/ProfileData.h"
#include "world/QelObjectRef.h"

namespace ObjectFollowerTest {

namespace {

constexpr int32_t kCircleUID = 40;
// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;

// Every side's level: a rail up the y axis and one circle.
struct CircleLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    EditorLevel* level = makeRailLevel({{0, 0, 0}, {0, 1000, 2}, {0, 4000, 0}, {0, 7000, 2}, {0, 8000, 0}});
    auto* circle = new EditorCollisionCircle();
    circle->editorObjectUID = kCircleUID;
    level->collisionList->addChild(circle);
    return std::unique_ptr<SceneryLevel>(level);
  }
};

int logLinesWith(const std::string& text) {
  std::ifstream in(toUtf8(getLogPath()), std::ios::binary);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(text) != std::string::npos;
  return n;
}

bool listsSphere(QelBase& list, const HitSphere* sphere) {
  for (ChildIterator it(&list); !it.bAtEnd; it.step())
    if (auto* ref = dynamic_cast<QelObjectRef*>(it.get<QelBase>()); ref && ref->get() == sphere) return true;
  return false;
}

struct FollowerGame : ::testing::Test {
  void startGame(GameSessionHarness::Options options) {
    h = std::make_unique<GameSessionHarness>(options);
    h->profile().startChapter = kLevelChapter;
    h->ignoredProperties.insert("color");
    h->start();
  }
  GameWorld* gc(int side) {
    MyRootObject* root = side == GameSessionHarness::SERVER ? h->serverRoot() : h->clientRoot(side);
    return root->getGameWorld();
  }
  EditorCollisionCircle* circle(int side) {
    auto* level = dynamic_cast<EditorLevel*>(gc(side)->level.get());
    return level ? dynamic_cast<EditorCollisionCircle*>(EditorLevel::findEditorObjectByUID(level->collisionList, kCircleUID))
                 : nullptr;
  }
  std::vector<int> sides() {
    std::vector<int> all{GameSessionHarness::SERVER};
    for (int i = 0; i < h->clientCount(); ++i) all.push_back(i);
    return all;
  }
  // The server makes a follower for the UID in the level followers' layer.
  int32_t addFollower(int32_t uid) {
    int32_t made = -1;
    h->asServer([&] {
      EditorObjectFollower* follower = EditorObjectFollower::spawn(uid);
      gc(GameSessionHarness::SERVER)->sceneryLayerBack2->sendAddChild(follower);
      made = follower->objectUID;
    });
    return made;
  }
  EditorObjectFollower* follower(int side, int32_t uid) {
    return side == GameSessionHarness::SERVER ? h->onServer<EditorObjectFollower>(uid)
                                              : h->onClient<EditorObjectFollower>(side, uid);
  }
  // Every side's circle at the point of the play field (level camera added).
  void placeCircle(V3 play) {
    for (int side : sides()) {
      const V3 camera = gc(side)->level->getCameraPosition();
      if (EditorCollisionCircle* c = circle(side)) c->position = V3(play.x + camera.x, play.y + camera.y, 0.0f);
    }
  }
  // The follower's tick on its side, now (no time passes).
  void tickOn(int side, EditorObjectFollower& f) {
    if (side == GameSessionHarness::SERVER) h->asServer([&] { f.tick(0.0, 0.0); });
    else h->asClient(side, [&] { f.tick(0.0, 0.0); });
  }

  CircleLevels levels;
  StubWaves stubs{60.0};
  std::unique_ptr<GameSessionHarness> h;
};

}  // namespace

TEST(ObjectFollowerRule, ACircleTouchingAnEdgeIsInsideAndOnePastItIsOutside) {
  // The rectangle (-100, 50) .. (100, -50), y up; a circle of radius 10.
  const struct {
    V3 centre;
    bool bOutside;
  } cases[] = {{{-110, 0, 0}, false}, {{-110.5f, 0, 0}, true}, {{110, 0, 0}, false}, {{110.5f, 0, 0}, true},
               {{0, 60, 0}, false},   {{0, 60.5f, 0}, true},   {{0, -60, 0}, false}, {{0, -60.5f, 0}, true},
               {{0, 0, 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(EditorObjectFollower::isOutside(c.centre, 10.0f, -100.0f, 50.0f, 100.0f, -50.0f), c.bOutside)
        << c.centre.x << "," << c.centre.y;
}

// On a LAN of one client, a frame per net tick, the worlds compared.
TEST_F(FollowerGame, AFollowerKeepsOneObstacleSphereOnItsCircleAndGoesOnceTheCircleLeavesTheView) {
  startGame({.gameType = 2, .clients = 1, .timeStep = 0.05});
  ASSERT_TRUE(h->runUntil([&] { return gc(GameSessionHarness::SERVER)->state == GameWorld::GAMESTATE_WAVE_PLAY; },
                          1200))
      << h->firstDifference.describe();
  for (int side : sides()) circle(side)->circleRadius = 50.0f;
  const GameWorld::Rect view = gc(GameSessionHarness::SERVER)->visibleRect;
  placeCircle(V3(view.left - 49.0f, 0.0f, 0.0f));
  const int32_t uid = addFollower(kCircleUID);
  ASSERT_FALSE(h->runFrames(3)) << h->firstDifference.describe();
  for (int side : sides()) {
    EditorObjectFollower* f = follower(side, uid);
    ASSERT_TRUE(f) << side;
    EXPECT_EQ(f->getFollowedObject(), circle(side)) << "each side its own circle";
    auto* sphere = dynamic_cast<HitSphere*>(static_cast<QelBase*>(f->hitSpheres.pFirstChild));
    ASSERT_TRUE(sphere) << side;
    EXPECT_EQ(f->hitSpheres.getChildCount(), 1);
    EXPECT_EQ(sphere->baseRadius, 50.0f);
    EXPECT_TRUE(sphere->bObstacle);
    EXPECT_EQ(sphere->offset, V3());
    EXPECT_TRUE(listsSphere(gc(side)->enemyHitSphereList, sphere)) << side;
    EXPECT_TRUE(listsSphere(gc(side)->playerHitSphereList, sphere)) << side;
    // The camera moves after the follower's tick in a frame; one more tick
    // takes the camera as it is now.
    tickOn(side, *f);
    const V3 camera = gc(side)->level->getCameraPosition();
    EXPECT_EQ(f->position.x, circle(side)->position.x - camera.x) << side;
    EXPECT_EQ(f->position.y, circle(side)->position.y - camera.y) << side;
    EXPECT_EQ(f->position.x, view.left - 49.0f);
  }

  // 51 units out: the server's next tick ends it, and the clients follow.
  placeCircle(V3(view.left - 51.0f, 0.0f, 0.0f));
  ASSERT_FALSE(h->runFrames(1)) << h->firstDifference.describe();
  EXPECT_FALSE(follower(GameSessionHarness::SERVER, uid));
  ASSERT_FALSE(h->runFrames(2)) << h->firstDifference.describe();
  EXPECT_FALSE(follower(0, uid));
  for (int side : sides()) EXPECT_EQ(gc(side)->sceneryLayerBack2->getChildCount(), 0) << side;
}

// A client that joins while the follower lives takes it from its state: the
// UID there finds the client's own circle. (Only the follower is checked: the
// late client's copies of the pick-ups in play are not this test's subject.)
TEST_F(FollowerGame, AClientThatJoinsLaterTakesTheFollowerAndItsCircleFromTheState) {
  startGame({.gameType = 2, .clients = 1, .timeStep = 0.05});
  ASSERT_TRUE(h->runUntil([&] { return gc(GameSessionHarness::SERVER)->state == GameWorld::GAMESTATE_WAVE_PLAY; },
                          1200))
      << h->firstDifference.describe();
  placeCircle(V3(0.0f, 0.0f, 0.0f));
  const int32_t uid = addFollower(kCircleUID);
  ASSERT_FALSE(h->runFrames(2)) << h->firstDifference.describe();
  h->joinClient();
  h->runFrames(2);
  EditorObjectFollower* late = follower(1, uid);
  ASSERT_TRUE(late);
  ASSERT_TRUE(circle(1));
  EXPECT_EQ(late->getFollowedObject(), circle(1));
  EXPECT_EQ(late->followedUID, kCircleUID);
  ASSERT_EQ(late->hitSpheres.getChildCount(), 1);
  EXPECT_TRUE(static_cast<HitSphere*>(static_cast<QelBase*>(late->hitSpheres.pFirstChild))->bObstacle);
}

TEST_F(FollowerGame, AFollowerOfAUIDThatNamesNoCircleIsLoggedOnEverySideAndEndedByTheServer) {
  startGame({.gameType = 2, .clients = 1, .timeStep = 0.05});
  ASSERT_TRUE(h->runUntil([&] { return gc(GameSessionHarness::SERVER)->state == GameWorld::GAMESTATE_WAVE_PLAY; },
                          1200))
      << h->firstDifference.describe();
  const std::string warning = "Warning: no collision circle has editor UID 999;";
  const int before = logLinesWith(warning);
  const int32_t uid = addFollower(999);
  EditorObjectFollower* made = follower(GameSessionHarness::SERVER, uid);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->getFollowedObject(), nullptr);
  ASSERT_FALSE(h->runFrames(3)) << h->firstDifference.describe();
  EXPECT_EQ(logLinesWith(warning) - before, 2) << "the server's construct and the client's";
  EXPECT_FALSE(follower(GameSessionHarness::SERVER, uid));
  EXPECT_FALSE(follower(0, uid));
  EXPECT_EQ(h->uidClasses(0), h->uidClasses(GameSessionHarness::SERVER));

  // A client's copy whose UID its own level lacks stays where it is and is
  // only logged; the server's copy follows its circle.
  circle(0)->editorObjectUID = 41;
  placeCircle(V3(0.0f, 0.0f, 0.0f));
  const int32_t kept = addFollower(kCircleUID);
  // (The copy's place differs from the server's from here on.)
  h->runFrames(3);
  EditorObjectFollower* copy = follower(0, kept);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getFollowedObject(), nullptr);
  EXPECT_TRUE(follower(GameSessionHarness::SERVER, kept)) << "the server's follows its circle";
}

TEST_F(FollowerGame, AShipThatTouchesTheFollowersSphereCrashes) {
  startGame({.gameType = 0, .timeStep = 1.0 / 60});
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  PlayerObject* ship = PlayerObject::of(h->serverRoot()->findPlayerInfoByHost(h->clientRole(0).hostUID));
  ASSERT_TRUE(ship);
  ASSERT_NE(ship->state, PlayerShip::STATE_DESTROYED);
  placeCircle(V3(ship->position.x + 40.0f, ship->position.y, 0.0f));
  const int32_t uid = addFollower(kCircleUID);
  EXPECT_TRUE(h->runUntil([&] { return ship->state == PlayerShip::STATE_DESTROYED; }, 10))
      << h->firstDifference.describe();
  EXPECT_TRUE(follower(GameSessionHarness::SERVER, uid)) << "the obstacle stays";
}

}  // namespace ObjectFollowerTest
