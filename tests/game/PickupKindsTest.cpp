// What each pick-up gives its collector: food (points, food, the super-size
// bonus), coins (points by value, the floating coin's drift and lifetime,
// the frames), gifts (weapon type and level) and atoms (one level up,
// reserved for one player), with the session statistics.
#include <gtest/gtest.h>

#include <cstring>

#include "fx/EffectRules.h"
#include "game/SoloServerFixture.h"
#include "gfx/Texture.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleFloatingCoin.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleGift.h"
#include "support/game/BulletTarget.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "net/NetRole.h"
#include "rpc/CollectibleFoodRPCTable.h"
#include "rpc/PickupsRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"

namespace PickupKindsTest {

namespace {

constexpr int32_t kIonBlaster = 0;
constexpr int32_t kHypergun = 10;

// Game state is only touched inside server(), and the base SetUp must come first because gc and
// player are used right after it. The tests share one pattern: spawn a pick-up, call collect()
// with the sphere set up here or tick the pick-up, then compare with values sampled beforehand.
struct PickupKinds : SoloServerFixture {
  void SetUp() override {
    SoloServerFixture::SetUp();
    server([&] {
      // With no player sphere listed, ticking a pick-up finds nobody to collect it, even at the
      // origin where the target stands. The reserved-atom test lists the sphere again because it
      // needs tick() to collect.
      listPlayerSpheres(*gc, {});
      ship = PlayerObject::of(player);
      BulletTarget& t = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
      t.local_setPlayerOwner(player);
      sphere = t.sphere;
    });
    // Asserted outside the lambda on purpose: a fatal assertion only leaves the function it stands
    // in, and a fatal failure in SetUp itself keeps the test body from running with a null ship.
    ASSERT_NE(ship, nullptr);
  }
  // How often the solo player earned the bonus kind in this mission.
  int32_t tally(int32_t kind) const {
    // The count runs on through the mission, so callers sample it before an action and compare the
    // difference.
    return gc->progress.bonuses[kind];
  }
  // The arguments go to the pick-up's own spawn(), so each type keeps its own parameter list. The
  // replication hook is called by hand and only after spawn(), when the fields it may read are
  // set.
  template <class T, class... A>
  T& spawned(A&&... args) {
    T& pickup = make<T>();
    pickup.spawn(std::forward<A>(args)...);
    pickup.netPostReplicate();
    return pickup;
  }
  PlayerObject* ship = nullptr;
  HitSphere* sphere = nullptr;
};

TEST_F(PickupKinds, FoodGivesItsKindsPointsAndFoodAndTheBiggestTheSuperSizeBonus) {
  server([&] {
    // The points are the whole change in score, so for kind 9 they include whatever the super-size
    // bonus adds.
    const struct {
      int32_t type, points, food, superSize;
    } cases[] = {{0, 100, 1, 0}, {1, 1000, 10, 0}, {6, 1600, 2, 0}, {9, 12800, 5, 1}};
    for (const auto& c : cases) {
      // Without this reset the food would add up over the rows (1, 11, 13, 18) and the absolute
      // check on player->food below would fail from the second row on.
      player->food = 0;
      const int32_t score = player->score, bonus = tally(PlayerInfo::BONUS_SUPER_SIZE);
      const Stats before = gc->waveStats;
      auto& food = spawned<CollectibleFood>(c.type, V3{0, 0, 0});
      EXPECT_EQ(food.foodAmount, c.food) << c.type;
      // Read before collecting. The launch speed is not one fixed value but lies in a half-open
      // range: 100 is allowed, 300 is not.
      const float speed = food.velocity.length();
      EXPECT_GE(speed, 100.0f) << c.type;
      EXPECT_LT(speed, 300.0f) << c.type;
      food.collect(sphere);
      EXPECT_TRUE(food.bDead) << c.type;
      EXPECT_EQ(player->score - score, c.points) << c.type;
      EXPECT_EQ(player->food, c.food) << c.type;
      EXPECT_EQ(tally(PlayerInfo::BONUS_SUPER_SIZE) - bonus, c.superSize) << c.type;
      // Both statistics count units of food, not pick-ups: one food of kind 1 adds 10 to each.
      EXPECT_EQ(gc->waveStats.foodSpawned - before.foodSpawned, c.food) << c.type;
      EXPECT_EQ(gc->waveStats.foodCollected - before.foodCollected, c.food) << c.type;
    }
    // Reaching 50 food earns a missile and the count restarts.
    player->food = 45;
    const int32_t missiles = player->missiles;
    spawned<CollectibleFood>(1, V3{0, 0, 0}).collect(sphere);
    EXPECT_EQ(player->missiles, missiles + 1);
    // The surplus is lost, not carried over: 45 + 10 = 55 passes 50 by 5, yet the count is 0
    // afterwards.
    EXPECT_EQ(player->food, 0);
  });
}

TEST_F(PickupKinds, CoinsGiveTheirValuesPointsAtTheirSizes) {
  server([&] {
    // The floating coin numbers its types one higher than the plain coin for the same value: plain
    // 0 and floating 1 both give 100 points at scale 0.6.
    const struct {
      bool bFloating;
      int32_t type, points;
      float scale;
    } cases[] = {{false, 0, 100, 0.6f}, {false, 1, 1000, 0.8f}, {false, 2, 10000, 1.0f},
                 {true, 1, 100, 0.6f},  {true, 2, 1000, 0.8f},  {true, 3, 10000, 1.0f}};
    for (const auto& c : cases) {
      const int32_t score = player->score;
      const Stats before = gc->waveStats;
      // The two branches have unrelated types, so one is cast to the base reference. The other
      // then converts to it as well, and the result refers to the spawned coin itself instead of a
      // sliced copy.
      Collectible& coin = c.bFloating ? static_cast<Collectible&>(spawned<CollectibleFloatingCoin>(c.type, V3{}, V3{}))
                                      : spawned<CollectibleCoin>(c.type, V3{});
      EXPECT_EQ(coin.color, CollectibleCoin::kCoinColour);
      EXPECT_EQ(coin.scale.x, c.scale) << c.type;
      EXPECT_EQ(coin.scale.y, c.scale) << c.type;
      coin.collect(sphere);
      EXPECT_EQ(player->score - score, c.points) << c.bFloating << c.type;
      EXPECT_EQ(gc->waveStats.coinsSpawned - before.coinsSpawned, 1);
      EXPECT_EQ(gc->waveStats.coinsCollected - before.coinsCollected, 1);
    }
  });
}

TEST_F(PickupKinds, AFloatingCoinMovesAtLeastTenAndLastsAMinuteEvenOnScreen) {
  server([&] {
    // The velocity travels as 16-bit floats: the direction is nearly (0.6, 0.8).
    auto& slow = spawned<CollectibleFloatingCoin>(1, V3{}, V3{2.4f, 3.2f, 0.0f});
    // The given velocity has length 4 and is stretched to the minimum of 10, so (2.4, 3.2) becomes
    // (6, 8). The length is held to a tight tolerance; the components get a wider one because
    // rounding 2.4 to a 16-bit float can be off by about 0.001, which the stretch multiplies by
    // 2.5.
    EXPECT_NEAR(slow.velocity.length(), 10.0f, 1e-5f);
    EXPECT_NEAR(slow.velocity.x, 6.0f, 5e-3f);
    EXPECT_NEAR(slow.velocity.y, 8.0f, 5e-3f);
    // A zero velocity has no direction to stretch, so the minimum does not apply and the coin must
    // stay exactly where it was spawned.
    auto& still = spawned<CollectibleFloatingCoin>(3, V3{}, V3{});
    // These ticks carry the times 0 to 59 and must leave the coin alive; the tick at time 60
    // further down ends it.
    for (int second = 0; second < 60; ++second) still.tick(second, 1.0);
    EXPECT_FALSE(still.bDead);
    EXPECT_EQ(still.position, V3());
    still.tick(60.0, 1.0);
    EXPECT_TRUE(still.bDead);
  });
}

TEST_F(PickupKinds, CoinFramesRunOffTheServerOnly) {
  h.asClient(0, [&] {
    CollectibleCoin coin;
    // Guards the index 6 used below. A failure leaves only this lambda, so the server half of the
    // test still runs.
    ASSERT_EQ(coin.coinSheet->skins.size(), 8u);
    float phase = 0.99f;
    CollectibleCoin::animateFrames(coin, *coin.coinSheet, phase, 0.0);
    // The time step is zero, so the phase alone picks the frame. Skin 6 fits 0.99 x 7 = 6.93 cut
    // down to 6; multiplying by the sheet's 8 skins would give 7.92 and skin 7.
    EXPECT_EQ(coin.pSkin, coin.coinSheet->skins[6]);
  });
  server([&] {
    CollectibleCoin& coin = make<CollectibleCoin>();
    float phase = 0.99f;
    CollectibleCoin::animateFrames(coin, *coin.coinSheet, phase, 0.25);
    // The step of 0.25 would move the phase if the animation ran here, so an exactly equal phase
    // shows that the call did nothing.
    EXPECT_EQ(phase, 0.99f);
    EXPECT_EQ(coin.pSkin, coin.coinSheet->skins[0]);
  });
}

TEST_F(PickupKinds, AGiftSwitchesTheWeaponAndRaisesItsOwnType) {
  server([&] {
    // Each row gives the weapon held before, the gift's kind and the result. A gift of the held
    // type adds one level (19 to 20); another type replaces the weapon and keeps the level (7
    // stays 7). The max-power bonus comes only with the step from 19 to 20: going on to 21 does
    // not earn it again, and neither does switching at 20.
    const struct {
      int32_t type, level, kind, newLevel, maxPower;
    } cases[] = {
        {kHypergun, 19, kHypergun, 20, 1},
        {kHypergun, 20, kHypergun, 21, 0},
        {kIonBlaster, 7, kHypergun, 7, 0},
        // The neutron gun, the utensil poker, the railgun and the photon swarm.
        {kIonBlaster, 7, 1, 7, 0},
        {kHypergun, 20, 6, 20, 0},
        {kIonBlaster, 3, 7, 3, 0},
        {kIonBlaster, 19, 8, 19, 0},
    };
    for (const auto& c : cases) {
      ship->setWeapon(c.type, c.level);
      const int32_t maxPower = tally(PlayerInfo::BONUS_MAX_POWER), switches = tally(PlayerInfo::BONUS_WEAPON_SWITCH);
      const Stats before = gc->waveStats;
      auto& gift = spawned<CollectibleGift>(c.kind, V3{});
      EXPECT_EQ(gift.color, CollectibleGift::kColours[c.kind].box);
      EXPECT_EQ(gift.bow.color, CollectibleGift::kColours[c.kind].bow);
      gift.collect(sphere);
      EXPECT_TRUE(gift.bDead);
      EXPECT_EQ(ship->getWeaponType(), c.kind) << c.type << "/" << c.level;
      EXPECT_EQ(ship->getWeaponPowerLevel(), c.newLevel) << c.type << "/" << c.level;
      EXPECT_EQ(tally(PlayerInfo::BONUS_MAX_POWER) - maxPower, c.maxPower) << c.type << "/" << c.level;
      // The switch bonus is earned in each row, including those where the gift has the type
      // already held.
      EXPECT_EQ(tally(PlayerInfo::BONUS_WEAPON_SWITCH) - switches, 1);
      EXPECT_EQ(gc->waveStats.powerupsSpawned - before.powerupsSpawned, 1);
      EXPECT_EQ(gc->waveStats.powerupsCollected - before.powerupsCollected, 1);
    }
  });
}

TEST_F(PickupKinds, AtomsRaiseTheLevelWithTheMaxPowerBonusOnlyAtTwenty) {
  server([&] {
    // Set once, outside the loop: each atom builds on the level the last one left, so the steps
    // must stay in the order 19, 20, 21.
    ship->setWeapon(kHypergun, 18);
    const struct {
      int32_t level, maxPower;
    } steps[] = {{19, 0}, {20, 1}, {21, 0}};
    for (const auto& s : steps) {
      const int32_t score = player->score, maxPower = tally(PlayerInfo::BONUS_MAX_POWER),
                    firepower = tally(PlayerInfo::BONUS_FIREPOWER);
      spawned<CollectibleAtom>(V3{}, nullptr).collect(sphere);
      EXPECT_EQ(ship->getWeaponType(), kHypergun);
      EXPECT_EQ(ship->getWeaponPowerLevel(), s.level);
      EXPECT_EQ(tally(PlayerInfo::BONUS_FIREPOWER) - firepower, 1) << s.level;
      EXPECT_EQ(tally(PlayerInfo::BONUS_MAX_POWER) - maxPower, s.maxPower) << s.level;
      // The power-up bonus is worth (L + 10) x 100, the max-power bonus 100000.
      EXPECT_EQ(player->score - score, (s.level + 10) * 100 + s.maxPower * 100000) << s.level;
    }
  });
}

TEST_F(PickupKinds, AReservedAtomWaitsForItsPlayerAndCountsInNoStatistic) {
  server([&] {
    // The sphere lies at the origin, where the atoms below are spawned, so a tick of zero length
    // is enough for a touch.
    listPlayerSpheres(*gc, {sphere});
    PlayerInfo& other = make<PlayerInfo>();
    const Stats before = gc->waveStats;
    // The sphere belongs to player, so an atom linked to another player must survive the touch.
    auto& theirs = spawned<CollectibleAtom>(V3{}, &other);
    EXPECT_EQ(theirs.linkedObject.get(), &other);
    theirs.tick(0.0, 0.0);
    EXPECT_FALSE(theirs.bDead);
    auto& ours = spawned<CollectibleAtom>(V3{}, player);
    ours.tick(0.0, 0.0);
    EXPECT_TRUE(ours.bDead);
    // Checked before the unreserved atom is spawned, since that one does count. By now two
    // reserved atoms have been spawned and one collected, and neither total may have moved.
    EXPECT_EQ(gc->waveStats.powerupsSpawned, before.powerupsSpawned);
    EXPECT_EQ(gc->waveStats.powerupsCollected, before.powerupsCollected);
    auto& anybodys = spawned<CollectibleAtom>(V3{}, nullptr);
    anybodys.tick(0.0, 0.0);
    EXPECT_TRUE(anybodys.bDead);
    EXPECT_EQ(gc->waveStats.powerupsSpawned, before.powerupsSpawned + 1);
    EXPECT_EQ(gc->waveStats.powerupsCollected, before.powerupsCollected + 1);
  });
}

TEST_F(PickupKinds, APowerUpForAPlayerWithoutAShipChangesNothingAndGoes) {
  server([&] {
    PlayerInfo& shipless = make<PlayerInfo>();
    BulletTarget& t = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
    t.local_setPlayerOwner(&shipless);
    // The solo player's ship serves as the control: a reward that went to the wrong ship would
    // change this weapon or its level.
    ship->setWeapon(kIonBlaster, 3);
    auto& gift = spawned<CollectibleGift>(kHypergun, V3{});
    gift.collect(t.sphere);
    auto& atom = spawned<CollectibleAtom>(V3{}, nullptr);
    atom.collect(t.sphere);
    EXPECT_TRUE(gift.bDead);
    EXPECT_TRUE(atom.bDead);
    EXPECT_EQ(ship->getWeaponType(), kIonBlaster);
    EXPECT_EQ(ship->getWeaponPowerLevel(), 3);
  });
}

}  // namespace

namespace {

struct Motion {
  V3 position, velocity;
};

// A missing pick-up gives a zero motion. If both sides have removed it they compare equal; if only
// one has, the comparison fails unless the other rests at the origin.
template <class T>
Motion motionOf(const T* p) {
  return p ? Motion{p->position, p->velocity} : Motion{};
}

// The server's pick-ups made as their creators make them: announced and put
// into the drop layer.
int32_t dropped(GameWorld* gc, QelBase* pickup) {
  // Call this inside asServer(). It returns the UID because each side has its own object and a
  // pick-up may be gone some frames later, so callers look it up afresh on the side they want.
  pickup->sendNetPostReplicate();
  pickup->sendNetPostReplicateLate();
  gc->dropLayer->sendAddChild(pickup);
  return pickup->objectUID;
}

TEST(PickupLockstep, FallingAndDriftingPickUpsMoveAlikeOnTheClient) {
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 20});
  // The food's spin is each side's own look, and it rides in the state bytes;
  // the motions are compared below.
  h.ignoredProperties.insert("rotation.z");
  h.ignoredProperties.insert("(state bytes)");
  h.profile().startChapter = 1;
  h.start();
  GameWorld* gc = h.serverRoot()->getGameWorld();
  int32_t food = 0, coin = 0, gift = 0, atom = 0;
  h.asServer([&] {
    const GameWorld::Rect r = gc->visibleRect;
    food = dropped(gc, CollectibleFood::createSpawned(9, V3(r.left + 60, 0, 0)));
    coin = dropped(gc, CollectibleCoin::createSpawned(1, V3(r.right - 60, 0, 0)));
    gift = dropped(gc, CollectibleGift::createSpawned(4, V3(r.left + 60, r.top - 30, 0)));
    atom = dropped(gc, CollectibleAtom::createSpawned(V3(r.right - 60, r.top - 30, 0), nullptr));
  });
  // runFrames() gives a true value once the two sides differ, and firstDifference then describes
  // where.
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  // Motions are compared exactly, with no tolerance, as both sides must compute the same values.
  // The number in a failure message is the pick-up: 0 food, 1 coin, 2 gift, 3 atom.
  const auto sameOnBothSides = [&](const char* when) {
    const Motion s[] = {motionOf(h.onServer<CollectibleFood>(food)), motionOf(h.onServer<CollectibleCoin>(coin)),
                        motionOf(h.onServer<CollectibleGift>(gift)), motionOf(h.onServer<CollectibleAtom>(atom))};
    const Motion c[] = {motionOf(h.onClient<CollectibleFood>(0, food)), motionOf(h.onClient<CollectibleCoin>(0, coin)),
                        motionOf(h.onClient<CollectibleGift>(0, gift)), motionOf(h.onClient<CollectibleAtom>(0, atom))};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s[i].position, c[i].position) << when << " " << i;
      EXPECT_EQ(s[i].velocity, c[i].velocity) << when << " " << i;
    }
  };
  sameOnBothSides("after the spawn");
  ASSERT_NE(h.onClient<CollectibleFood>(0, food), nullptr);
  EXPECT_EQ(h.onClient<CollectibleFood>(0, food)->foodType, 9);
  EXPECT_EQ(h.onClient<CollectibleGift>(0, gift)->giftKind, 4);
  // Ten seconds of falling: the food bounces off the floor at least once.
  int bounces = 0;
  // Twenty frames make a second at this time step. The food is looked up again around each frame
  // because it may have been removed in between.
  for (int frame = 0; frame < 10 * 20; ++frame) {
    const auto* f = h.onServer<CollectibleFood>(food);
    const float before = f ? f->velocity.y : 0.0f;
    if (h.runFrames(1)) break;
    f = h.onServer<CollectibleFood>(food);
    // A bounce shows as a vertical speed that turns from negative to positive within one frame. A
    // food that was missing before the frame counts as speed 0 and so never as a bounce.
    if (f && before < 0.0f && f->velocity.y > 0.0f) {
      ++bounces;
      sameOnBothSides("after a bounce");
    }
  }
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  // Without a bounce the comparison inside the loop would never have run, and the test would pass
  // without having checked one.
  EXPECT_GE(bounces, 1);
}

// The client refuses the payload (and leaves the server) instead of ending.
TEST(PickupLockstep, AFoodOfAnUnknownKindFromTheServerIsDroppedAndTheGameGoesOn) {
  // Comparison is off because this test makes the two sides differ on purpose.
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 20, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* gc = h.serverRoot()->getGameWorld();
  int32_t bad = 0, good = 0;
  h.asServer([&] {
    // Built step by step instead of through createSpawned(), so that the unknown kind goes
    // straight into the spawn call. The object is registered before its UID is read and before the
    // call names it as target.
    auto* food = new CollectibleFood();
    THEROLE->registerObject(food);
    bad = food->objectUID;
    // Sent as a broken server would: kind 10 is no food.
    RPC_CollectibleFood_spawn call;
    call.target = food;
    call.args = {10, V3(0, 0, 0)};
    THEROLE->sendRPC(call);
    gc->dropLayer->addChild(food);
  });
  h.runFrames(5);
  // Either outcome is accepted: the client has no such food, or it has one whose kind is
  // KIND_COUNT, which marks it as no real kind.
  if (auto* f = h.onClient<CollectibleFood>(0, bad)) {
    EXPECT_EQ(f->foodType, CollectibleFood::KIND_COUNT);
  }
  h.asServer([&] { good = dropped(gc, CollectibleFood::createSpawned(3, V3(0, 0, 0))); });
  h.runFrames(5);
  // Checked on the server alone, because the client may have left by now.
  auto* f = h.onServer<CollectibleFood>(good);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->foodType, 3);
  EXPECT_EQ(f->points, 200);
}

}  // namespace

namespace {

// Only a hit sphere with an owner collects: a call naming none is refused
// before the pick-up's reward runs.
TEST(PickupLockstep, ACollectNamingNoHitSphereIsRefused) {
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 20, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* gc = h.serverRoot()->getGameWorld();
  int32_t gift = 0;
  // Far from the ship, in the top corner.
  h.asServer([&] {
    const GameWorld::Rect r = gc->visibleRect;
    gift = dropped(gc, CollectibleGift::createSpawned(2, V3(r.left + 100, r.top - 50, 0)));
  });
  // Gives the gift time to reach the client, which the assertion below confirms; the client's
  // count is sampled only after that.
  h.runFrames(2);
  GameWorld* clientGC = h.clientRoot(0)->getGameWorld();
  ASSERT_NE(h.onClient<CollectibleGift>(0, gift), nullptr);
  const int32_t collected = clientGC->waveStats.powerupsCollected;
  h.asServer([&] {
    RPC_Collectible_collect call;
    // The target is a real gift that exists on both sides, so the missing sphere is the only thing
    // wrong with the call.
    call.target = h.onServer<CollectibleGift>(gift);
    call.args = {nullptr};
    THEROLE->sendRPC(call);
  });
  h.runFrames(3);
  // The client's own count is read, after three frames for the call to arrive. An unchanged count
  // means that the reward did not run there.
  EXPECT_EQ(clientGC->waveStats.powerupsCollected, collected);
}

}  // namespace

}  // namespace PickupKindsTest
