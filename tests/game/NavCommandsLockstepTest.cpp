// Navigation commands in a solo game: the server's and the client's copies
// draw the same random route, take the server's heading corrections and fly
// a whole chain alike; the camera-bound commands allow for the level
// camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "gfx/ScreenView.h"
#include "object/QelBaseRPC.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "editor/EditorLevel.h"
#include "enemies/FormationGrid.h"
#include "world/GameWorld.h"
#include "nav/NavigationCalls.h"

namespace NavCommandsLockstepTest {

namespace {

// An enemy of the server in a loop mode, with nothing queued; resting at a
// point unless none is given (a lone looped command then repeats itself).
Enemy* spawnEnemy(GameSessionHarness& h, const V3* at, int32_t loopMode) {
  auto* enemy = new Enemy();
  h.asServer([&] {
    h.serverRole().registerObject(enemy);
    h.serverRoot()->sendAddChild(enemy);
    enemy->construct();
    if (at) enemy->navigator->setPosition(*at, 0.0f, nullptr);
    enemy->navigator->setLoopMode(loopMode);
  });
  return enemy;
}

// Registers a command made on the server and replicates it as builders do.
template <class C>
C* registered(GameSessionHarness& h) {
  auto* command = new C();
  h.serverRole().registerObject(command);
  RPC_QelBase_netPostReplicate::call(command);
  RPC_QelBase_netPostReplicateLate::call(command);
  return command;
}

// The targets a random curve draws over four seconds of a solo game whose
// window shows the given viewport, checked on the way: the client's copy has
// the server's target, within 0.9 of the logical screen's halves.
std::vector<V3> randomCurveTargets(int width, int height) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  qel->pQelGraphics->viewportRect = QelGraphics::ViewportRect{0, 0, height, width};
  Enemy* enemy = spawnEnemy(h, nullptr, 1);
  NavGotoCurve* curve = nullptr;
  h.asServer([&] {
    curve = registered<NavGotoCurve>(h);
    curve->setup(2.0f, true, -0.9f, -0.9f, 0.9f, 0.9f, 80.0f);
    enemy->navigator->startCommand(curve);
  });
  const int32_t uid = curve->objectUID;
  EXPECT_FALSE(curve->bAbsoluteRange);
  std::vector<V3> targets;
  for (int frame = 0; frame < 240; ++frame) {
    EXPECT_FALSE(h.runFrames(1)) << frame << ": " << h.firstDifference.describe();
    auto* copy = h.onClient<NavGotoCurve>(0, uid);
    if (!copy) {
      ADD_FAILURE() << "no copy at frame " << frame;
      break;
    }
    if (curve->path.getSegmentCount() == 0) continue;
    V3 target, copyTarget;
    curve->path.getVertex(1, &target, nullptr);
    EXPECT_EQ(copy->path.getSegmentCount(), 1) << frame;
    copy->path.getVertex(1, &copyTarget, nullptr);
    EXPECT_EQ(copyTarget, target) << frame;
    // 0.9 of the 800 x 480 screen's halves.
    EXPECT_LE(std::fabs(target.x), 360.0f) << frame;
    EXPECT_LE(std::fabs(target.y), 216.0f) << frame;
    if (targets.empty() || !(target == targets.back())) targets.push_back(target);
  }
  return targets;
}

TEST(NavCommandsLockstep, TheRandomCurvePicksTheSameTargetOnEveryPeerInsideThePlayField) {
  const std::vector<V3> logical = randomCurveTargets(800, 480);
  // Each half-second round drew a new target.
  EXPECT_GE(logical.size(), 6u);
  // The window's size plays no part: the same session draws the same targets.
  EXPECT_EQ(randomCurveTargets(1920, 1080), logical);
  EXPECT_EQ(randomCurveTargets(640, 400), logical);
}

TEST(NavCommandsLockstep, TheTurnsHeadingReachesTheClientsEveryHundredSteps) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const V3 at(50, 50, 0);
  Enemy* enemy = spawnEnemy(h, &at, 0);
  NavRotate* turn = nullptr;
  h.asServer([&] {
    turn = registered<NavRotate>(h);
    turn->setup(1.0f);
    enemy->navigator->startCommand(turn);
  });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  auto* copy = h.onClient<NavRotate>(0, turn->objectUID);
  ASSERT_NE(copy, nullptr);
  // The client's copy is put off by a quarter turn; the server's next
  // correction puts it right, and none comes in between.
  copy->heading = InterpolatedValue::wrapAngle(copy->heading + 1.5f);
  const NetRole& server = h.serverRole();
  int corrections = 0, framesSpoilt = 0;
  for (int frame = 0; frame < 400; ++frame) {
    h.frame();
    const float gap = std::fabs(InterpolatedValue::wrapAngle(copy->heading - turn->heading + 0.1f) - 0.1f);
    // The client turns on by one step after taking the heading over.
    const bool corrected = gap < 0.05f;
    if (!corrected) ++framesSpoilt;
    if (server.bNetTick && server.netTickCount % NavRotate::CORRECTION_STEPS == 0) {
      EXPECT_TRUE(corrected) << frame;
      ++corrections;
      copy->heading = InterpolatedValue::wrapAngle(copy->heading + 1.5f);
    }
  }
  EXPECT_GE(corrections, 3);
  // Spoilt from each correction to the next: never put right in between.
  EXPECT_GE(framesSpoilt, 300);
}

TEST(NavCommandsLockstep, AChainOfEntryGlueOscillationTurnAndKillRunsAlikeOnBothRoles) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const V3 at(-500, 200, 0);
  Enemy* enemy = spawnEnemy(h, &at, 0);
  const int32_t uid = enemy->objectUID;
  int32_t gridUID = -1;
  h.asServer([&] {
    // A grid drifting right, for the enemy to ride for three seconds.
    auto* grid = new FormationGrid();
    h.serverRole().registerObject(grid);
    h.serverRoot()->sendAddChild(grid);
    grid->construct();
    grid->setGridSize(3, 3, 200.0f, 120.0f);
    grid->requestUpdateKnots();
    grid->navigator->setPosition(V3(0, 50, 0), 0.0f, nullptr);
    auto* drift = registered<NavGotoPoint>(h);
    drift->setup(40.0f, false, V3(300, 50, 0));
    grid->navigator->startCommand(drift);
    gridUID = grid->objectUID;
    Navigator* nav = enemy->navigator;
    auto* entry = registered<NavGotoBezier>(h);
    entry->setSpeed(150.0f, false);
    entry->setPathStyle(BezierPath::STYLE_CURVED);
    entry->setRange(0.0f, 1.0f);
    entry->setCurve(3);
    entry->setPath(V3(-500, 200, 0), V3(200, 0, 0));
    entry->setPath(V3(0, 0, 0), V3(0, -200, 0));
    entry->setPath(V3(200, 100, 0), V3(200, 0, 0));
    entry->setInfluence(1, 2.0f);
    nav->startCommand(entry);
    auto* glue = registered<NavGlueToGrid>(h);
    glue->setup(grid, 1, 1, false);
    glue->setDuration(3.0);
    nav->startCommand(glue);
    auto* circle = registered<NavOscillate>(h);
    circle->setup(60.0f, 0.25f, 0.25f, 0.1f);
    nav->startCommand(circle);
    auto* turn = registered<NavRotate>(h);
    turn->setup(2.0f);
    turn->setDuration(3.0);
    nav->startCommand(turn);
    auto* curve = registered<NavGotoCurve>(h);
    curve->setup(0.5f, true, -0.5f, -0.5f, 0.5f, 0.5f, 50.0f);
    nav->startCommand(curve);
    nav->startCommand(registered<NavKill>(h));
  });
  bool removed = false;
  int onKnot = 0;
  for (int frame = 0; frame < 20 * 60 && !removed; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << frame << ": " << h.firstDifference.describe();
    removed = h.onServer<Enemy>(uid) == nullptr;
    if (removed) break;
    V3 knot;
    h.onServer<FormationGrid>(gridUID)->getKnotPosition(&knot, 1, 1, nullptr, false);
    onKnot += h.onServer<Enemy>(uid)->navigator->position == knot;
  }
  // The enemy rode the grid's middle knot for most of the glue's three seconds.
  EXPECT_GE(onKnot, 120);
  // The chain's end removed the enemy on both roles.
  EXPECT_TRUE(removed);
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<Enemy>(0, uid), nullptr);
}

// A 4 x 3 grid that travels and turns, and an enemy glued to its knot (2, 1):
// on both roles the enemy sits on that knot frame after frame, and once the
// grid is gone the server removes the enemy on both roles.
TEST(NavCommandsLockstep, AGluedEnemySitsOnItsKnotOnBothRolesWhileTheGridMovesAndGoesWithIt) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  FormationGrid* grid = nullptr;
  h.asServer([&] {
    grid = new FormationGrid();
    h.serverRole().registerObject(grid);
    h.serverRoot()->sendAddChild(grid);
    grid->construct();
    grid->setGridSize(4, 3, 240.0f, 100.0f);
    grid->requestUpdateKnots();
    grid->navigator->setPosition(V3(-150, 50, 0), 0.0f, nullptr);
    auto* move = registered<NavGotoPoint>(h);
    move->setup(100.0f, false, V3(150, -50, 0));
    grid->navigator->startCommand(move);
    auto* turn = registered<NavRotate>(h);
    turn->setup(0.5f);
    turn->setDuration(10.0);
    grid->navigator->startCommand(turn);
  });
  const int32_t gridUID = grid->objectUID;
  Enemy* enemy = spawnEnemy(h, nullptr, 0);
  const int32_t uid = enemy->objectUID;
  h.asServer([&] {
    auto* glue = registered<NavGlueToGrid>(h);
    glue->setup(grid, 2, 1, false);
    enemy->navigator->startCommand(glue);
  });
  // Where each role's own grid puts knot (2, 1), against where its enemy is.
  auto onKnot = [&](int side) {
    auto* g = side < 0 ? h.onServer<FormationGrid>(gridUID) : h.onClient<FormationGrid>(side, gridUID);
    auto* e = side < 0 ? h.onServer<Enemy>(uid) : h.onClient<Enemy>(side, uid);
    if (!g || !e) return false;
    V3 knot;
    g->getKnotPosition(&knot, 2, 1, nullptr, false);
    return e->navigator->position == knot;
  };
  V3 start;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << frame << ": " << h.firstDifference.describe();
    if (frame == 5) start = h.onServer<Enemy>(uid)->navigator->position;
    if (frame >= 5) {
      ASSERT_TRUE(onKnot(-1)) << frame;
      ASSERT_TRUE(onKnot(0)) << frame;
    }
  }
  // The grid did carry it.
  EXPECT_GT(std::fabs(h.onServer<Enemy>(uid)->navigator->position.x - start.x), 100.0f);
  h.asServer([&] { h.onServer<FormationGrid>(gridUID)->release(); });
  ASSERT_TRUE(h.runUntil([&] { return h.onClient<Enemy>(0, uid) == nullptr; }, 60));
  EXPECT_EQ(h.onServer<Enemy>(uid), nullptr);
}

// A moving grid whose chain ends in its removal, with an enemy glued to it
// that ticks before it: in the frame the grid's last move and removal come,
// the enemy has taken its step on the server; the client, which has the
// removal before its own tick, must have taken the same step.
TEST(NavCommandsLockstep, AGridEndingItsChainLeavesItsEarlierRiderWhereItIsOnBothRoles) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  Enemy* enemy = spawnEnemy(h, nullptr, 0);
  const int32_t uid = enemy->objectUID;
  FormationGrid* grid = nullptr;
  h.asServer([&] {
    grid = new FormationGrid();
    h.serverRole().registerObject(grid);
    h.serverRoot()->sendAddChild(grid);
    grid->construct();
    grid->setGridSize(2, 2, 60.0f, 50.0f);
    grid->requestUpdateKnots();
    grid->navigator->setPosition(V3(-150, 0, 0), 0.0f, nullptr);
    auto* move = registered<NavGotoPoint>(h);
    move->setup(200.0f, false, V3(150, 0, 0));
    grid->navigator->startCommand(move);
    grid->navigator->startCommand(registered<NavKill>(h));
    auto* glue = registered<NavGlueToGrid>(h);
    glue->setup(grid, 1, 0, false);
    enemy->navigator->startCommand(glue);
  });
  const int32_t gridUID = grid->objectUID;
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<FormationGrid>(gridUID) == nullptr; }, 3 * 60))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Enemy>(uid), nullptr);
  EXPECT_EQ(h.onClient<Enemy>(0, uid), nullptr);
}

TEST(NavCommandsLockstep, ADriftLeavingTheFieldRemovesTheEnemyAndOneComingBackStays) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  struct Case {
    V3 from, velocity;
    bool removed;
  } cases[] = {{V3(0, 0, 0), V3(900, 0, 0), true}, {V3(-1200, 0, 0), V3(600, 0, 0), false}};
  std::vector<int32_t> uids;
  for (const Case& c : cases) {
    Enemy* enemy = spawnEnemy(h, &c.from, 0);
    h.asServer([&] {
      auto* drift = registered<NavMoveLinear>(h);
      drift->setup(c.velocity, true);
      enemy->navigator->startCommand(drift);
    });
    uids.push_back(enemy->objectUID);
  }
  // Visibility is judged against the play field's view, as while it draws.
  GameWorld* gc = nullptr;
  h.asServer([&] { gc = currentGameController(); });
  ASSERT_NE(gc, nullptr);
  ScreenView* savedView = ScreenView::current;
  ScreenView::current = gc->contextPlayfield;
  // A second and a half is enough for the first to leave; the second comes
  // in from the left and is on its way across.
  const bool differs = bool(h.runFrames(90));
  ScreenView::current = savedView;
  ASSERT_FALSE(differs) << h.firstDifference.describe();
  for (size_t i = 0; i < uids.size(); ++i) {
    EXPECT_EQ(h.onServer<Enemy>(uids[i]) == nullptr, cases[i].removed) << i;
    EXPECT_EQ(h.onClient<Enemy>(0, uids[i]) == nullptr, cases[i].removed) << i;
  }
}

}  // namespace

namespace {

// The server's controller with a level whose camera the test moves.
struct LevelCamera {
  explicit LevelCamera(GameSessionHarness& h) : h(h) {
    h.asServer([&] { gc = currentGameController(); });
    if (gc && !gc->level) {
      gc->level = new EditorLevel();
      bOwnLevel = true;
    }
  }
  ~LevelCamera() {
    if (!bOwnLevel) return;
    gc->level = nullptr;
  }
  void moveTo(V3 at) const { static_cast<EditorLevel*>(gc->level.get())->cameraPosition = at; }
  GameSessionHarness& h;
  GameWorld* gc = nullptr;
  bool bOwnLevel = false;
};

TEST(NavCommandsCamera, GluedAnchoredAndScreenPointsAllowForTheLevelCamerasTravel) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60, .bCompare = false});
  h.start();
  LevelCamera camera(h);
  ASSERT_NE(camera.gc, nullptr);
  h.asServer([&] {
    camera.moveTo(V3(10, 0, 0));
    // Glued: the speed's snapshot, then 100 units of travel before the start
    // move the first vertex back by them, the last one stays.
    NavGotoBezierGlued glued;
    glued.bGlueFirstPoint = true;
    glued.local_setPath(V3(0, 0, 0), V3(10, 0, 0));
    glued.local_setPath(V3(300, 0, 0), V3(10, 0, 0));
    glued.local_setSpeed(1.0f, true);
    EXPECT_EQ(glued.cameraAtSetup, V3(10, 0, 0));
    camera.moveTo(V3(110, 50, 0));
    glued.local_start(V3(), 0.0f, nullptr);
    V3 first, last;
    glued.path.getVertex(0, &first, nullptr);
    glued.path.getVertex(1, &last, nullptr);
    EXPECT_EQ(first, V3(-100, -50, 0));
    EXPECT_EQ(last, V3(300, 0, 0));
    glued.tick(0.0, 0.0);
    EXPECT_EQ(glued.position, V3(-100, -50, 0));

    // Anchored: the anchor less the camera, every frame.
    NavGotoBezierAnchored anchored;
    anchored.anchor = V3(500, 0, 0);
    anchored.local_setPath(V3(0, 0, 0), V3(10, 0, 0));
    anchored.local_setPath(V3(100, 0, 0), V3(10, 0, 0));
    anchored.local_setSpeed(1.0f, true);
    anchored.local_start(V3(), 0.0f, nullptr);
    anchored.tick(0.0, 0.0);
    EXPECT_EQ(anchored.position, V3(390, -50, 0));

    // The screen point against the travel since its set-up; the orientation
    // since its start.
    NavScreenPoint point;
    point.local_setup(V3(20, 20, 0), 1.0f);
    NavOrientation hold;
    hold.local_start(V3(-20, 0, 0), 0.5f, nullptr);
    camera.moveTo(V3(140, 40, 0));
    point.tick(0.0, 0.1);
    hold.tick(0.0, 0.1);
    EXPECT_EQ(point.position, V3(-10, 30, 0));
    EXPECT_EQ(point.heading, 1.0f);
    EXPECT_EQ(hold.position, V3(-50, 10, 0));
  });
}

}  // namespace

}  // namespace NavCommandsLockstepTest
