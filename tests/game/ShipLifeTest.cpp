// The ship's life: the wait, the fly-in under the entry's shield and play;
// destruction with its losses, its explosion on the clients and the way back;
// crashes into enemies and into the terrain; running out of lives alone and
// in a LAN game; and the terrain strip's own point test.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "base/GameRandom.h"
#include "enemies/MorblingEnemy.h"
#include "fx/EffectHooks.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/BlendCamera.h"
#include "engine/ContextBlender.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/RPCCall.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/game/RailLevel.h"
#include "support/game/BulletTarget.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "ingame/ContextHud.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "support/gfx/GfxCore.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "ship/PlayerObject.h"
#include "world/QelObjectRef.h"
#include "nav/Navigator.h"
#include "world/ShipWeapon.h"
#include "weapons/SuperMissile.h"

namespace ShipLifeTest {

namespace {

constexpr float kPi = 3.14159265f;

TEST(ShipLife, ADestroyedShipKeepsLessPowerAndAtLeastTwoInABossWave) {
  const struct {
    int32_t level;
    bool bBoss;
    int32_t kept;
  } cases[] = {{10, false, 6}, {11, false, 6}, {20, false, 15}, {3, false, 1},
               {0, false, 0},  {3, true, 2},   {12, true, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(PlayerObject::powerLevelAfterLoss(c.level, c.bBoss), c.kept) << c.level << " " << c.bBoss;
}

TEST(EditorTerrainHitTest, APointIsInsideOnlyStrictlyBetweenTheProfilesAndWithinTheWidth) {
  // Placing the strip needs the engine state.
  GfxCore core;
  EditorTerrain strip;
  strip.resizeTerrain(3, 100);
  strip.heights[0] = {50.0f, 80.0f, 50.0f};
  strip.heights[1] = {-50.0f, -50.0f, -50.0f};
  const struct {
    V3 p;
    bool bInside;
  } cases[] = {{{0, 0, 0}, true},     {{0, 79, 0}, true},    {{0, 80, 0}, false},  // on the upper edge
               {{-50, 65, 0}, false}, {{-50, 64, 0}, true},  {{0, -50, 0}, false}, // on the lower edge
               {{100, 0, 0}, true},   {{101, 0, 0}, false},  {{-101, 0, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(strip.hitTest(c.p), c.bInside) << c.p.x << "," << c.p.y;
  // Placed and turned a quarter to the left, its width runs along y.
  strip.position = V3(10, 0, 0);
  strip.rotation.z = kPi / 2.0f;
  strip.updateXform();
  EXPECT_TRUE(strip.hitTest({10, 90, 0}));
  EXPECT_FALSE(strip.hitTest({10, 110, 0}));
  EXPECT_FALSE(strip.hitTest({110, 0, 0}));
  // A strip of one point holds nothing.
  EditorTerrain point;
  point.resizeTerrain(1, 100);
  EXPECT_FALSE(point.hitTest({0, 0, 0}));
}

// A game's ships on every side, in waves without enemies that last a minute,
// on planet 3 with a level whose rail is one node (no terrain, no items).
struct ShipLifeGame : ::testing::Test {
  void startGame(GameSessionHarness::Options options) {
    h = std::make_unique<GameSessionHarness>(options);
    h->profile().startChapter = 4;
    h->start();
  }
  bool runUntilWavePlay() {
    return h->runUntil([&] { return gc(GameSessionHarness::SERVER)->state == GameWorld::GAMESTATE_WAVE_PLAY; },
                       1200);
  }
  PointRailLevels rails{0};
  StubWaves stubs{60.0};
  MyRootObject* root(int side) { return side == GameSessionHarness::SERVER ? h->serverRoot() : h->clientRoot(side); }
  PlayerInfo* record(int side, int owner) { return root(side)->findPlayerInfoByHost(h->clientRole(owner).hostUID); }
  PlayerObject* ship(int side, int owner = 0) { return PlayerObject::of(record(side, owner)); }
  GameWorld* gc(int side) { return root(side)->getGameWorld(); }
  HitSphere* sphere(int side, int owner = 0) { return static_cast<HitSphere*>(ship(side, owner)->hitSpheres.pFirstChild); }
  // The ship crashes as into the terrain, through its own call, on every side.
  void crash(int owner = 0) {
    h->asServer([&] { ship(GameSessionHarness::SERVER, owner)->crash(sphere(GameSessionHarness::SERVER, owner), nullptr); });
  }
  int frameOfState(int side, int32_t state, int maxFrames) {
    const int from = h->frames;
    return h->runUntil([&] { return ship(side)->state == state; }, maxFrames) ? h->frames - from : -1;
  }
  std::unique_ptr<GameSessionHarness> h;
};

constexpr int SERVER = GameSessionHarness::SERVER;

TEST_F(ShipLifeGame, TheShipWaitsASecondFliesInForOneUnderItsShieldAndIgnoresDamageUntilTheShieldIsGone) {
  startGame({.gameType = 0});
  PlayerObject* s = ship(SERVER);
  EXPECT_EQ(s->state, PlayerObject::STATE_WAITING);
  EXPECT_EQ(s->stateGoto, PlayerObject::STATE_ENTERING);
  ASSERT_GE(frameOfState(SERVER, PlayerObject::STATE_ENTERING, 120), 0) << h->firstDifference.describe();
  EXPECT_FALSE(h->firstDifference) << h->firstDifference.describe();
  // The entry: the kick starts beyond the view's edge behind the ship and
  // the shield ring is on, on both sides; the spheres are enabled.
  const GameWorld* g = gc(SERVER);
  const float back = s->heading + kPi;
  auto exit = [&](const GameWorld::Rect& r) {
    const float dx = std::cos(back), dy = std::sin(back);
    const float tx = dx > 0 ? (r.right - s->netPosition.x) / dx : (r.left - s->netPosition.x) / dx;
    const float ty = dy > 0 ? (r.top - s->netPosition.y) / dy : (r.bottom - s->netPosition.y) / dy;
    const float t = std::fabs(dx) < 1e-6f ? ty : std::fabs(dy) < 1e-6f ? tx : std::min(tx, ty);
    return s->netPosition + V3(dx, dy, 0) * t;
  };
  const float w = (g->visibleRect.right - g->visibleRect.left) / 2, hh = (g->visibleRect.top - g->visibleRect.bottom) / 2;
  const V3 a = exit(g->shipAreaOuter) + s->headingDir * (0.25f * std::sqrt(w * w + hh * hh));
  const V3 b = exit(g->visibleRect);
  EXPECT_NEAR(s->headingOffset.from, Wire::float16Value(-((b - a).length() + 50.0f)), 0.5f);
  EXPECT_LT(s->headingOffset.from, -50.0f);
  for (int side : {SERVER, 0}) {
    EXPECT_TRUE(ship(side)->isShielded()) << side;
    EXPECT_TRUE(sphere(side)->bEnabled) << side;
  }
  h->asServer([&] { EXPECT_EQ(s->damage(nullptr, 10, 0, false, s->position, sphere(SERVER)), 0); });
  // In play one second later, the kick eased out.
  const int entering = frameOfState(SERVER, PlayerObject::STATE_IN_PLAY, 120);
  EXPECT_NEAR(entering, 60, 1);
  EXPECT_NEAR(s->headingOffset.value, 0.0f, 1e-3f);
  // The shield lasts three seconds from the entry's start: two more in play.
  h->asServer([&] { EXPECT_EQ(s->damage(nullptr, 10, 0, false, s->position, sphere(SERVER)), 0); });
  EXPECT_EQ(s->state, PlayerObject::STATE_IN_PLAY);
  EXPECT_FALSE(h->runFrames(100)) << h->firstDifference.describe();
  EXPECT_TRUE(s->isShielded());
  ASSERT_TRUE(runUntilShipsInPlay(*h, true, 60)) << h->firstDifference.describe();
  h->asServer([&] { EXPECT_EQ(s->damage(nullptr, 10, 0, false, s->position, sphere(SERVER)), 10); });
  EXPECT_EQ(s->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(ShipLifeGame, ACrashCostsALifeTheSatellitesAndPowerShowsTheExplosionOnTheClientAndTheShipReturns) {
  startGame({.gameType = 0});
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  const int32_t type = ship(SERVER)->getWeaponType();
  h->asServer([&] { ship(SERVER)->setWeapon(type, 11); });
  ASSERT_FALSE(h->runFrames(1)) << h->firstDifference.describe();
  const int32_t lives = record(SERVER, 0)->lives;
  const int32_t lost = gc(SERVER)->waveStats.livesLost;
  crash();
  ASSERT_FALSE(h->runFrames(1)) << h->firstDifference.describe();
  for (int side : {SERVER, 0}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(ship(side)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_FALSE(sphere(side)->bEnabled);
    EXPECT_EQ(ship(side)->getWeaponPowerLevel(), 6);
    EXPECT_EQ(ship(side)->getWeaponType(), type);
    EXPECT_EQ(record(side, 0)->lives, lives - 1);
    EXPECT_EQ(gc(side)->waveStats.livesLost, lost + 1);
  }
  // Only the client shows the explosion: a smoke burst, debris and sparks
  // in the effect layer, and the screen shakes.
  auto effects = [&](int side) {
    std::string kinds;
    for (ChildIterator it(gc(side)->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      if (dynamic_cast<SmokeBurst*>(it.get<QelBase>())) kinds += 'S';
      if (dynamic_cast<ParticleGroup*>(it.get<QelBase>())) kinds += 'P';
    }
    return kinds;
  };
  EXPECT_EQ(effects(SERVER), "");
  EXPECT_EQ(effects(0), "SPP");
  auto* camera = dynamic_cast<BlendCamera*>(gc(0)->contextPlayfield->camera);
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(float(camera->shakeAmplitude), 0.05f);
  EXPECT_FLOAT_EQ(float(camera->shakeDuration), 1.5f);
  // A second later it waits again, then flies in.
  EXPECT_NEAR(frameOfState(SERVER, PlayerObject::STATE_WAITING, 120), 60, 1);
  EXPECT_NEAR(frameOfState(SERVER, PlayerObject::STATE_ENTERING, 120), 60, 1);
  EXPECT_FALSE(h->firstDifference) << h->firstDifference.describe();
}

TEST_F(ShipLifeGame, AtDetailZeroTheExplosionIsTheSmokeBurstAlone) {
  startGame({.gameType = 0});
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  const auto previous = EffectHooks::detailSetting;
  EffectHooks::detailSetting = [] { return 0; };
  const int before = gc(0)->effectLayer->getChildCount();
  crash();
  h->runFrames(1);
  EffectHooks::detailSetting = previous;
  ASSERT_EQ(gc(0)->effectLayer->getChildCount(), before + 1);
  EXPECT_NE(dynamic_cast<SmokeBurst*>(static_cast<QelBase*>(gc(0)->effectLayer->pLastChild)), nullptr);
}

TEST_F(ShipLifeGame, AnEnemyCrashDestroysTheShipAndTheEnemyTakesFiveThousandAtTheShip) {
  startGame({.gameType = 0, .bCompare = false});
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  PlayerObject* s = ship(SERVER);
  h->asServer([&] {
    BulletTarget enemy(s->position, 20.0f);
    gc(SERVER)->enemyHitSphereList.addChild(new QelObjectRef(enemy.sphere));
    enemy.sphere->bOnScreen = true;
    // The ship's own server tick finds the overlap; its crash runs here.
    s->local_onCrash(sphere(SERVER), enemy.sphere);
    EXPECT_EQ(s->state, PlayerObject::STATE_DESTROYED);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].attacker, s);
    EXPECT_EQ(enemy.hits[0].amount, PlayerObject::kCrashDamage);
    EXPECT_EQ(enemy.hits[0].at, s->position);
    EXPECT_EQ(enemy.hits[0].sphere, enemy.sphere);
    // Destroyed already, the ship ignores the next crash; the enemy still takes it.
    s->local_onCrash(sphere(SERVER), enemy.sphere);
    EXPECT_EQ(enemy.hits.size(), 2u);
    gc(SERVER)->enemyHitSphereList.releaseChildren();
  });
}

TEST_F(ShipLifeGame, TheServerCrashesTheShipIntoAStripUsedForCollisionsOnlyAndNeedsALevel) {
  startGame({.gameType = 0});
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  PlayerObject* s = ship(SERVER);
  GameWorld* g = gc(SERVER);
  h->asServer([&] {
    // A level without strips, then no level at all: nothing to crash into.
    ASSERT_NE(g->level, nullptr);
    ASSERT_EQ(static_cast<EditorLevel*>(g->level.get())->terrainList->pFirstChild, nullptr);
    s->checkTerrainCollisions();
    EXPECT_EQ(s->state, PlayerObject::STATE_IN_PLAY);
    g->level = nullptr;
    s->checkTerrainCollisions();
    EXPECT_EQ(s->state, PlayerObject::STATE_IN_PLAY);
    // A level whose strip holds the ship's place (in the level's frame).
    g->level = new EditorLevel();
    auto* strip = new EditorTerrain();
    strip->resizeTerrain(3, 100);
    strip->heights[0] = {50.0f, 50.0f, 50.0f};
    strip->heights[1] = {-50.0f, -50.0f, -50.0f};
    strip->position = g->level->convertPoint(g->contextPlayfield, s->position) + V3(30, 20, 0);
    strip->updateXform();
    static_cast<EditorLevel*>(g->level.get())->terrainList->addChild(strip);
    strip->bUseForCollisions = false;
    s->checkTerrainCollisions();
    EXPECT_EQ(s->state, PlayerObject::STATE_IN_PLAY);
    strip->bUseForCollisions = true;
    s->checkTerrainCollisions();
    EXPECT_EQ(s->state, PlayerObject::STATE_DESTROYED);
    g->level = makePointRailLevel(0);
    g->level->setLoadedPlanet(g->sceneryPlanet);
  });
  // The crash went to the client too.
  EXPECT_FALSE(h->runFrames(1)) << h->firstDifference.describe();
  EXPECT_EQ(ship(0)->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(ShipLifeGame, OutOfLivesInASoloGameTheShipStaysDestroyedAndTheGameIsOver) {
  startGame({.gameType = 0});
  ASSERT_TRUE(runUntilWavePlay()) << h->firstDifference.describe();
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  h->asServer([&] { record(SERVER, 0)->setLives(1); });
  crash();
  ASSERT_TRUE(h->runUntil([&] { return gc(SERVER)->state == GameWorld::GAMESTATE_GAME_OVER; }, 120))
      << h->firstDifference.describe();
  EXPECT_FALSE(h->runFrames(120)) << h->firstDifference.describe();
  for (int side : {SERVER, 0}) {
    EXPECT_EQ(record(side, 0)->lives, 0) << side;
    EXPECT_TRUE(record(side, 0)->bOutOfLives) << side;
    EXPECT_EQ(ship(side)->state, PlayerObject::STATE_DESTROYED) << side;
  }
}

TEST_F(ShipLifeGame, OutOfLivesInALanGameTheOwnerSeesTheTipRejoinsOnFireAndLosesNoMoreLives) {
  startGame({.gameType = 2, .clients = 2});
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  ASSERT_TRUE(runUntilWavePlay()) << h->firstDifference.describe();
  h->asServer([&] { record(SERVER, 0)->setLives(1); });
  crash();
  ASSERT_GE(frameOfState(SERVER, PlayerObject::STATE_OUT_OF_PLAY, 120), 0) << h->firstDifference.describe();
  ASSERT_FALSE(h->runFrames(2)) << h->firstDifference.describe();
  // The tip (the session has no language: its text is the empty text) is
  // given to the owner's machine's messenger 9 for ten seconds, and only there.
  const int32_t slot = ContextHud::messengerSlot(PlayerObject::kTipMessenger);
  EXPECT_EQ(static_cast<ContextHud*>(gc(0)->contextHud)->messengers[size_t(slot)].duration, 10.0);
  EXPECT_EQ(static_cast<ContextHud*>(gc(1)->contextHud)->messengers[size_t(slot)].duration, 0.0);
  const int32_t lost = gc(SERVER)->waveStats.livesLost;
  // Fire brings the ship back in.
  h->script(0).at(h->frames + 1).keyDown(0x39).at(h->frames + 3).keyUp(0x39);
  ASSERT_GE(frameOfState(SERVER, PlayerObject::STATE_WAITING, 60), 0) << h->firstDifference.describe();
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  // Destroyed again, it keeps its 0 lives and counts no loss, and is out again.
  crash();
  ASSERT_GE(frameOfState(SERVER, PlayerObject::STATE_OUT_OF_PLAY, 120), 0) << h->firstDifference.describe();
  for (int side : {SERVER, 0, 1}) {
    EXPECT_EQ(record(side, 0)->lives, 0) << side;
    EXPECT_EQ(gc(side)->waveStats.livesLost, lost) << side;
  }
}


// A whole life in lock step, solo and in a LAN game of two: the first ship
// flies in, fires, crashes into an enemy, comes back with fewer levels,
// launches a missile and is destroyed on its last life; the worlds agree
// after every net tick.
struct ShipLifeLockstep : ShipLifeGame, ::testing::WithParamInterface<int32_t> {
  static constexpr int kKeyFire = 0x39;
  static constexpr int kKeyMissile = 0x2A;
  void press(int key, int holdFrames) {
    h->script(0).at(h->frames + 1).keyDown(key).at(h->frames + 1 + holdFrames).keyUp(key);
  }
  int missiles(int side) {
    int n = 0;
    for (ChildIterator it(gc(side)->playerBulletLayer); !it.bAtEnd; it.step()) n += dynamic_cast<SuperMissile*>(it.get<QelBase>()) != nullptr;
    return n;
  }
};

TEST_P(ShipLifeLockstep, TheShipFliesInFiresCrashesReturnsLaunchesAndRunsOutOfLivesInStep) {
  const int32_t type = GetParam();
  const std::vector<int> sides = type == 0 ? std::vector<int>{SERVER, 0} : std::vector<int>{SERVER, 0, 1};
  startGame({.gameType = type, .clients = type == 0 ? 1 : 2});
  ProjectileSheets sheets;
  theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_MISSILE][0] = kKeyMissile;
  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  ASSERT_TRUE(runUntilWavePlay()) << h->firstDifference.describe();
  h->asServer([&] {
    ship(SERVER)->setWeapon(10, 10);
    record(SERVER, 0)->setLives(2);
    record(SERVER, 0)->setMissiles(5);
  });
  press(kKeyFire, 40);
  ASSERT_FALSE(h->runFrames(45)) << h->firstDifference.describe();

  // An enemy where the ship is: the server's crash test finds it.
  MorblingEnemy* enemy = nullptr;
  h->asServer([&] {
    enemy = new MorblingEnemy();
    THEROLE->registerObject(enemy);
    enemy->construct();
    enemy->sendNetPostReplicate();
    enemy->sendNetPostReplicateLate();
    // Solo, a power-up and a food: dropped by a death in the ship's tick,
    // after the drop layer's, they still move in step with their client
    // copies. Over the network a client's copy of a drop made between net
    // ticks starts at the next one, behind the server's.
    for (float& chance : enemy->dropChance) chance = 0.0f;
    for (int32_t kind : type == 0 ? std::vector<int32_t>{0, 15} : std::vector<int32_t>{}) {
      enemy->dropChance[kind] = 1.0f;
      enemy->dropCount[kind] = 1;
    }
  });
  const int32_t enemyUID = enemy->objectUID;
  // Each machine flaps its own way: the flap is held still on every side
  // before the enemy comes into play, so that the rest compares.
  ASSERT_FALSE(h->runFrames(1)) << h->firstDifference.describe();
  for (int side : sides) {
    auto* copy = side == SERVER ? enemy : h->onClient<MorblingEnemy>(side, enemyUID);
    ASSERT_NE(copy, nullptr) << side;
    copy->flapRate = 0.0f;
    copy->flapPhase = 0.0f;
  }
  h->asServer([&] {
    enemy->navigator->setPosition(ship(SERVER)->position, 0.0f, nullptr);
    gc(SERVER)->enemyLayer->sendAddChild(enemy);
  });
  ASSERT_GE(frameOfState(SERVER, PlayerObject::STATE_DESTROYED, 30), 0) << h->firstDifference.describe();
  ASSERT_FALSE(h->runFrames(3)) << h->firstDifference.describe();
  for (int side : sides) {
    SCOPED_TRACE(side);
    EXPECT_EQ(ship(side)->getWeaponPowerLevel(), 6);
    EXPECT_EQ(record(side, 0)->lives, 1);
  }
  // The crash's 5000 killed the enemy.
  EXPECT_EQ(h->onServer<QelBase>(enemyUID), nullptr);
  // The enemy's two and the ship's lost power, on every side.
  auto dropsOf = [&](int side) {
    int n = 0;
    for (ChildIterator it(gc(side)->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) ++n;
    return n;
  };
  if (type == 0) {
    EXPECT_GE(dropsOf(SERVER), 2);
  }
  for (int side : sides) EXPECT_EQ(dropsOf(side), dropsOf(SERVER)) << side;

  ASSERT_TRUE(runUntilShipsInPlay(*h, true)) << h->firstDifference.describe();
  press(kKeyMissile, 2);
  ASSERT_TRUE(h->runUntil([&] { return missiles(SERVER) > 0; }, 10)) << h->firstDifference.describe();
  ASSERT_FALSE(h->runFrames(3)) << h->firstDifference.describe();
  for (int side : sides) {
    EXPECT_EQ(missiles(side), missiles(SERVER)) << side;
    EXPECT_EQ(record(side, 0)->missiles, 4) << side;
  }
  ASSERT_FALSE(h->runFrames(60)) << h->firstDifference.describe();

  crash();
  if (type == 0) {
    ASSERT_TRUE(h->runUntil([&] { return gc(SERVER)->state == GameWorld::GAMESTATE_GAME_OVER; }, 600))
        << h->firstDifference.describe();
    EXPECT_EQ(ship(SERVER)->state, PlayerObject::STATE_DESTROYED);
  } else {
    ASSERT_GE(frameOfState(SERVER, PlayerObject::STATE_OUT_OF_PLAY, 120), 0) << h->firstDifference.describe();
  }
  ASSERT_FALSE(h->runFrames(2)) << h->firstDifference.describe();
  for (int side : sides) EXPECT_EQ(record(side, 0)->lives, 0) << side;
}

INSTANTIATE_TEST_SUITE_P(SoloAndLan, ShipLifeLockstep, ::testing::Values(0, 2));

// Pictures of a solo game's client: the ship half way through its fly-in,
// and its explosion a quarter of a second after the hit, from sheets the
// test paints (a hull, the ring, flat debris, smoke, fire and sparks), with
// the game generator seeded.
class ShipLifePicture : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<IntRect> frames;
    for (int k = 0; k < 16; ++k) frames.push_back(IntRect{16 * k, 0, 16, 16 * k + 16});
    sheet("spaceshipClassicPlain", 256, 16, frames, [](uint32_t x, uint32_t y) {
      const int cx = int(x % 16) - 8, cy = int(y) - 8;
      return std::abs(cy) <= (cx + 8) / 2 ? 0xFFC0C8D0u : 0u;
    });
    sheet("ringA", 64, 16, {IntRect{0, 0, 16, 64}}, [](uint32_t x, uint32_t) {
      return x % 16 < 8 ? 0xFF40C0FFu : 0x8040C0FFu;
    });
    const std::pair<const char*, uint32_t> flats[] = {{"debrisPanel", 0xFFE0E040u}, {"debrisNut", 0xFF80FF80u},
                                                      {"debrisScrew", 0xFFFF80FFu}, {"smoke", 0xC0808080u},
                                                      {"explosion", 0xFFFF8020u},   {"sparkB", 0xFFFFFFFFu}};
    for (const auto& [name, colour] : flats)
      sheet(name, 16, 8, {IntRect{0, 0, 8, 8}, IntRect{0, 8, 8, 16}}, [colour](uint32_t, uint32_t) { return colour; });
    harness = std::make_unique<GameSessionHarness>(GameSessionHarness::Options{.gameType = 0, .bCompare = false});
    harness->start();
    gameRandomSeed = 20261216u;
  }
  void TearDown() override {
    harness.reset();
    WidgetTest::TearDown();
  }
  PlayerObject* clientShip() { return shipOf(harness->clientRoot(0)); }
  PlayerObject* serverShip() { return shipOf(harness->serverRoot()); }
  PlayerObject* shipOf(MyRootObject* root) { return PlayerObject::of(root->findPlayerInfoByHost(harness->clientRole(0).hostUID)); }
  TgaImage draw(QelBase& what, V3 centre, float eyeDistance) {
    camera->eye = ::V3(centre.x, centre.y, -eyeDistance);
    camera->target = ::V3(centre.x, centre.y, 0);
    camera->tick(0, 0);
    kit.clear(0xFF182030u);
    camera->apply();
    harness->asClient(0, [&] { what.render(); });
    return kit.backBuffer();
  }
  static std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }
  std::unique_ptr<GameSessionHarness> harness;
};

TEST_F(ShipLifePicture, HalfWayThroughTheFlyInTheShipIsBehindItsBaseInItsRing) {
  ASSERT_TRUE(harness->runUntil([&] { return clientShip()->state == PlayerObject::STATE_ENTERING; }, 200));
  harness->runFrames(30);
  PlayerObject& ship = *clientShip();
  ASSERT_EQ(ship.state, PlayerObject::STATE_ENTERING);
  ASSERT_TRUE(ship.isShielded());
  // Behind its base along the heading, still on its way in.
  const float behind = (ship.netPosition - ship.position).length();
  EXPECT_GT(behind, 20.0f);
  EXPECT_LT(ship.headingOffset.value, 0.0f);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ship_fly_in", draw(ship, (ship.netPosition + ship.position) * 0.5f, 200.0f)));
}

TEST_F(ShipLifePicture, AQuarterSecondAfterTheHitTheShipIsGoneInItsExplosion) {
  ASSERT_TRUE(runUntilShipsInPlay(*harness, true));
  harness->asServer([&] {
    PlayerObject* s = serverShip();
    s->crash(static_cast<HitSphere*>(s->hitSpheres.pFirstChild), nullptr);
  });
  harness->runFrames(15);
  PlayerObject& ship = *clientShip();
  ASSERT_EQ(ship.state, PlayerObject::STATE_DESTROYED);
  GameWorld* gc = harness->clientRoot(0)->getGameWorld();
  // The layer's effects and the ship, which is no longer drawn.
  TgaImage img = draw(*gc->effectLayer, ship.position, 400.0f);
  const TgaImage withShip = [&] {
    harness->asClient(0, [&] { ship.render(); });
    return kit.backBuffer();
  }();
  EXPECT_EQ(withShip.pixels, img.pixels);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ship_destroyed", img));
}

}  // namespace

}  // namespace ShipLifeTest
