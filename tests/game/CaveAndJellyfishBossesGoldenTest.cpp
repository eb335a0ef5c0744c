// A reference picture of the cave boss and three jellyfish bosses from
// sheets the test paints: the vase with a bulge running up and one running
// down and its ripple, and the bell with its four tentacles at rest,
// reaching up as for a straight volley and spread as for the spray.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bosses/BossCave.h"
#include "bosses/BossCavePulse.h"
#include "bosses/BossJellyfish2.h"
#include "bosses/JellyfishTentacle.h"
#include "game/WidgetFixture.h"
#include "nav/Navigator.h"
#include "object/QelCore.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace CaveAndJellyfishBossesGoldenTest {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kStep = 1.0 / 60;

class CaveAndJellyfishBossesGolden : public widgettest::WidgetTest {
 protected:
  void paintSheets() {
    flatSheet("godcorona1", 4, 4, 0u);
    // A vase: wide belly, narrow neck at the top, a rim; banded so that the
    // ripple and bulges show.
    sheet("bossCave", 64, 64, {IntRect{0, 0, 64, 64}}, [](uint32_t x, uint32_t y) {
      const float fy = (float(y) + 0.5f) / 64.0f;
      const float half = fy < 0.15f ? 14.0f : fy < 0.35f ? 9.0f + 20.0f * (fy - 0.15f) : 30.0f * std::sin(kPi * fy);
      const float dx = std::fabs(float(x) + 0.5f - 32.0f);
      if (dx > half) return 0u;
      if (dx > half - 2.0f) return 0xFF304020u;
      return (y / 6) % 2 ? 0xFF80A050u : 0xFF607838u;
    });
    // A bell: a half disc facing right, the weak spot a light patch.
    sheet("bossJellyfish", 128, 64, {IntRect{0, 0, 64, 128}}, [](uint32_t x, uint32_t y) {
      const float dx = (float(x) + 0.5f) / 128.0f, dy = (float(y) + 0.5f) / 32.0f - 1.0f;
      const float r = dy * dy + (1.0f - dx) * (1.0f - dx) * 1.0f;
      if (dx < 0.15f || r > 1.0f) return 0u;
      if (dx > 0.85f && std::fabs(dy) < 0.25f) return 0xFFFFE0F0u;
      return r > 0.8f ? 0xFFE060C0u : 0xC0C040A0u;
    });
    sheet("bossJellyfishTentacle", 32, 16, {IntRect{0, 0, 16, 32}}, [](uint32_t x, uint32_t y) {
      const float half = 8.0f - 5.0f * (float(x) + 0.5f) / 32.0f;
      return std::fabs(float(y) + 0.5f - 8.0f) > half ? 0u : (x / 4) % 2 ? 0xFFF0A0E0u : 0xFFC070C0u;
    });
  }

  // A jellyfish boss's body with its tentacles at the point, 0.42 of its
  // size; each tentacle given the segment of pose(i), glided for 2 s.
  template <class Pose>
  BossJellyfish2* jellyfish(QelBase& scene, V3 at, Pose&& pose) {
    auto* boss = new BossJellyfish2();
    boss->BossJellyfish::local_construct();
    boss->addTentacles();
    boss->navigator->local_setPosition(at, 0.0f, nullptr);
    boss->setScale(0.42f, 0.42f, 1.0f);
    for (int i = 0; i < BossJellyfish2::kTentacles; ++i) pose(i, *boss->tentacle(i));
    for (int f = 0; f < 120; ++f) boss->tick(double(f) * kStep, kStep);
    boss->pulsePhase = 0.3f;
    boss->updateWobble();
    scene.addChild(boss);
    return boss;
  }
};

TEST_F(CaveAndJellyfishBossesGolden, TheVaseBulgesBothWaysAndRipplesAndTheTentaclesRestReachAndSpread) {
  paintSheets();
  QelBase scene;
  auto* cave = new BossCave();
  cave->position = V3(-150.0f, 50.0f, 0.0f);
  cave->setScale(1.2f, 1.2f, 1.0f);
  auto* up = new BossCavePulse(false);
  up->progress = 0.35f;
  auto* down = new BossCavePulse(true);
  down->progress = 0.35f;
  cave->pulses.addChild(up);
  cave->pulses.addChild(down);
  cave->wobble = 0.25f;
  cave->updateBodyMesh();
  cave->updateXform();
  scene.addChild(cave);
  jellyfish(scene, V3(-30.0f, -10.0f, 0.0f), [](int, JellyfishTentacle&) {});
  // Reaching up as for the straight volleys (r = 50).
  static constexpr float kReach[4] = {150.0f, -150.0f, 50.0f, -50.0f};
  jellyfish(scene, V3(75.0f, -40.0f, 0.0f), [](int i, JellyfishTentacle& t) {
    t.local_setSegment(V3(kReach[i], 200.0f, 0.0f), kPi / 2.0f, t.w / 3.0f, 0.5f);
  });
  // Spread as for the spray.
  static constexpr float kTipY[4] = {200.0f, -200.0f, 100.0f, -100.0f};
  static constexpr float kAngle[4] = {0.0f, 2.0f * kPi, 0.0f, 2.0f * kPi};
  jellyfish(scene, V3(180.0f, 0.0f, 0.0f), [](int i, JellyfishTentacle& t) {
    t.local_setSegment(V3(0.0f, kTipY[i], 0.0f), kAngle[i], t.w / 3.0f, 0.5f);
  });
  const int saved = qelCore->debugLevel;
  qelCore->debugLevel = saved & ~0x100;
  renderFacingOrigin(scene, 240.0f, 0xFF102030u);
  qelCore->debugLevel = saved;
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "cave_and_jellyfish_bosses", kit.backBuffer()));
}

}  // namespace CaveAndJellyfishBossesGoldenTest
