// Reference picture of the three beam weapons at level 20 as a client draws
// them over the program's data in a solo game without enemies: the Lightning
// Fryer's and the Plasma Rifle's beams on a sphere each, with the end flares
// and the plasma's noisy look, the Positron Stream's into the empty up to
// the wide field's edge, each with its sector as the debug view shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
// A pixel this far across the beam's line, and at least this bright (the sum
// of its channels; the background's is 64), counts as drawn.
constexpr int kAcross = 14;
constexpr int kLitSum = 200;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class PlayerBeamsGolden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    if (h && root) {
      h->asClient(0, [&] {
        for (OutletContinuous* o : outlets)
          if (o) o->release();
      });
    }
    if (qelCore) qelCore->debugLevel = 0;
    h.reset();
    ProgramDataTest::TearDown();
  }

  // One outlet of each type's level-20 row, 110 apart across the ship: the
  // lightning on the left, the plasma in the middle, the positron on the
  // right; the first two on a sphere each, the beams run for six frames.
  void fireTheThreeBeams() {
    h = std::make_unique<GameSessionHarness>(
        GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h->profile().startChapter = 1;
    h->start();
    ASSERT_TRUE(runUntilShipsInPlay(*h));
    root = h->clientRoot(0);
    PlayerInfo* me = root->findPlayerInfoByHost(h->clientRole(0).hostUID);
    ASSERT_NE(me, nullptr);
    PlayerShip* ship = me->getShip();
    ASSERT_NE(ship, nullptr);
    const float across[3] = {110.0f, 0.0f, -110.0f};
    const V3 sphereAt[2] = {{330.0f, 110.0f, 0.0f}, {220.0f, 0.0f, 0.0f}};
    h->asClient(0, [&] {
      gameRandomSeed = 20261229u;
      GameWorld* gc = root->getGameWorld();
      outlets[0] = new OutletLightning();
      outlets[1] = new OutletPlasma();
      outlets[2] = new OutletBeam();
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
    });
    ASSERT_FALSE(h->runFrames(6));
    for (OutletContinuous* o : outlets) ASSERT_FALSE(o->beamVisual->bNoRender);
  }

  TgaImage playfield() {
    TgaImage img;
    h->asClient(0, [&] { img = picture(*root->getGameWorld()->contextPlayfield, kBackground); });
    return img;
  }

  static constexpr UColor kBackground = 0xFF101820u;
  std::unique_ptr<GameSessionHarness> h;
  MyRootObject* root = nullptr;
  OutletContinuous* outlets[3] = {};
  HitSphere spheres[2];
};

TEST_F(PlayerBeamsGolden, TheThreeBeamsAtLevelTwentyOnASphereAndIntoTheEmptyWithTheirSectors) {
  StubWaves stubs{1000.0};
  ASSERT_NO_FATAL_FAILURE(fireTheThreeBeams());
  qelCore->debugLevel |= kDebugSectors;
  EXPECT_FALSE(outlets[0]->endFlare->bNoRender);
  EXPECT_TRUE(outlets[2]->endFlare->bNoRender);
  // The positron stream keeps its width; the others take their strength.
  EXPECT_EQ(outlets[2]->beamVisual->scale.y, 1.0f);
  EXPECT_EQ(outlets[1]->beamVisual->scale.y, outlets[1]->intensity);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "player_beams", playfield()));
}

// Each beam drawn alone, without its flares: along the line from its muzzle
// to its sphere's near side (the positron stream's to the top of the
// screen) no stretch of more than a few pixels is left undrawn.
TEST_F(PlayerBeamsGolden, EachBeamIsDrawnUnbrokenFromItsMuzzleToItsEnd) {
  StubWaves stubs{1000.0};
  ASSERT_NO_FATAL_FAILURE(fireTheThreeBeams());
  const char* names[3] = {"lightning", "plasma", "positron"};
  for (int k = 0; k < 3; ++k) {
    V3 from, to;
    h->asClient(0, [&] {
      for (int j = 0; j < 3; ++j) {
        outlets[j]->beamVisual->bNoRender = j != k;
        outlets[j]->startFlare->bNoRender = outlets[j]->endFlare->bNoRender = true;
      }
      const Context& screen = *root->getGameWorld()->contextPlayfield;
      const V3 muzzle = outlets[k]->beamVisual->position;
      V3 end = muzzle + V3(0.0f, 4000.0f, 0.0f);
      if (k < 2) {
        const V3 d = spheres[k].center - muzzle;
        end = muzzle + d * ((d.length() - spheres[k].radius) / d.length());
      }
      // Cursor points count y upward from the bottom; the picture's rows downward.
      from = screen.worldToCursor(muzzle);
      to = screen.worldToCursor(end);
      from.y = float(kLogicalScreenHeight) - from.y;
      to.y = float(kLogicalScreenHeight) - to.y;
    });
    const TgaImage img = playfield();
    // Walk the line a pixel at a time and look a few pixels to each side.
    const float dx = to.x - from.x, dy = to.y - from.y, steps = std::max(std::fabs(dx), std::fabs(dy));
    int longestGap = 0, gap = 0, walked = 0;
    for (int i = 2; i < int(steps) - 2; ++i) {
      const int x = int(std::lround(from.x + dx * i / steps)), y = int(std::lround(from.y + dy * i / steps));
      if (y < 0 || y >= int(img.height) || x < 0 || x >= int(img.width)) break;
      ++walked;
      bool lit = false;
      for (int a = -kAcross; a <= kAcross && !lit; ++a) {
        const int px = std::abs(dy) >= std::abs(dx) ? x + a : x, py = std::abs(dy) >= std::abs(dx) ? y : y + a;
        if (px < 0 || px >= int(img.width) || py < 0 || py >= int(img.height)) continue;
        const UColor c = img.pixels[size_t(py) * img.width + size_t(px)];
        const int sum = int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
        lit = sum > kLitSum;
      }
      gap = lit ? 0 : gap + 1;
      longestGap = std::max(longestGap, gap);
    }
    EXPECT_GT(walked, 80) << names[k];
    EXPECT_LE(longestGap, 3) << names[k] << " from (" << from.x << ", " << from.y << ") to (" << to.x << ", "
                             << to.y << ")";
  }
}

}  // namespace

}  // namespace PlayerBeamsGoldenTest
