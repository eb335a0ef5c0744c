// Reference picture of the four gun satellites docked, as a client draws
// them, from sheets the test paints: a microgun firing (its barrels turned,
// its muzzle lit, its gauge a quarter used), a flamethrower with its flame on
// and its gauge half used, a flu-gun in its swing and a rocket satellite
// whose rack is halfway through its reload after the first rocket.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "ship/Dock.h"
#include "ship/SatelliteFlamethrower.h"
#include "ship/SatelliteFlugun.h"
#include "ship/SatelliteMicrogun.h"
#include "ship/SatelliteRocket.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace GunSatellitesGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr uint32_t kCell = 32;

// A disc of the colour with a barrel to the right whose grooves move on by
// the frame.
uint32_t body(uint32_t x, uint32_t y, uint32_t colour) {
  const uint32_t frame = x / kCell, u = x % kCell;
  const float dx = float(u) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
  if (u >= 20 && u < 31 && y >= 13 && y < 19) return (u + frame * 2) % 4 < 2 ? 0xFF505860u : 0xFFC0C8D0u;
  return dx * dx + dy * dy < 100.0f ? colour : 0u;
}

// Eight lamps round the centre, the first frame all lit, one more dark a frame.
uint32_t gauge(uint32_t x, uint32_t y) {
  const uint32_t frame = x / kCell, u = x % kCell;
  const float dx = float(u) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r < 12.0f || r >= 15.0f) return 0u;
  const auto lamp = uint32_t((std::atan2(dy, dx) + 3.1415927f) / 6.2831855f * 8.0f) % 8;
  return lamp >= frame ? 0xFF40FF60u : 0xFF303030u;
}

class GunSatellitesGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    setGameRandomSeed(5);
    const struct {
      const char* name;
      uint32_t colour;
    } bodies[] = {{"satelliteMicrogun", 0xFF8090A0u}, {"satelliteFlamethrower", 0xFFC06030u},
                  {"satelliteFlugun", 0xFF60A040u}};
    for (const auto& b : bodies) {
      const uint32_t colour = b.colour;
      sheet(b.name, 4 * kCell, kCell, cells(4), [colour](uint32_t x, uint32_t y) { return body(x, y, colour); });
      sheet(std::string(b.name) + "Ammo", 8 * kCell, kCell, cells(8), gauge);
    }
    sheet("satelliteMicrogunMuzzle", 16, 16, {IntRect{0, 0, 16, 16}}, [](uint32_t x, uint32_t y) {
      const float dx = float(x) + 0.5f - 8.0f, dy = float(y) + 0.5f - 8.0f;
      return std::fabs(dx) * std::fabs(dy) < 6.0f && dx * dx + dy * dy < 64.0f ? 0xFFFFE060u : 0u;
    });
    // A rocket along +x: a grey body and a red nose.
    sheet("satelliteRocket", 32, 16, {IntRect{0, 0, 16, 32}}, [](uint32_t x, uint32_t y) {
      if (y >= 5 && y < 11 && x >= 2 && x < 24) return 0xFFFFFFFFu;
      if (y >= 6 && y < 10 && x >= 24 && x < 30) return 0xFFFF3020u;
      return 0u;
    });
    sheet("godcorona1", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
  }
  static std::vector<IntRect> cells(int n) {
    std::vector<IntRect> rects;
    for (int i = 0; i < n; ++i)
      rects.push_back(IntRect{int32_t(kCell) * i, 0, int32_t(kCell), int32_t(kCell) * (i + 1)});
    return rects;
  }
  // The satellite on its own dock at the point, at rest there.
  void dockAt(Satellite& s, Dock& d, V3 at) {
    d.position = at;
    s.dock.set(&d);
    s.dockFollow.from = s.dockFollow.to = s.dockFollow.value = at;
    s.dockFollow.t = 1.0f;
    scene.addChild(&s);
  }

  // The scene owns the satellites and goes first.
  Dock docks[4];
  QelBase scene;
};

TEST_F(GunSatellitesGolden, FourKindsDockedAGaugeHalfUsedTheMuzzleLitAndTheRackReloading) {
  auto* microgun = new SatelliteMicrogun();
  auto* flamethrower = new SatelliteFlamethrower();
  auto* flugun = new SatelliteFlugun();
  auto* rocket = new SatelliteRocket();
  dockAt(*microgun, docks[0], V3(-115, 30, 0));
  dockAt(*flamethrower, docks[1], V3(-40, 30, 0));
  dockAt(*flugun, docks[2], V3(35, 30, 0));
  dockAt(*rocket, docks[3], V3(105, 30, 0));

  microgun->shotsFired = 31;
  microgun->updateAmmoGauge();
  microgun->barrelState = SatelliteMicrogun::BARREL_FIRING;
  flamethrower->shotsFired = 50;
  flamethrower->updateAmmoGauge();
  flamethrower->bFlameOn = true;
  flugun->bFiring = true;
  rocket->shotsFired = 1;
  // The reload after the first rocket, half of it gone by the picture.
  rocket->rackProgress.set(0.0f);
  rocket->rackProgress.setTarget(1.0f, 0.0f);
  rocket->rackProgress.t = 0.5f;
  for (int frame = 1; frame < 45; ++frame) scene.tick(double(frame) * kStep, kStep);
  // The last shot's flash from the right barrel, a frame before the picture.
  microgun->muzzle.setPosition(20.0f, 4.0f, 0.0f);
  microgun->muzzleFade.set(1.0f);
  microgun->muzzleFade.setTarget(0.0f, 0.0f);
  scene.tick(45 * kStep, kStep);

  EXPECT_EQ(microgun->ammoGauge.pSkin, microgun->ammoSheet->skins[1]);
  EXPECT_EQ(flamethrower->ammoGauge.pSkin, flamethrower->ammoSheet->skins[4]) << "half used";
  EXPECT_GT(microgun->muzzleFade.value, 0.9f);
  EXPECT_TRUE(rocket->rackSprites[0].bNoRender) << "two rockets left";
  const float t = (rocket->rackProgress.value - 0.5f) * 2.0f;
  EXPECT_GT(t, 0.4f);
  EXPECT_LT(t, 0.6f);

  renderFacingOrigin(scene, 180.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "satellites_docked", kit.backBuffer()));
  for (Satellite* s : std::vector<Satellite*>{microgun, flamethrower, flugun, rocket}) s->dock.set(nullptr);
}

} // namespace

}  // namespace GunSatellitesGoldenTest
