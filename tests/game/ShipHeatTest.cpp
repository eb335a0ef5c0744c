// The ship's heat gauge (the stored millionths, the recovery, the server's
// overheat check with its label and sound on clients), weapon changes (the
// raised least level, a new cool weapon every time, the solo server's use
// tally) and the ship's saved-game record; a solo game in lockstep that
// fires until the ship overheats and recovers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/StringUtils.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "weapons/Weapon.h"
#include "world/CurrentProfile.h"
#include "world/FloatingTextLabel.h"
#include "session/GameConfiguration.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"

namespace ShipHeatTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kKeyFire = 0x1D;

int32_t weaponTally(const GameWorld& gc, int32_t type) {
  return gc.progress.weapons[type];
}

// A started game of the type: the one client's record and ship on each side.
struct ShipGame : ::testing::Test {
  explicit ShipGame(int32_t gameType = 0) : h({.gameType = gameType, .timeStep = kStep}) {}
  void SetUp() override {
    h.profile().startChapter = 1;
    h.start();
    ASSERT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
    ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
    gc = h.serverRoot()->getGameWorld();
    player = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);
    ship = PlayerObject::of(player);
    ASSERT_NE(ship, nullptr);
  }
  PlayerObject* clientShip() { return h.onClient<PlayerObject>(0, ship->objectUID); }
  GameWorld* clientController() { return h.clientRoot(0)->getGameWorld(); }
  void run(int frames) { ASSERT_FALSE(h.runFrames(frames)) << h.firstDifference.describe(); }

  GameSessionHarness h;
  GameWorld* gc = nullptr;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
};

struct LanShipGame : ShipGame {
  LanShipGame() : ShipGame(2) {}
};

TEST_F(ShipGame, TheGaugeIsClampedAndCutToMillionthsAndRecoversInFloat) {
  const struct {
    float fraction;
    int32_t millionths;
  } cases[] = {{1.7f, 1000000}, {-0.2f, 0}, {0.5f, 500000}, {0.1234567f, 123456},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    h.asServer([&] { ship->local_setHeat(c.fraction); });
    EXPECT_EQ(ship->getHeatMillionths(), c.millionths) << c.fraction;
  }
  const struct {
    float from;
    double delta;
    int32_t millionths;
  } steps[] = {{0.0f, 0.1, 35000}, {0.99f, 0.1, 1000000}, {0.5f, 0.0, 500000}, {0.25f, 1.0 / 60, 255833}};
  for (const auto& s : steps) {
    ship->local_setHeat(s.from);
    ship->recoverHeat(s.delta);
    EXPECT_EQ(ship->getHeatMillionths(), s.millionths) << s.from << " " << s.delta;
  }
}

TEST_F(ShipGame, OverheatIsSentOnceWhenEmptyAndClearedOnlyWhenFullWithTheLabelOnTheClient) {
  QelBase* clientEffects = clientController()->effectLayer;
  ASSERT_NE(clientEffects, nullptr);
  const int32_t labelsBefore = clientEffects->getChildCount();
  h.asServer([&] {
    ship->setHeat(0.0f);
    ship->checkOverheat();
    ship->checkOverheat();
  });
  EXPECT_TRUE(ship->bOverheated);
  run(5);
  EXPECT_TRUE(clientShip()->bOverheated);
  // The client shows one label; the server's layer gets none.
  int32_t labels = 0;
  for (ChildIterator it(clientEffects, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* label = dynamic_cast<FloatingTextLabel*>(it.get<QelBase>())) {
      ++labels;
      EXPECT_EQ(label->color, PlayerObject::kOverheatColour);
      EXPECT_EQ(label->velocity, V3(0.0f, 64.0f, 0.0f));
    }
  EXPECT_EQ(labels, 1);
  EXPECT_EQ(clientEffects->getChildCount(), labelsBefore + 1);
  for (ChildIterator it(gc->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    EXPECT_EQ(dynamic_cast<FloatingTextLabel*>(it.get<QelBase>()), nullptr);
  // Nearly full is still overheated; full clears it.
  h.asServer([&] {
    ship->local_setHeat(0.999999f);
    ship->checkOverheat();
  });
  EXPECT_TRUE(ship->bOverheated);
  h.asServer([&] {
    ship->local_setHeat(1.0f);
    ship->checkOverheat();
  });
  EXPECT_FALSE(ship->bOverheated);
  run(5);
  EXPECT_FALSE(clientShip()->bOverheated);
  EXPECT_EQ(clientShip()->getHeatMillionths(), PlayerObject::kHeatFull);
}

TEST_F(ShipGame, FiringHeatsTheShipUntilItOverheatsStopsAndRecoversInLockstep) {
  theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_FIRE][0] = kKeyFire;
  h.asServer([&] { ship->setHeat(0.3f); });
  const Weapon* weapon = static_cast<const Weapon*>(ship->getWeapon());
  ASSERT_NE(weapon, nullptr);
  h.script(0).at(h.frames + 1).keyDown(kKeyFire);
  // The gauge and the flag are also compared here frame by frame.
  int heatApart = 0, flagApart = 0;
  auto inStep = [&] {
    heatApart += ship->getHeatMillionths() != clientShip()->getHeatMillionths();
    flagApart += ship->bOverheated != clientShip()->bOverheated;
  };
  // The trigger held: shots until the gauge is empty.
  ASSERT_TRUE(h.runUntil(
      [&] {
        inStep();
        return ship->bOverheated;
      },
      600))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  // Emptied and flagged in the same tick, before that tick's recovery.
  EXPECT_EQ(ship->getHeatMillionths(), int32_t(PlayerObject::kHeatRecoveryRate * kStep));
  const double lastShot = weapon->lastFireTime;
  const int overheatedAt = h.frames;
  // Held on while overheated: no shot, and the overheat lasts until the
  // gauge is full again, about 2.86 s later.
  int risings = 0;
  bool was = true;
  ASSERT_TRUE(h.runUntil(
      [&] {
        inStep();
        const bool now = clientShip()->bOverheated;
        risings += now && !was;
        was = now;
        return !ship->bOverheated;
      },
      400))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(risings, 0);
  EXPECT_EQ(weapon->lastFireTime, lastShot);
  EXPECT_NEAR(double(h.frames - overheatedAt) * kStep, 1.0 / 0.35, 0.05);
  // The overheat's calls reach the client with the server's next message: at
  // most one frame apart, the frame of the change.
  EXPECT_LE(heatApart, 1);
  EXPECT_LE(flagApart, 1);
  // Cool again, still held: it fires again.
  run(30);
  EXPECT_GT(weapon->lastFireTime, lastShot);
  EXPECT_LT(ship->getHeatMillionths(), PlayerObject::kHeatFull);
}

TEST_F(ShipGame, AWeaponChangeBuildsANewCoolWeaponRaisesTheLevelAndCountsRealChanges) {
  gc->unlockables[ShipWeapon::kMinimumPowerUnlockable] = true;
  clientController()->unlockables[ShipWeapon::kMinimumPowerUnlockable] = true;
  h.asServer([&] {
    ship->local_setHeat(0.2f);
    ship->setWeapon(3, 3);
  });
  run(5);
  EXPECT_EQ(ship->getWeaponType(), 3);
  EXPECT_EQ(ship->getWeaponPowerLevel(), 5);
  EXPECT_EQ(clientShip()->getWeaponPowerLevel(), 5);
  EXPECT_EQ(ship->getHeatMillionths(), PlayerObject::kHeatFull);
  EXPECT_EQ(weaponTally(*gc, 3), 1);
  // The same type and level again: a new weapon, cool, no use counted.
  const int32_t oldUID = ship->getWeapon()->objectUID;
  h.asServer([&] {
    ship->local_setHeat(0.4f);
    ship->setWeapon(3, 5);
  });
  run(5);
  EXPECT_NE(ship->getWeapon()->objectUID, oldUID);
  EXPECT_EQ(h.onServer<QelBase>(oldUID), nullptr);
  EXPECT_EQ(ship->getHeatMillionths(), PlayerObject::kHeatFull);
  EXPECT_EQ(weaponTally(*gc, 3), 1);
  EXPECT_EQ(weaponTally(*clientController(), 3), 0) << "the server counts";
  h.asServer([&] { ship->setWeapon(3, 6); });
  EXPECT_EQ(weaponTally(*gc, 3), 2);
}

TEST_F(LanShipGame, ALanGameKeepsTheLevelAndCountsNoUse) {
  gc->unlockables[ShipWeapon::kMinimumPowerUnlockable] = true;
  clientController()->unlockables[ShipWeapon::kMinimumPowerUnlockable] = true;
  h.asServer([&] { ship->setWeapon(3, 3); });
  run(5);
  EXPECT_EQ(ship->getWeaponPowerLevel(), 3);
  EXPECT_EQ(clientShip()->getWeaponPowerLevel(), 3);
  EXPECT_EQ(weaponTally(*gc, 3), 0);
}

TEST_F(ShipGame, TheSavedRecordCapsTheLevelByTheStoredOneUnlessKeptAndRejectsABadType) {
  ProfileData& profile = CurrentProfile::get();
  PointerPacket w(0, 256);
  h.asServer([&] {
    ship->setWeapon(7, 12);
    ship->serializeWeaponState(false, w);
  });
  EXPECT_EQ(profile.savedPowerLevel, 12);
  for (const bool bKeep : {false, true}) {
    SCOPED_TRACE(bKeep);
    // The weapon notes its own level as the stored one.
    h.asServer([&] { ship->setWeapon(0, 1); });
    EXPECT_EQ(profile.savedPowerLevel, 1);
    profile.savedPowerLevel = 9;
    PointerPacket r(0, 256);
    std::memcpy(r.buffer, w.buffer, size_t(w.getLength()));
    r.startReading(w.getLength());
    h.asServer([&] { ship->serializeWeaponState(bKeep, r); });
    ASSERT_FALSE(r.hasError());
    EXPECT_EQ(ship->getWeaponType(), 7);
    EXPECT_EQ(ship->getWeaponPowerLevel(), bKeep ? 12 : 9);
  }
  // A type that no weapon has marks the record damaged and keeps the weapon.
  PointerPacket bad(0, 256);
  bad.doKnownObject(ship);
  int32_t type = 40, level = 2;
  bad.doVarInt(&type);
  bad.doVarInt(&level);
  PointerPacket r(0, 256);
  std::memcpy(r.buffer, bad.buffer, size_t(bad.getLength()));
  r.startReading(bad.getLength());
  h.asServer([&] { ship->serializeWeaponState(true, r); });
  EXPECT_TRUE(r.hasError());
  EXPECT_EQ(ship->getWeaponType(), 7);
}

} // namespace

}  // namespace ShipHeatTest
