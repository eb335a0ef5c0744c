// The game controller's frame tick: the play-field rectangles and the debug
// zoom, the enemy clock, objects that wait in pendingObjects, game over, the
// corona gate and the cheat keys.

#include <cmath>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "base/GameRandom.h"
#include "engine/Console.h"
#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "file/FileSettings.h"
#include "gfx/Camera.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "plat/KeyCodes.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "support/game/ServicesOverride.h"
#include "world/WorldCalls.h"
#include "rpc/GameControllerRPCTable.h"
#include "support/game/FirstPlayer.h"

namespace GameTickTest {

namespace {

using Rect = GameController::Rect;

void expectRect(const Rect& r, std::array<float, 4> want, const char* name) {
  EXPECT_EQ(r.left, want[0]) << name;
  EXPECT_EQ(r.top, want[1]) << name;
  EXPECT_EQ(r.right, want[2]) << name;
  EXPECT_EQ(r.bottom, want[3]) << name;
}

// A game controller outside any session with a play field of its own, whose
// camera the test places.
struct LoneController {
  explicit LoneController(float k) {
    gc.cameraDistance = k;
    gc.contextPlayfield = playfield.get();
    playfield->camera->eye.z = -400.0f * k;
  }
  std::unique_ptr<ContextBlender> playfield = std::make_unique<ContextBlender>();
  GameController gc;
};

// The debug lock open for the test's lifetime.
struct DebugUnlocked {
  DebugUnlocked() { fileSettings().bDebugLocked = false; }
  ~DebugUnlocked() { fileSettings().bDebugLocked = true; }
};

GameController* serverGC(GameSessionHarness& h) { return h.serverRoot()->getGameController(); }

// A key of the server's machine goes down for one frame.
void pressOnServer(GameSessionHarness& h, int code) {
  QelInput& input = *qel->pQelInput;
  input.keyState[code] = 0x80;
  input.prevKeyState[code] = 0;
  h.frame();
  input.keyState[code] = 0;
}

}  // namespace

TEST(GameTick, ThePlayFieldRectanglesFollowThePlayCameraAtTheLogicalScreen) {
  struct Case {
    float k, zoom, eyeZ;
    std::array<float, 4> visible, ship, outer, wide;
  };
  const Case cases[] = {
      {1.0f, 1.0f, -400.0f, {-400, 240, 400, -240}, {-380, 210, 380, -190}, {-385, 215, 385, -195}, {-440, 264, 440, -264}},
      {3.0f, 1.0f, -1200.0f, {-1200, 720, 1200, -720}, {-1140, 660, 1140, -620}, {-1145, 665, 1145, -625},
       {-1320, 792, 1320, -792}},
      // The debug zoom doubles the distance; the rectangles stay the play field.
      {1.0f, 2.0f, -800.0f, {-400, 240, 400, -240}, {-380, 210, 380, -190}, {-385, 215, 385, -195}, {-440, 264, 440, -264}},
      // A zoom move half way: the rectangles follow the camera.
      {1.0f, 1.0f, -600.0f, {-600, 360, 600, -360}, {-570, 322.5f, 570, -297.5f}, {-575, 327.5f, 575, -302.5f},
       {-660, 396, 660, -396}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eyeZ);
    LoneController lone(c.k);
    lone.gc.debugZoom = c.zoom;
    lone.playfield->camera->eye.z = c.eyeZ;
    lone.gc.tickContents(0.0, 0.01);
    expectRect(lone.gc.visibleRect, c.visible, "visibleRect");
    expectRect(lone.gc.shipArea, c.ship, "shipArea");
    expectRect(lone.gc.shipAreaOuter, c.outer, "shipAreaOuter");
    expectRect(lone.gc.visibleRectWide, c.wide, "visibleRectWide");
    // The nominal play field knows neither the zoom nor the camera.
    expectRect(lone.gc.getPlayfieldRect(), {-400 * c.k, 240 * c.k, 400 * c.k, -240 * c.k}, "getPlayfieldRect");
  }
  // Before there is a play camera the rectangles have no width.
  GameController bare;
  bare.tickContents(0.0, 0.01);
  expectRect(bare.visibleRect, {0, 0, 0, 0}, "visibleRect without a camera");
  EXPECT_EQ(bare.shipArea.left, bare.shipArea.right);
}

TEST(GameTick, TheEnemyClockRunsWhileNoRequiredEnemyTicked) {
  LoneController lone(1.0f);
  GameController& gc = lone.gc;
  gc.tickContents(0.0, 0.25);
  gc.tickContents(0.25, 0.25);
  EXPECT_EQ(gc.timeWithoutEnemies, 0.5);
  gc.requiredEnemyCount = 2;
  gc.optionalEnemyCount = 3;
  gc.tickContents(0.5, 0.25);
  EXPECT_EQ(gc.timeWithoutEnemies, 0.0);
  EXPECT_EQ(gc.requiredEnemyCount, 0);
  EXPECT_EQ(gc.optionalEnemyCount, 0);
  // Optional enemies alone do not stop the clock.
  gc.optionalEnemyCount = 1;
  gc.tickContents(0.75, 0.25);
  EXPECT_EQ(gc.timeWithoutEnemies, 0.25);
}

TEST(GameTick, GameOverNeedsAConnectedRecordAndEveryRecordOutOfLives) {
  static QelBase players;
  PlayerListOverride list(&players);
  struct Case {
    int32_t state;
    std::vector<std::pair<uint32_t, bool>> records;  // host UID, out of lives
    bool bGameOver;
  };
  constexpr uint32_t kPlaceholder = PlayerInfo::PLACEHOLDER_HOST_UID;
  const Case cases[] = {
      {7, {}, false},
      {7, {{kPlaceholder, true}}, false},
      {7, {{5, true}}, true},
      {8, {{5, true}, {kPlaceholder, true}}, true},
      {10, {{5, true}, {6, true}}, true},
      {7, {{5, true}, {kPlaceholder, false}}, false},
      {7, {{5, true}, {6, false}}, false},
      {5, {{5, true}}, false},
      {9, {{5, true}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", " << c.records.size() << " records");
    players.deleteChildren();
    for (const auto& [host, bOut] : c.records) {
      auto* pi = new PlayerInfo();
      pi->hostUID = host;
      pi->bOutOfLives = bOut;
      players.addChild(pi);
    }
    LoneController lone(1.0f);
    lone.gc.state = c.state;
    lone.gc.tickContents(0.0, 0.01);
    EXPECT_EQ(lone.gc.state == GameController::GAMESTATE_GAME_OVER, c.bGameOver);
  }
  players.deleteChildren();
}

TEST(GameTick, TheCoronaGateGrantsOneDrawInAHundredAfterTheScheduledTime) {
  // The generator's draws as the gate sees them.
  struct Draws {
    uint32_t x;
    uint32_t next() {
      x = x * 214013u + 2531011u;
      return x >> 16;
    }
  };
  struct Case {
    int32_t difficulty;
    bool bUnlockable;
    double spread, factor;
  };
  for (const Case c : {Case{0, false, 60.0, 1.0}, Case{1, false, 30.0, 1.0}, Case{2, false, 15.0, 1.0},
                       Case{0, true, 60.0, 0.75}}) {
    SCOPED_TRACE(c.difficulty);
    LoneController lone(1.0f);
    GameController& gc = lone.gc;
    gc.difficulty = c.difficulty;
    gc.unlockables[GameController::UNLOCKABLE_CORONA_INTERVAL] = c.bUnlockable;
    gameRandomSeed = 12345u + uint32_t(c.difficulty);
    Draws draws{gameRandomSeed};
    gc.localTime = 7.0;
    // The first win only schedules.
    for (int round = 0; round < 3; ++round) {
      int calls = 0, expectedCalls = 0;
      do ++expectedCalls;
      while (draws.next() % 100 != 0);
      const double r = double(draws.next()) / 65536.0;
      bool bGranted = false;
      while (gc.nextCoronaTime <= gc.localTime && calls < 10000) {
        ++calls;
        bGranted = gc.allowCoronaCarrier();
      }
      EXPECT_EQ(calls, expectedCalls);
      EXPECT_EQ(bGranted, round > 0);
      const double interval = gc.nextCoronaTime - gc.localTime;
      EXPECT_DOUBLE_EQ(interval, (30.0 + c.spread * r) * c.factor);
      // Before the scheduled time nothing is drawn.
      const uint32_t seed = gameRandomSeed;
      gc.localTime = gc.nextCoronaTime - 0.001;
      EXPECT_FALSE(gc.allowCoronaCarrier());
      EXPECT_EQ(gameRandomSeed, seed);
      gc.localTime = gc.nextCoronaTime;
    }
    // After a cheat, never again.
    gc.cheatCount = 1;
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(gc.allowCoronaCarrier());
  }
}

TEST(GameTick, HeldF1ZoomsThePlayCameraOutAtOnceWhileTheRectanglesStay) {
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 60});
  // A chapter outside space: the set-up's zoom to 1.0 leaves the play
  // camera where construction put it.
  h.profile().startChapter = 4;
  h.start();
  DebugUnlocked unlocked;
  GameController* gc = h.clientRoot(0)->getGameController();
  const float k = gc->cameraDistance;
  h.script(0).at(h.frames + 2).keyDown(plat::KEY_F1).at(h.frames + 10).keyUp(plat::KEY_F1);
  ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
  EXPECT_EQ(gc->debugZoom, 2.0f);
  EXPECT_EQ(gc->contextPlayfield->camera->eye.z, -800.0f * k);
  expectRect(gc->visibleRect, {-400 * k, 240 * k, 400 * k, -240 * k}, "visibleRect zoomed");
  // Only the machine whose key it is zooms.
  EXPECT_EQ(serverGC(h)->debugZoom, 1.0f);
  EXPECT_EQ(serverGC(h)->contextPlayfield->camera->eye.z, -400.0f * k);
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(gc->debugZoom, 1.0f);
  EXPECT_EQ(gc->contextPlayfield->camera->eye.z, -400.0f * k);
  expectRect(gc->visibleRect, {-400 * k, 240 * k, 400 * k, -240 * k}, "visibleRect back");
}

namespace {

// Hands a new object to the game controller in each frame's children tick
// while bSpawn, as a wave's generator does; a local object of the server's.
class Spawner : public QelBase {
 public:
  explicit Spawner(GameSessionHarness& h) : h(h) {}
  void tick(double, double) override {
    if (!bSpawn) return;
    ClientScope client;
    auto* object = new GameObject();
    h.serverRole().registerObject(object);
    RPC_GameController_addObject::call(serverGC(h), object);
    last = object;
  }
  GameSessionHarness& h;
  bool bSpawn = true;
  GameObject* last = nullptr;
};

}  // namespace

TEST(GameTick, AnAddedObjectWaitsHarmlessUntilTheNextServerTickAndHoldsTheWaveEnd) {
  StubWaves stubs(0.2);
  // The spawner is the server's alone.
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 60, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameController* gc = serverGC(h);
  ASSERT_TRUE(h.runUntil([&] { return gc->state == GameController::GAMESTATE_WAVE_PLAY; }, 60 * 20));
  auto* spawner = new Spawner(h);
  gc->contextForeground->addChild(spawner);
  GameObject* previous = nullptr;
  // Well past the stub wave's time: an object waits at the end of every frame.
  for (int i = 0; i < 30; ++i) {
    h.frame();
    ASSERT_EQ(gc->state, GameController::GAMESTATE_WAVE_PLAY) << "frame " << i;
    QelBase* pending = gc->pendingObjects.get();
    ASSERT_EQ(pending->getChildCount(), 1);
    EXPECT_EQ(spawner->last->getParent(), pending);
    EXPECT_TRUE(spawner->last->bHarmless);
    if (previous) {
      EXPECT_EQ(previous->getParent(), gc->enemyLayer);
      EXPECT_FALSE(previous->bHarmless);
      // The client has it where the server has it.
      auto* copy = h.onClient<GameObject>(0, previous->objectUID);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->getParent()->objectUID, gc->enemyLayer->objectUID);
      EXPECT_FALSE(copy->bHarmless);
    }
    previous = spawner->last;
  }
  spawner->bSpawn = false;
  h.frame();
  EXPECT_EQ(gc->pendingObjects.get()->getChildCount(), 0);
  EXPECT_EQ(gc->state, GameController::GAMESTATE_WAVE_DONE);
  spawner->release();
}

TEST(GameTick, CheatKeysActOnlyWithTheSwitchInGamesOnThisMachineOrTheLan) {
  struct Case {
    int32_t gameType;
    bool bSwitch;
    bool bActs;
  };
  for (const Case c : {Case{0, true, true}, Case{2, true, true}, Case{0, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE(c.gameType);
    StubWaves stubs(100.0);
    // No call carries cheatCount: the clients keep the count they joined with.
    GameSessionHarness h({.gameType = c.gameType, .timeStep = 1.0 / 60, .bCompare = false});
    h.profile().startChapter = 1;
    h.start();
    theGlobal->gameConfiguration.bCheatKeys = c.bSwitch;
    GameController* gc = serverGC(h);
    PlayerInfo* pi = firstPlayer(h.serverRoot());
    ASSERT_NE(pi, nullptr);
    const int32_t lives = pi->lives, missiles = pi->missiles;
    pressOnServer(h, plat::KEY_F5);
    pressOnServer(h, plat::KEY_F6);
    pressOnServer(h, plat::KEY_F6);
    // F8 outside state 7 counts and does nothing else.
    const int32_t stateBefore = gc->state;
    pressOnServer(h, plat::KEY_F8);
    EXPECT_EQ(gc->state, stateBefore);
    h.runFrames(10);
    const int want = c.bActs ? 1 : 0;
    EXPECT_EQ(pi->lives, lives + want);
    EXPECT_EQ(pi->missiles, missiles + 2 * want);
    EXPECT_EQ(gc->cheatCount, 4 * want);
    EXPECT_EQ(firstPlayer(h.clientRoot(0))->lives, pi->lives);
    ASSERT_TRUE(h.runUntil([&] { return gc->state == GameController::GAMESTATE_WAVE_PLAY; }, 60 * 20));
    pressOnServer(h, plat::KEY_F8);
    EXPECT_EQ(gc->state, c.bActs ? GameController::GAMESTATE_WAVE_DONE : GameController::GAMESTATE_WAVE_PLAY);
    theGlobal->gameConfiguration.bCheatKeys = false;
  }
}

// The drops of each class in a game's drop layer, by UID.
template <class C>
std::vector<int32_t> dropsOf(GameController* gc) {
  std::vector<int32_t> uids;
  for (ChildIterator it(gc->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<C*>(it.get<QelBase>())) uids.push_back(it.get<QelBase>()->objectUID);
  return uids;
}

TEST(GameTick, F7DropsAPowerUpAndWithTheDebugLockOpenPowersEveryShipAndDropsAGift) {
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 60, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  theGlobal->gameConfiguration.bCheatKeys = true;
  GameController* gc = serverGC(h);
  PlayerObject* ship = PlayerObject::of(firstPlayer(h.serverRoot()));
  ASSERT_NE(ship, nullptr);
  const int32_t power = ship->getWeaponPowerLevel();
  const size_t atoms = dropsOf<CollectibleAtom>(gc).size(), gifts = dropsOf<CollectibleGift>(gc).size();
  pressOnServer(h, plat::KEY_F7);
  EXPECT_EQ(dropsOf<CollectibleAtom>(gc).size(), atoms + 1);
  EXPECT_EQ(dropsOf<CollectibleGift>(gc).size(), gifts);
  EXPECT_EQ(ship->getWeaponPowerLevel(), power);
  {
    DebugUnlocked unlocked;
    pressOnServer(h, plat::KEY_F7);
  }
  EXPECT_EQ(dropsOf<CollectibleAtom>(gc).size(), atoms + 2);
  ASSERT_EQ(dropsOf<CollectibleGift>(gc).size(), gifts + 1);
  EXPECT_EQ(ship->getWeaponPowerLevel(), power + 1);
  EXPECT_EQ(gc->cheatCount, 2);
  // Unlinked, from the drop point 50 beyond the nominal top while the world
  // travels up, drifting down since at most two frames.
  for (ChildIterator it(gc->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* drop = it.get<Collectible>();
    EXPECT_EQ(drop->linkedObject.get(), nullptr);
    EXPECT_LE(drop->position.y, gc->getPlayfieldRect().top + 50.0f);
    EXPECT_GT(drop->position.y, gc->getPlayfieldRect().top + 50.0f - 100.0f * 2.0f / 60.0f);
  }
  h.runFrames(10);
  EXPECT_EQ(h.onClient<PlayerObject>(0, ship->objectUID)->getWeaponPowerLevel(), power + 1);
  // The client has the same drops under the same UIDs.
  EXPECT_EQ(dropsOf<CollectibleAtom>(h.clientRoot(0)->getGameController()), dropsOf<CollectibleAtom>(gc));
  EXPECT_EQ(dropsOf<CollectibleGift>(h.clientRoot(0)->getGameController()), dropsOf<CollectibleGift>(gc));
  const auto* gift = h.onClient<CollectibleGift>(0, dropsOf<CollectibleGift>(gc).back());
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->giftKind, h.onServer<CollectibleGift>(dropsOf<CollectibleGift>(gc).back())->giftKind);
  theGlobal->gameConfiguration.bCheatKeys = false;
}

// The F7 atom in a plain solo game: once it reaches the ship, the ship's
// first weapon, the Hypergun at level 0, goes up to level 1 on every side.
TEST(GameTick, AnF7AtomThatReachesTheShipRaisesTheHypergunToLevelOne) {
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 60, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h));
  theGlobal->gameConfiguration.bCheatKeys = true;
  GameController* gc = serverGC(h);
  PlayerObject* ship = PlayerObject::of(firstPlayer(h.serverRoot()));
  ASSERT_NE(ship, nullptr);
  ASSERT_EQ(ship->getWeaponType(), 10);
  ASSERT_EQ(ship->getWeaponPowerLevel(), 0);
  pressOnServer(h, plat::KEY_F7);
  ASSERT_EQ(dropsOf<CollectibleAtom>(gc).size(), 1u);
  const int32_t uid = dropsOf<CollectibleAtom>(gc).back();
  // The atom drifts down from above the screen; the ship waits where it is,
  // so the atom is set on the ship's path and drifts into it.
  h.asServer([&] { h.onServer<CollectibleAtom>(uid)->position = ship->position + V3(0.0f, 40.0f, 0.0f); });
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<CollectibleAtom>(uid) == nullptr; }, 120));
  h.runFrames(10);
  for (PlayerObject* side : {ship, h.onClient<PlayerObject>(0, ship->objectUID)}) {
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->getWeaponType(), 10);
    EXPECT_EQ(side->getWeaponPowerLevel(), 1);
  }
  EXPECT_EQ(h.onClient<CollectibleAtom>(0, uid), nullptr);
  theGlobal->gameConfiguration.bCheatKeys = false;
}

// A drop drifts backward, against the heading's target, at 50 to 100 units a
// second, the same on every side, and leaves once it is out of sight beyond
// the edge it drifts to; a client never removes it by itself.
TEST(GameTick, DropsDriftBackwardInLockstepAndLeaveBeyondTheEdge) {
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 20});
  h.profile().startChapter = 1;
  h.start();
  GameController* gc = serverGC(h);
  // The server's own drop points; the drift is drawn inside the spawn call.
  h.asServer([&] {
    gc->spawnAtom(nullptr, false);
    gc->spawnGift(3, false);
  });
  const int32_t atomUID = dropsOf<CollectibleAtom>(gc).back(), giftUID = dropsOf<CollectibleGift>(gc).back();
  auto* atom = h.onServer<CollectibleAtom>(atomUID);
  auto* gift = h.onServer<CollectibleGift>(giftUID);
  for (const V3& v : {atom->velocity, gift->velocity}) {
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    EXPECT_GE(speed, 50.0f);
    EXPECT_LT(speed, 100.0f);
    // The world travels up: the drift points down.
    EXPECT_NEAR(v.x / speed, 0.0f, 1e-6f);
    EXPECT_LT(v.y, 0.0f);
  }
  const V3 start = atom->position;
  EXPECT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
  EXPECT_NEAR(atom->position.y, start.y + atom->velocity.y * 1.0f, 1e-3f);
  EXPECT_EQ(atom->position.x, start.x);
  auto* clientAtom = h.onClient<CollectibleAtom>(0, atomUID);
  ASSERT_NE(clientAtom, nullptr);
  EXPECT_EQ(clientAtom->velocity.y, atom->velocity.y);
  // The screen is crossed in well under 30 s at 50 units a second or more.
  const bool bGone = h.runUntil([&] { return !h.onServer<CollectibleAtom>(atomUID) && !h.onServer<CollectibleGift>(giftUID); },
                                30 * 20);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(bGone);
  h.runFrames(20);
  EXPECT_EQ(h.onClient<CollectibleAtom>(0, atomUID), nullptr);
  EXPECT_EQ(h.onClient<CollectibleGift>(0, giftUID), nullptr);
}

}  // namespace GameTickTest
