// Reference picture of the gun satellites' shots as a client draws them: a
// glop in the middle of its cycle, a rocket with its exhaust trail blown
// out behind it, and in the upper right a free satellite's glow, from sheets
// the test paints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/BulletFluGlop.h"
#include "bullets/BulletRocket.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "ship/Satellite.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace SatelliteShotsGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

class SatelliteShotsGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    setGameRandomSeed(11);
    // Four glop frames: a green blob that swells from frame to frame.
    sheet("bulletFluGlop", 64, 16, cells(4, 16), [](uint32_t x, uint32_t y) {
      const float r = 3.0f + 1.5f * float(x / 16);
      const float dx = float(x % 16) + 0.5f - 8.0f, dy = float(y) + 0.5f - 8.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= r) return 0u;
      return d > r - 1.5f ? 0xFF408000u : 0xFF90FF30u;
    });
    // Two rocket frames along +x: a grey body, a red nose, the fins lit in
    // turn.
    sheet("satelliteRocket", 64, 16, cells(2, 32), [](uint32_t x, uint32_t y) {
      const uint32_t frame = x / 32, u = x % 32;
      if (y >= 6 && y < 10 && u >= 4 && u < 26) return 0xFFB0B0B8u;
      if (y >= 7 && y < 9 && u >= 26 && u < 30) return 0xFFFF3020u;
      if ((y < 6 || y >= 10) && u >= 4 && u < 10 && (y >= 3 && y < 13)) return frame == 0 ? 0xFF6060FFu : 0xFF30C0FFu;
      return 0u;
    });
    // The exhaust's element: a soft white dot.
    sheet("particleExhaust", 8, 8, cells(1, 8), [](uint32_t x, uint32_t y) {
      const float dx = float(x) + 0.5f - 4.0f, dy = float(y) + 0.5f - 4.0f;
      const float d = std::sqrt(dx * dx + dy * dy) / 4.0f;
      return d >= 1.0f ? 0u : (uint32_t(255.0f * (1.0f - d)) << 24) | 0xFFFFFFu;
    });
    // The free satellite's glow: a soft white disc that the corona tints.
    sheet("godcorona1", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t x, uint32_t y) {
      const float dx = float(x) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
      const float d = std::sqrt(dx * dx + dy * dy) / 16.0f;
      return d >= 1.0f ? 0u : (uint32_t(255.0f * (1.0f - d) * (1.0f - d)) << 24) | 0xFFFFFFu;
    });
  }
  // n cells of side w in a row (the sheet's height is 16).
  static std::vector<IntRect> cells(int n, int32_t w) {
    std::vector<IntRect> rects;
    for (int i = 0; i < n; ++i) rects.push_back(IntRect{w * i, 0, 16, w * (i + 1)});
    return rects;
  }

  QelBase scene;
};

TEST_F(SatelliteShotsGolden, AGlopARocketWithItsExhaustAndAFreeSatellitesGlow) {
  auto* glop = new BulletFluGlop();
  glop->local_launch(nullptr, -90, -10, 0.0f, 0);
  glop->framePhase = 0.9f;
  glop->scale = V3(2, 2, 1);
  glop->updateXform();
  auto* rocket = new BulletRocket();
  // Up and to the right at 40 a second, drawn twice its size.
  rocket->local_launch(nullptr, -20, -60, 0.6f, 40);
  rocket->scale = V3(2, 2, 1);
  rocket->updateXform();
  auto* satellite = new Satellite();
  satellite->position = V3(70, 40, 0);
  scene.addChild(satellite);
  for (Bullet* b : std::vector<Bullet*>{glop, rocket}) {
    b->launchFrame = -1;
    scene.addChild(b);
  }
  // Half a second of flight: the trail has started up and streams behind.
  for (int frame = 1; frame <= 30; ++frame) scene.tick(double(frame) * kStep, kStep);
  EXPECT_EQ(glop->pSkin, glop->frameSheet->skins[3]);
  EXPECT_NEAR(rocket->position.x, -20.0f + 20.0f * std::cos(0.6f), 1e-3f);

  renderFacingOrigin(scene, 180.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "satellite_shots", kit.backBuffer()));
}

}  // namespace

}  // namespace SatelliteShotsGoldenTest
