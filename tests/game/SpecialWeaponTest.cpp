// The special weapon's trigger on the server: a press of the missile button
// while the ship is in play spends one missile and launches from the ship
// along its heading; nothing without missiles or outside play; holding the
// button launches once.
#include <gtest/gtest.h>

#include <vector>

#include "object/RPCCall.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "weapons/SpecialWeapon.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"

namespace SpecialWeaponTest {

namespace {

constexpr int kKeyMissile = 0x2A;

// A special weapon that notes its launches.
class LaunchProbe : public SpecialWeapon {
 public:
  void local_launch(V3 at, float angle) override { launches.push_back({at, angle}); }
  struct Launch {
    V3 at;
    float angle;
  };
  std::vector<Launch> launches;
};

struct SpecialWeaponGame : ::testing::Test {
  void SetUp() override {
    h.profile().startChapter = 1;
    h.start();
    ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
    gc = h.serverRoot()->getGameWorld();
    player = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);
    ship = PlayerObject::of(player);
    // The probe is the only trigger: the ship's own launcher is set aside
    // on the server while the test runs.
    ownLauncher = ship->missileLauncher.get();
    ship->missileLauncher.set(nullptr);
    h.asServer([&] {
      THEROLE->registerObject(&probe);
      probe.attach(player);
    });
  }
  void TearDown() override {
    if (ship) ship->missileLauncher.set(ownLauncher);
    h.asServer([&] { THEROLE->unregisterObject(&probe); });
  }
  void pressOnce() {
    h.asServer([&] {
      player->bMissilePressed = true;
      probe.tick(0.0, 0.0);
      player->bMissilePressed = false;
    });
  }
  PlayerInfo* clientPlayer() { return h.onClient<PlayerInfo>(0, player->objectUID); }

  GameSessionHarness h{{.gameType = 0, .bCompare = false}};
  GameWorld* gc = nullptr;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
  QelBase* ownLauncher = nullptr;
  LaunchProbe probe;
};

TEST_F(SpecialWeaponGame, APressInPlaySpendsAMissileAndLaunchesAlongTheHeading) {
  ASSERT_EQ(ship->state, PlayerObject::STATE_IN_PLAY);
  h.asServer([&] { player->setMissiles(2); });
  pressOnce();
  ASSERT_EQ(probe.launches.size(), 1u);
  // The launch runs here with what the other sides get: x, y and the angle
  // as 16-bit floats, z 0.
  EXPECT_EQ(probe.launches[0].at,
            V3(Wire::float16Value(ship->position.x), Wire::float16Value(ship->position.y), 0.0f));
  EXPECT_EQ(probe.launches[0].angle, Wire::float16Value(ship->heading));
  EXPECT_EQ(player->missiles, 1);
  ASSERT_FALSE(h.runFrames(5));
  EXPECT_EQ(clientPlayer()->missiles, 1);
  // Without a press, nothing.
  h.asServer([&] { probe.tick(0.0, 0.0); });
  EXPECT_EQ(probe.launches.size(), 1u);
}

TEST_F(SpecialWeaponGame, NoMissilesOrAShipOutOfPlayLaunchesNothing) {
  h.asServer([&] { player->setMissiles(0); });
  pressOnce();
  EXPECT_TRUE(probe.launches.empty());
  EXPECT_EQ(player->missiles, 0);
  h.asServer([&] { player->setMissiles(3); });
  for (int32_t state : {PlayerObject::STATE_ENTERING, 4, PlayerObject::STATE_OUT_OF_PLAY}) {
    ship->state = state;
    pressOnce();
    EXPECT_TRUE(probe.launches.empty()) << state;
  }
  EXPECT_EQ(player->missiles, 3);
  // The client's trigger never fires.
  ship->state = PlayerObject::STATE_IN_PLAY;
  h.asClient(0, [&] {
    player->bMissilePressed = true;
    probe.tick(0.0, 0.0);
    player->bMissilePressed = false;
  });
  EXPECT_TRUE(probe.launches.empty());
}

TEST_F(SpecialWeaponGame, HoldingTheButtonLaunchesOnceAndANewPressAgain) {
  theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_MISSILE][0] = kKeyMissile;
  h.asServer([&] { player->setMissiles(5); });
  int frame = h.frames + 1;
  h.script(0).at(frame).keyDown(kKeyMissile).at(frame + 30).keyUp(kKeyMissile).at(frame + 40).keyDown(kKeyMissile);
  // The server's trigger, ticked after each frame's input.
  for (int k = 0; k < 50; ++k) {
    h.frame();
    h.asServer([&] { probe.tick(0.0, 0.0); });
  }
  EXPECT_EQ(probe.launches.size(), 2u);
  EXPECT_EQ(player->missiles, 3);
}

} // namespace

}  // namespace SpecialWeaponTest
