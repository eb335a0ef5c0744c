// The weapon types' shared scheme: the volley of a level launched by the
// fire call alike on every side, the kick and the counter, the per-class
// calls, the power-level curves and the types' extra state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/Packet.h"
#include "object/RuntimeClassManager.h"
#include "plat/Audio.h"
#include "session/MyRootObject.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/ToneSound.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponOfType.h"
#include "weapons/WeaponLaserCannon.h"
#include "weapons/WeaponRiddler.h"
#include "weapons/WeaponTypeInfo.h"
#include "rpc/WeaponsRPCTable.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/PlayerShot.h"
#include "world/ProfileData.h"

namespace WeaponTypeTest {

namespace {

constexpr double kStep = 1.0 / 60;

// A shot that stands where it was launched, facing its heading.
class TestShot : public GameObject, public PlayerShot {
 public:
  // The last argument is ignored and nothing here sets the shot moving, so its position can still
  // be compared exactly after further frames.
  void launchShot(PlayerInfo* owner, V3 start, float angle, float) override {
    local_setPlayerOwner(owner);
    heading = angle;
    local_setPosition(start);
  }
};

QelBase* makeTestShot() { return new TestShot(); }

// The test table of type 10: one shot at level 0, a pair from 1, three from
// 10 and a wide pair from 20.
VolleyTable testTable() {
  // A row applies from its level up to the next row's. Each shot gives its factory, then the
  // distance forward, the distance across and the offset added to the heading; values left out are
  // zero.
  return {{0, {{makeTestShot}}},
          {1, {{makeTestShot, 12.0f, 6.0f, 0.1f}, {makeTestShot, 12.0f, -6.0f, -0.1f}}},
          {10, {{makeTestShot}, {makeTestShot, 20.0f, 10.0f, 0.2f}, {makeTestShot, 20.0f, -10.0f, -0.2f}}},
          {20, {{makeTestShot, 0.0f, 30.0f}, {makeTestShot, 0.0f, -30.0f}}}};
}

// The defaulted comparison is exact, floats included. Two sides match only if they computed the
// same bits of position and heading and gave out the same UIDs.
struct Shot {
  std::string cls;
  int32_t uid;
  V3 start;
  float heading;
  bool operator==(const Shot&) const = default;
};

// Keeps the order of the layer's list, in which new shots come last. The volley test relies on
// this when it finds a call's shots behind those counted before it.
std::vector<Shot> shotsIn(MyRootObject* root) {
  std::vector<Shot> out;
  for (BasicLink* c = root->getGameWorld()->playerBulletLayer->pFirstChild; c; c = c->pNext) {
    // The layer can hold other kinds of object; the dynamic_cast gives null for them and they are
    // skipped.
    auto* shot = dynamic_cast<TestShot*>(static_cast<QelBase*>(c));
    if (shot) out.push_back({toUtf8(shot->getClass()->name), shot->objectUID, shot->position, shot->heading});
  }
  return out;
}

struct WeaponTypeSession : ::testing::Test {
  void SetUp() override {
    // The tables are static and outlive the test, so the row of type 10 is put back in TearDown.
    // It is saved before any assertion can fail, since gtest calls TearDown even when SetUp fails.
    saved = Weapon::volleyTables[10];
    Weapon::volleyTables[10] = testTable();
    h.profile().startChapter = 1;
    h.start();
    ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
    player = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);
    ship = PlayerObject::of(player);
  }
  void TearDown() override { Weapon::volleyTables[10] = saved; }
  // The client has its own copy of the ship, found by the UID it shares with the server's.
  PlayerObject* clientShip() { return h.onClient<PlayerObject>(0, ship->objectUID); }
  // Asked of the ship at each call and not stored, because setWeapon can give the ship another
  // weapon in the middle of a test.
  Weapon* serverWeapon() { return static_cast<Weapon*>(ship->getWeapon()); }
  Weapon* clientWeapon() { return static_cast<Weapon*>(clientShip()->getWeapon()); }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = kStep}};
  VolleyTable saved;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
};

TEST_F(WeaponTypeSession, EachLevelsVolleyIsLaunchedAlikeOnServerAndClientWithTheKickAndTheCount) {
  ASSERT_EQ(ship->getWeaponType(), 10);
  const V3 at{30.0f, -40.0f, 0.0f};
  // Rounded beforehand to what the 16-bit wire form can hold, so the angle arrives unchanged and
  // the headings can be compared for equality.
  const float angle = Wire::float16Value(1.2f);
  // Covers both sides of each row's limit: -1 has no row, 0 gives one shot, 1 to 9 two, 10 and 19
  // three, and 20 two again.
  for (int32_t level : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 20}) {
    SCOPED_TRACE(level);
    h.asServer([&] { serverWeapon()->setPowerLevel(level); });
    // The frames let the new level reach the client before the shot. The client picks its row by
    // its own copy of the level, so a late level would launch the wrong volley there.
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    const std::vector<Shot> before = shotsIn(h.serverRoot());
    const int32_t counter = serverWeapon()->shotCounter;
    h.asServer([&] { serverWeapon()->fireAt(at, angle); });
    // The server's side at once.
    const std::vector<VolleyShot>* row = Weapon::volleyOf(Weapon::volleyTables[10], level);
    // Level -1 finds no row and launches nothing, but the kick and the counter below are still
    // expected.
    const size_t expected = row ? row->size() : 0;
    const std::vector<Shot> after = shotsIn(h.serverRoot());
    ASSERT_EQ(after.size(), before.size() + expected);
    for (size_t k = 0; k < expected; ++k) {
      const VolleyShot& v = (*row)[k];
      // The call's shots stand behind the earlier ones, in the order of the row.
      const Shot& s = after[before.size() + k];
      EXPECT_EQ(s.start, Weapon::shotStart(V3{at.x, at.y, 0.0f}, angle, v.forward, v.across));
      EXPECT_EQ(s.heading, angle + v.headingOffset);
    }
    EXPECT_EQ(ship->headingOffset.value, -8.0f);
    EXPECT_EQ(serverWeapon()->shotCounter, counter + 1);
    // The client builds the same shots under the same UIDs from the call alone.
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    // Compares the whole layer, so a shot missing, doubled or out of order on the client fails
    // here too.
    EXPECT_EQ(shotsIn(h.clientRoot(0)), after);
    EXPECT_EQ(clientWeapon()->shotCounter, counter + 1);
  }
  // Both sides must have used up the same number of UIDs over all the volleys. One object too many
  // on either side would shift the UID of everything created later.
  EXPECT_EQ(h.clientRole(0).nextObjectUID, h.serverRole().nextObjectUID);
}

// A weapon of type 10 whose shared fire call the test runs on one side,
// noting the type's local effects.
class FireEffectsProbe : public Weapon {
 public:
  FireEffectsProbe() {
    type = 10;
    // The test table has no row for -1, so firing launches no shot and leaves the sound, the
    // effects and the counter to be observed.
    powerLevel = -1;
  }
  // Calls the shared fire code directly, without a network call, so only the side on which it is
  // run is affected.
  void fireHere(V3 at, float angle) { fireAsType(at, angle); }
  void local_fireEffects(V3, float) override { ++effects; }
  int effects = 0;
};

TEST_F(WeaponTypeSession, TheFireSoundAndTheLocalEffectsStayOffTheServer) {
  TempFolder folder;
  std::unique_ptr<Sound> sound(makeToneSound(folder.path()));
  qel->pResourceManager->addResource(sound.get(), WeaponTypeInfo::of(10).sound);
  // A marker that playing overwrites, so an unchanged -1.0 means the sound was not played.
  sound->lastPlayTime = -1.0;
  FireEffectsProbe probe;
  h.asServer([&] { probe.fireHere(V3{}, 0.0f); });
  EXPECT_EQ(probe.effects, 0);
  EXPECT_EQ(sound->lastPlayTime, -1.0);
  // The server does not even load the sample; the first play on the client does.
  EXPECT_FALSE(sound->isLoaded());
  // The shot is counted on every side; the sound and effects only here.
  EXPECT_EQ(probe.shotCounter, 1);
  h.asClient(0, [&] { probe.fireHere(V3{}, 0.0f); });
  EXPECT_EQ(probe.effects, 1);
  EXPECT_NE(sound->lastPlayTime, -1.0);
  ASSERT_TRUE(sound->isLoaded());
  EXPECT_EQ(plat::audioSampleGetChannels(sound->pSample), 1);
  // The call from the server reaches the client's weapon, which plays it.
  sound->lastPlayTime = -1.0;
  h.asServer([&] { serverWeapon()->fireAt(V3{}, 0.0f); });
  // Server and client share this process and this sound object. The check comes before any frame
  // has run, so it covers the server's side alone; only the frames that follow bring the call to
  // the client.
  EXPECT_EQ(sound->lastPlayTime, -1.0);
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  EXPECT_NE(sound->lastPlayTime, -1.0);
}

TEST(WeaponVolleys, AShotStartsAtItsOffsetTurnedByTheHeading) {
  EXPECT_EQ(Weapon::shotStart(V3{5, 6, 0}, 0.7f, 0.0f, 0.0f), (V3{5, 6, 0}));
  // A quarter turn: 10 forward, which at heading 0 points along x, ends up at (0, 10) to within
  // rounding.
  const V3 ahead = Weapon::shotStart(V3{0, 0, 0}, 1.5707964f, 10.0f, 0.0f);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 10.0f, 1e-5f);
  // Across lies to the left of the heading.
  const V3 left = Weapon::shotStart(V3{1, 1, 0}, 0.0f, 0.0f, 4.0f);
  EXPECT_EQ(left, (V3{1, 5, 0}));
  const VolleyTable table = testTable();
  // The row chosen is the last one whose level is not above the one asked for. -1 lies before the
  // first row and gives null, 9 still uses the row of 1, 19 that of 10, and 400 stays on the last.
  // An empty table gives null as well, so callers must check before reading the row.
  EXPECT_EQ(Weapon::volleyOf(table, -1), nullptr);
  EXPECT_EQ(Weapon::volleyOf(table, 0)->size(), 1u);
  EXPECT_EQ(Weapon::volleyOf(table, 9)->size(), 2u);
  EXPECT_EQ(Weapon::volleyOf(table, 19)->size(), 3u);
  EXPECT_EQ(Weapon::volleyOf(table, 400)->size(), 2u);
  EXPECT_EQ(Weapon::volleyOf(VolleyTable{}, 5), nullptr);
}

TEST_F(WeaponTypeSession, ACallNamingAPerClassCallRunsTheTypesFireAsTheWeaponsCallDoes) {
  // The chaingun below level 0 fires no bolt, yet kicks and counts.
  h.asServer([&] { ship->setWeapon(3, -1); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  // Makes sure of the class before the static_cast below, which does not check it.
  ASSERT_EQ(toUtf8(serverWeapon()->getClass()->name), "_e06a1570");
  h.asServer([&] {
    RPC_WeaponVulcanChaingun_fire::call(static_cast<WeaponVulcanChaingun*>(serverWeapon()), V3{0, 0, 0}, 0.0f);
  });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  // One on each side: the server runs the call itself and the client runs it once on arrival, with
  // nothing counted twice.
  for (Weapon* w : {serverWeapon(), clientWeapon()}) EXPECT_EQ(w->shotCounter, 1);
  // The chaingun's kick: -8 at four per second.
  EXPECT_EQ(ship->headingOffset.rate, 4.0f);
  EXPECT_EQ(clientShip()->headingOffset.rate, 4.0f);
}

TEST(WeaponRegistry, TheContinuousBaseAndEveryPerClassCallAreRegisteredAndBound) {
  EXPECT_EQ(toUtf8(WeaponContinuous::staticClass()->name), "_38dfc6c1");
  EXPECT_EQ(WeaponContinuous::staticClass()->parent, Weapon::staticClass());
  // Each row's class is the bound call class (declared with its body), not a
  // placeholder or a call of a class that is not built.
  const struct {
    // Compared as a pointer with what the registry finds under the hash, so another class
    // registered in its place fails even if it looks alike.
    const ClassInfo* bound;
    uint32_t hash;
  } calls[] = {{RPC_WeaponIonBlaster_fire::staticClass(), 0xdd8c0839u},
               {RPC_WeaponNeutronGun_fire::staticClass(), 0x996465feu},
               {RPC_WeaponLaserCannon_setPowerLevel::staticClass(), 0x9e538eb5u},
               {RPC_WeaponLaserCannon_fire::staticClass(), 0xa46992cau},
               {RPC_WeaponVulcanChaingun_fire::staticClass(), 0xd9bd1519u},
               {RPC_WeaponLightningFryer_setPowerLevel::staticClass(), 0xa4a7d3c2u},
               {RPC_WeaponPlasmaRifle_setPowerLevel::staticClass(), 0x0932001cu},
               {RPC_WeaponUtensilPoker_fire::staticClass(), 0x80fe2205u},
               {RPC_WeaponBoronRailgun_fire::staticClass(), 0x309731d2u},
               {RPC_WeaponBoronRailgun_setPowerLevel::staticClass(), 0xdd9896bdu},
               {RPC_WeaponPhotonSwarm_setPowerLevel::staticClass(), 0x052f2ce8u},
               {RPC_WeaponPhotonSwarm_fire::staticClass(), 0x03cf939du},
               {RPC_WeaponPositronStream_setPowerLevel::staticClass(), 0x5a1c7247u},
               {RPC_WeaponHypergun_fire::staticClass(), 0x38577fc5u},
               {RPC_WeaponHypergun_setPowerLevel::staticClass(), 0xa1074610u},
               {RPC_WeaponRiddler_setPowerLevel::staticClass(), 0x0ab8a4f6u},
               {RPC_WeaponRiddler_fire::staticClass(), 0x33b8d3ebu},
               {RPC_WeaponCornShotgun_fire::staticClass(), 0x2a8848e5u},
               {RPC_WeaponCornShotgun_setPowerLevel::staticClass(), 0xd67c5330u},
               {RPC_WeaponContinuous_startFiring::staticClass(), 0xbe0d5dd5u},
               {RPC_WeaponContinuous_stopFiring::staticClass(), 0x9a8ad3cdu}};
  // The hash is printed in hexadecimal to match the table above when a row fails.
  for (const auto& c : calls)
    EXPECT_EQ(RuntimeClassManager::getInstance()->findByHash(c.hash), c.bound) << std::hex << c.hash;
}

TEST(WeaponCurves, TheCurvesSetIntervalsAndHeatFromTheLevelAndSaturate) {
  const struct {
    int32_t type, level;
    double interval, tap;
    // Type 12 runs in a straight line from level 0 to 10 and then stays: level 5 is halfway, 1.0 -
    // 0.7 / 2 = 0.65, and 30 equals 10. Its tap interval is three quarters of the interval, 0.65 *
    // 0.75 = 0.4875. Type 10 moves in steps instead: 0.145 at level 19 and 0.095 at 20, where a
    // straight line from 0.195 would already be at 0.1 for 19.
    float heat;
  } cases[] = {{12, 0, 1.0, 0.75, 0.4f},      {12, 10, 0.3, 0.225, 0.125f},  {12, 30, 0.3, 0.225, 0.125f},
               {12, 5, 0.65, 0.4875, 0.2625f}, {10, 0, 0.195, 0.15, 0.095f},  {10, 19, 0.145, 0.15, 0.075f},
               {10, 20, 0.095, 0.15, 0.06f},   {7, 10, 0.095, 0.15, 0.05f},   {8, 10, 0.049, 0.15, 0.03f},
               {8, -1, 0.25, 0.15, 0.1f},      {0, 10, 0.25, 0.15, 0.125f},   {11, 3, 0.095, 0.0475, 0.04f}};
  for (const auto& c : cases) {
    Weapon* w = Weapon::createByType(c.type);
    // Works on a weapon with no owner and no session, so the values depend on the type and the
    // level alone.
    w->local_setPowerLevel(c.level);
    EXPECT_NEAR(w->autoFireInterval, c.interval, 1e-6) << c.type << " " << c.level;
    EXPECT_NEAR(w->minTapInterval, c.tap, 1e-6) << c.type << " " << c.level;
    EXPECT_NEAR(w->heatPerShot, c.heat, 1e-6f) << c.type << " " << c.level;
    delete w;
  }
}

TEST_F(WeaponTypeSession, ANewWeaponHoldsItsLevelsValuesOnEverySideBeforeItsFirstShot) {
  // Replaces the ship's type 10 weapon. Nothing is fired afterwards, so the values checked must
  // come from giving the weapon its level and not from a first shot.
  h.asServer([&] { ship->setWeapon(12, 0); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  for (Weapon* w : {serverWeapon(), clientWeapon()}) {
    EXPECT_EQ(w->powerLevel, 0);
    EXPECT_EQ(w->autoFireInterval, 1.0);
    EXPECT_EQ(w->minTapInterval, 0.75);
    EXPECT_EQ(w->heatPerShot, 0.4f);
    EXPECT_EQ(w->shotCounter, 0);
  }
}

TEST(WeaponTypeState, CountersAndTheSwarmsIntervalsTravelWithTheirTypes) {
  GfxCore core;
  // Says which extra fields each type sends. Type 0 sends neither, so the receiver must keep its
  // own defaults.
  const struct {
    int32_t type;
    bool bCounter, bIntervals;
  } cases[] = {{3, true, false}, {6, true, false}, {12, true, false}, {8, false, true}, {0, false, false}};
  for (const auto& c : cases) {
    Weapon* sent = Weapon::createByType(c.type);
    sent->shotCounter = 7;
    // 0.125 and 0.5 are exact in binary, so they compare equal even if sent in a shorter float
    // form, and both differ from the defaults they are checked against.
    sent->autoFireInterval = 0.125;
    sent->minTapInterval = 0.5;
    Packet out(PACKET_NETWORK, 256);
    sent->netSerializeState(out);
    Weapon* got = Weapon::createByType(c.type);
    auto in = readerOf(bytesOf(out));
    got->netSerializeState(*in);
    // Reading must take no more than was written; a field read but not sent would run past the end
    // of the packet.
    EXPECT_FALSE(in->hasError());
    EXPECT_EQ(got->shotCounter, c.bCounter ? 7 : 0) << c.type;
    // A type that does not send its intervals keeps the ones it was created with, so the sender's
    // changed values must not show up here.
    EXPECT_EQ(got->autoFireInterval, c.bIntervals ? 0.125 : WeaponTypeInfo::of(c.type).autoFireInterval) << c.type;
    EXPECT_EQ(got->minTapInterval, c.bIntervals ? 0.5 : 0.15) << c.type;
    delete sent;
    delete got;
  }
}

}  // namespace

}  // namespace WeaponTypeTest
