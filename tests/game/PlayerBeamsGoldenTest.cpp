// Reference picture of the three beam weapons at level 20 as a client draws
// them over the program's data in a solo game without enemies: the Lightning
// Fryer's and the Plasma Rifle's beams on a sphere each, with the end flares
// and the plasma's noisy look, the Positron Stream's into the empty up to
// the wide field's edge, each with its sector as the debug view shows it.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/BeamVisual.h"
#include "bullets/OutletBeam.h"
#include "bullets/OutletLightning.h"
#include "bullets/OutletPlasma.h"
#include "engine/ContextBlender.h"
#include "game/ProgramDataFixture.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "weapons/WeaponContinuous.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

namespace PlayerBeamsGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int32_t kDebugSectors = 0x100;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class PlayerBeamsGolden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    if (qelCore) qelCore->debugLevel = 0;
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_F(PlayerBeamsGolden, TheThreeBeamsAtLevelTwentyOnASphereAndIntoTheEmptyWithTheirSectors) {
  StubWaves stubs{1000.0};
  // The test's beams are the client's alone: the worlds are not compared.
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->profile().startChapter = 1;
  h->start();
  ASSERT_TRUE(runUntilShipsInPlay(*h));
  MyRootObject* root = h->clientRoot(0);
  PlayerInfo* me = root->findPlayerInfoByHost(h->clientRole(0).hostUID);
  ASSERT_NE(me, nullptr);
  PlayerShip* ship = me->getShip();
  ASSERT_NE(ship, nullptr);
  // One outlet of each type's level-20 row, 110 apart across the ship: the
  // lightning on the left, the plasma in the middle, the positron on the right.
  OutletContinuous* outlets[3] = {new OutletLightning(), new OutletPlasma(), new OutletBeam()};
  const float across[3] = {110.0f, 0.0f, -110.0f};
  HitSphere spheres[2];
  const V3 sphereAt[2] = {{330.0f, 110.0f, 0.0f}, {220.0f, 0.0f, 0.0f}};
  h->asClient(0, [&] {
    gameRandomSeed = 20261229u;
    GameWorld* gc = root->getGameWorld();
    for (int i = 0; i < 3; ++i) {
      const int32_t type = i == 0 ? 4 : i == 1 ? 5 : 9;
      const WeaponContinuous::OutletPlace place = WeaponContinuous::outletsOf(type, 20).at(0);
      OutletContinuous* o = outlets[i];
      o->local_setup(me, V3{place.x, across[i], 0.0f}, place.angleOffset, place.sectorAngle, place.damage,
                     place.intensity);
      o->netPostReplicate();
      o->local_setFiring(true);
      gc->beamLayer->addChild(o);
    }
    for (int i = 0; i < 2; ++i) {
      spheres[i].center = ship->local2world(sphereAt[i]);
      spheres[i].radius = 16.0f;
      outlets[i]->local_setTarget(&spheres[i]);
    }
    qelCore->debugLevel |= kDebugSectors;
  });
  ASSERT_FALSE(h->runFrames(6));
  for (OutletContinuous* o : outlets) ASSERT_FALSE(o->beamVisual->bNoRender);
  EXPECT_FALSE(outlets[0]->endFlare->bNoRender);
  EXPECT_TRUE(outlets[2]->endFlare->bNoRender);
  // The positron stream keeps its width; the others take their strength.
  EXPECT_EQ(outlets[2]->beamVisual->scale.y, 1.0f);
  EXPECT_EQ(outlets[1]->beamVisual->scale.y, outlets[1]->intensity);
  TgaImage img;
  h->asClient(0, [&] { img = picture(*root->getGameWorld()->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(goldenFolder(), "player_beams", img));
  h->asClient(0, [&] {
    for (OutletContinuous* o : outlets) o->release();
  });
}

}  // namespace

}  // namespace PlayerBeamsGoldenTest
