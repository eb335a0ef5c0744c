// The weapon base: the trigger's shots, costs and hooks, the usage
// statistics and the saved power level by game type, the types' classes and
// the replicated state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/StringUtils.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/gfx/GfxCore.h"
#include "support/game/RegisteredObjects.h"
#include "support/object/PacketTestUtil.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponContinuous.h"
#include "weapons/WeaponOfType.h"
#include "world/CurrentProfile.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"

namespace WeaponTest {

namespace {

// A weapon that records its shots and hooks instead of building shots.
class TriggerProbe : public Weapon {
 public:
  // The cast to int truncates, so the added 0.5 rounds to the nearest millisecond: a tick at 0.15
  // s is recorded as "fire 150" even where the product falls just short of 150.
  void fire() override { events.push_back("fire " + std::to_string(int(now * 1000 + 0.5))); }
  void startContinuousFire() override { events.push_back("start"); }
  void stopContinuousFire() override { events.push_back("stop"); }
  // Set by run before each tick, because fire is given no time of its own to record.
  double now = 0.0;
  std::vector<std::string> events;
};

// The probe is given the player as its owner and is ticked by hand in run, so a test decides each
// tick's time and the state of the button at that tick.
struct WeaponFixture : ::testing::Test {
  explicit WeaponFixture(int32_t gameType = 0) : h({.gameType = gameType, .bCompare = false}) {}
  void SetUp() override {
    h.start();
    h.asServer([&] {
      gc = h.serverRoot()->getGameWorld();
      player = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);
    });
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(player, nullptr);
    ship = PlayerObject::of(player);
    ASSERT_NE(ship, nullptr);
    ship->state = PlayerObject::STATE_IN_PLAY;
    // Heat is a reserve that shots draw down from 1.0. With a cost of 0.2, the first shot of a
    // press takes 0.1 and each further shot of the same hold takes 0.2.
    ship->heat = 1.0f;
    probe.local_setPlayerOwner(player);
    probe.heatPerShot = 0.2f;
    // Long enough after the last shot for a first press.
    probe.lastFireTime = -1.0;
  }
  // Ticks at the times from, from + step, ... below to, with the button as
  // given; code runs before each tick.
  template <class F>
  void run(double from, double to, double step, F&& before) {
    h.asServer([&] {
      // Adding up steps can leave t a hair below the end, and the 1e-9 margin keeps that from
      // giving an extra tick. From 0.1 to 0.2 by 0.05 there are two ticks, at 0.1 and 0.15.
      for (double t = from; t < to - 1e-9; t += step) {
        before(t);
        probe.now = t;
        probe.tick(t, step);
      }
    });
  }
  // The end time is excluded, so calls whose ranges meet form one unbroken run of ticks, and a
  // press or release takes effect on the first tick of its range.
  void hold(double from, double to, double step, bool down) {
    run(from, to, step, [&](double) { player->bFireDown = down; });
  }
  GameSessionHarness h;
  GameWorld* gc = nullptr;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
  TriggerProbe probe;
};

using Events = std::vector<std::string>;

TEST_F(WeaponFixture, ATapAfterTheTapIntervalFiresAtHalfCost) {
  hold(0.0, 0.05, 0.05, true);
  hold(0.05, 0.1, 0.05, false);
  // Pressed again 0.1 s after the shot: it waits until 0.15 s.
  hold(0.1, 0.2, 0.05, true);
  EXPECT_EQ(probe.events, (Events{"start", "fire 0", "stop", "start", "fire 150"}));
  // Each press costs half of 0.2, so the reserve goes from 1.0 to 0.9 to 0.8.
  EXPECT_NEAR(ship->heat, 0.8f, 2e-3f);
  // The time kept is that of the shot, not of the press at 0.1 that had to wait.
  EXPECT_NEAR(probe.lastFireTime, 0.15, 1e-9);
}

TEST_F(WeaponFixture, AHeldTriggerFiresEveryIntervalAtFullCostWithoutHooks) {
  // Nine ticks, the last at 2.0. The button is never released, so there is one start and no stop.
  hold(0.0, 2.25, 0.25, true);
  EXPECT_EQ(probe.events, (Events{"start", "fire 0", "fire 1000", "fire 2000"}));
  // The first shot costs 0.1 and the two repeats 0.2 each: 1.0 - 0.1 - 0.2 - 0.2 = 0.5.
  EXPECT_NEAR(ship->heat, 0.5f, 2e-3f);
}

TEST_F(WeaponFixture, LeavingPlayOrOverheatingReleasesTheTriggerOnce) {
  for (int leave = 0; leave < 2; ++leave) {
    probe.events.clear();
    // The second pass starts its clock at 0 again, while the first left a shot at 1.5. Without
    // this reset the new press would seem to come before the last shot.
    probe.lastFireTime = -1.0;
    // The first pass ends with the trigger still held. If that were kept, the press at 0.0 would
    // continue the old hold and record no "start".
    probe.bTriggerHeld = false;
    ship->heat = 1.0f;
    hold(0.0, 0.5, 0.25, true);
    if (leave == 0) ship->state = 2;
    else ship->bOverheated = true;
    // The button stays down for these four ticks, yet they give one "stop" in total and no shot at
    // 1.0, where the held trigger would otherwise have repeated.
    hold(0.5, 1.5, 0.25, true);
    ship->state = PlayerObject::STATE_IN_PLAY;
    ship->bOverheated = false;
    // The next press is a new one: the start hook and half the cost.
    hold(1.5, 1.75, 0.25, true);
    EXPECT_EQ(probe.events, (Events{"start", "fire 0", "stop", "start", "fire 1500"})) << leave;
    EXPECT_NEAR(ship->heat, 0.8f, 2e-3f) << leave;
  }
  // A shot is fired whatever reserve is left; the reserve stops at 0.
  ship->heat = 0.05f;
  probe.events.clear();
  // The loop left the trigger held, so this tick with the button up records the "stop" that opens
  // the expected list.
  hold(3.0, 3.25, 0.25, false);
  hold(3.25, 3.5, 0.25, true);
  EXPECT_EQ(probe.events, (Events{"stop", "start", "fire 3250"}));
  // The press costs 0.1 with only 0.05 left, so the result is clamped to 0 and does not become
  // -0.05.
  EXPECT_EQ(ship->heat, 0.0f);
}

TEST_F(WeaponFixture, SoloGamesCountUsageAndSaveLevelsAboveTheFloor) {
  ProfileData& profile = CurrentProfile::get();
  probe.type = 3;
  probe.powerLevel = 4;
  // Held by reference, so the checks below see what the ticks add. The values from before are
  // copied out first because the profile may already hold counts.
  const Stats& record = profile.careerWaveStats[gc->difficulty * ProfileData::kWavesPerDifficulty + gc->wave];
  const int32_t seconds = record.weaponSeconds[3];
  const double levels = record.powerLevelSum;
  // The button is up throughout: usage counts the time the weapon is carried, not its shots. Eight
  // ticks of 0.25 s make 2 seconds, and level 4 over 2 seconds adds 8 to the level sum.
  hold(0.0, 2.0, 0.25, false);
  EXPECT_EQ(record.weaponSeconds[3], seconds + 2);
  EXPECT_EQ(record.powerLevelSum, levels + 8.0);
  h.asServer([&] {
    const struct {
      bool bRaised;
      int32_t level;
      int32_t saved;
    } cases[] = {{false, 1, 1}, {false, 0, 1}, {true, 5, 1}, {true, 6, 6}};
    // The rows build on each other's saved level, so their order matters. Level 1 is saved, 0 is
    // not and leaves 1 in place; with the floor raised, 5 still leaves 1 and only 6 replaces it.
    // The weapon itself takes the level in each row.
    for (const auto& c : cases) {
      gc->unlockables[Weapon::kMinimumPowerUnlockable] = c.bRaised;
      probe.local_setPowerLevel(c.level);
      EXPECT_EQ(probe.powerLevel, c.level);
      EXPECT_EQ(profile.savedPowerLevel, c.saved) << c.bRaised << " " << c.level;
    }
  });
}

struct NetworkWeaponFixture : WeaponFixture {
  NetworkWeaponFixture() : WeaponFixture(2) {}
};

TEST_F(NetworkWeaponFixture, OtherGameTypesCountNoUsageAndSaveNoLevel) {
  ProfileData& profile = CurrentProfile::get();
  profile.savedPowerLevel = 2;
  // This must be a copy. A reference would name the same record as the one read after the ticks,
  // and the comparison could never fail.
  const Stats before = profile.careerWaveStats[gc->difficulty * ProfileData::kWavesPerDifficulty + gc->wave];
  probe.type = 3;
  hold(0.0, 2.0, 0.25, true);
  // The start hook and the shots at 0 and 1 s show that the weapon did tick, so the unchanged
  // statistics are not due to idle ticks.
  EXPECT_EQ(probe.events.size(), 3u);
  const Stats& after = profile.careerWaveStats[gc->difficulty * ProfileData::kWavesPerDifficulty + gc->wave];
  EXPECT_EQ(after.weaponSecondsTotal, before.weaponSecondsTotal);
  h.asServer([&] { probe.local_setPowerLevel(9); });
  EXPECT_EQ(profile.savedPowerLevel, 2);
}

// A weapon that records the shots its fire call builds.
class ShotProbe : public Weapon {
 public:
  // Overriding local_fire and leaving fire alone keeps the base class's fire call in the path, so
  // the recorded arguments are the ones it delivers.
  void local_fire(V3 at, float angle) override { shots.push_back({at, angle}); }
  std::vector<std::pair<V3, float>> shots;
};

TEST_F(WeaponFixture, AttachingResetsTheLevelAndFireCallsRunWithZZero) {
  RegisteredObjects objects(h);
  h.asServer([&] {
    ShotProbe& w = objects.make<ShotProbe>();
    EXPECT_EQ(w.powerLevel, -1);
    w.attach(player);
    EXPECT_EQ(w.playerOwner.get(), player);
    EXPECT_EQ(w.powerLevel, 0);
    ship->position = V3{12, -34, 5};
    ship->heading = 0.5f;
    w.fire();
    // Checked within the same server block: the fire call runs local_fire on the server at once,
    // without waiting for a frame.
    ASSERT_EQ(w.shots.size(), 1u);
    EXPECT_EQ(w.shots[0].first, (V3{12, -34, 0}));
    // The heading passes through the 16-bit float form of the wire, even for the server's own
    // shot, so that both sides work with the same angle.
    EXPECT_EQ(w.shots[0].second, Wire::float16Value(0.5f));
  });
}

TEST(WeaponTypes, EachTypeHasItsClassAndParentAndOthersAreFatal) {
  const char* const names[Weapon::kTypes] = {"_046c6690", "_04ad0335", "_d14f0981", "_e06a1570", "_5a7f79ce",
                                             "_05424628", "_91f7945c", "_3fe2d509", "_d1d97a74", "_d0b53593",
                                             "_0795481c", "_046c9b02", "_91f5ef3c"};
  for (int32_t t = 0; t < Weapon::kTypes; ++t) {
    Weapon* w = Weapon::createByType(t);
    EXPECT_EQ(w->type, t);
    EXPECT_EQ(toUtf8(w->getClass()->name), names[t]) << t;
    // Types 4, 5 and 9 derive from the continuous base, the other ten directly from Weapon.
    const bool bContinuous = t == 4 || t == 5 || t == 9;
    EXPECT_EQ(w->getClass()->parent, bContinuous ? WeaponContinuous::staticClass() : Weapon::staticClass()) << t;
    // The factory of the class's row makes the same class (as a client does).
    QelBase* copy = static_cast<QelBase*>(w->getClass()->factory());
    EXPECT_EQ(copy->getClass(), w->getClass());
    delete copy;
    delete w;
  }
  // The values just outside the valid range 0 to 12. EXPECT_DEATH runs the statement in a child
  // process, so the fatal error does not end the test run.
  EXPECT_DEATH(Weapon::createByType(13), "Unknown weapon type\\.");
  EXPECT_DEATH(Weapon::createByType(-1), "Unknown weapon type\\.");
}

TEST(WeaponState, ThePowerLevelAndTheHeatCostTravel) {
  GfxCore core;
  Weapon sent;
  sent.powerLevel = -1;
  sent.heatPerShot = 0.3f;
  Packet w(PACKET_NETWORK, 256);
  sent.netSerializeState(w);
  Weapon got;
  // Differs from the sent level, so the -1 found afterwards can only have come from the packet. It
  // also shows that a negative level survives the trip.
  got.powerLevel = 7;
  auto r = readerOf(bytesOf(w));
  got.netSerializeState(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(got.powerLevel, -1);
  EXPECT_NEAR(got.heatPerShot, 0.3f, 1e-3f);
}

}  // namespace

}  // namespace WeaponTest
