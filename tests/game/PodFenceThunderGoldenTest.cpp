// Reference picture of the spawner pod, the fence and the thunder as a client
// draws them, from sheets the test paints: a pod rippling under the flash of
// a burst, a fence that is on and one that shows its warning, and a strike
// with its bolt and flash.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Fence.h"
#include "enemies/SpawnerPod.h"
#include "enemies/Thunder.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace PodFenceThunderGoldenTest {

namespace {

// n skins of w x h one above the other.
std::vector<IntRect> rows(int n, int w, int h) {
  std::vector<IntRect> r;
  for (int i = 0; i < n; ++i) r.push_back(IntRect{0, h * i, h * (i + 1), w});
  return r;
}

// A soft round blob of the colour, clear at the edge of its w x w cell.
uint32_t blob(uint32_t x, uint32_t y, uint32_t w, uint32_t colour) {
  const float dx = (float(x % w) + 0.5f) / float(w) - 0.5f, dy = (float(y % w) + 0.5f) / float(w) - 0.5f;
  const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
  return r >= 1.0f ? 0u : (uint32_t(255.0f * (1.0f - r)) << 24) | (colour & 0xFFFFFFu);
}

class PodFenceThunderGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    // The pod's body (a ringed disc) and its overlay (a checked square).
    sheet("spawner", 32, 64, rows(2, 32, 32), [](uint32_t x, uint32_t y) {
      if (y >= 32) return ((x / 4) + (y / 4)) % 2 == 0 ? 0xFF40C040u : 0xFF205020u;
      const int dx = int(x) - 16, dy = int(y) - 16, d = dx * dx + dy * dy;
      return d < 100 ? 0xFFD0D0D0u : d < 196 ? 0xFF606060u : 0u;
    });
    sheet("flareSmall", 32, 32, rows(1, 32, 32), [](uint32_t x, uint32_t y) { return blob(x, y, 32, 0xFFFFFFFFu); });
    // Five bands of the electric beams, brightest in their middle rows.
    sheet("electroBeam1", 64, 64, rows(5, 64, 8), [](uint32_t x, uint32_t y) {
      if (y >= 40) return 0u;
      const float d = std::fabs((float(y % 8) + 0.5f) / 8.0f - 0.5f) * 2.0f;
      const uint32_t colour = (x / 8) % 2 == 0 ? 0xFFFFFFu : 0x80C0FFu;
      return (uint32_t(255.0f * (1.0f - d * d)) << 24) | colour;
    });
    sheet("fenceEndpoint", 16, 16, rows(1, 16, 16), [](uint32_t x, uint32_t y) {
      return x < 2 || x > 13 || y < 2 || y > 13 ? 0xFFFFFFFFu : 0xFF3050A0u;
    });
    sheet("warningBeam", 32, 8, rows(1, 32, 8),
          [](uint32_t x, uint32_t) { return (x / 8) % 2 == 0 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
  }

  // A plain enemy standing at the point: an end of a fence.
  Enemy& end(V3 at) {
    auto* e = new Enemy();
    e->setPosition(at.x, at.y, 0.0f);
    scene.addChild(e);
    return *e;
  }
  Fence& fence(V3 a, V3 b, double delay) {
    auto* f = new Fence();
    f->local_construct(&end(a), &end(b), 8.0f, 1.0f, 999.0, 1.0, delay);
    f->tick(0.25, 0.05);
    scene.addChild(f);
    return *f;
  }

  QelBase scene;
};

TEST_F(PodFenceThunderGolden, APodsRippleAndFlashAFenceOnAWarningAndAStrike) {
  auto* pod = new SpawnerPod();
  pod->local_construct(9.0, 9.0, 9.0, 1, 1);
  pod->navigator->local_setPosition(V3(-100, 40, 0), 0.0f, nullptr);
  // Nothing waits in it: kept, so that the picture can show it.
  pod->bDieWhenEmpty = false;
  pod->tick(0.4, 0.05);
  EXPECT_FALSE(pod->bDead);
  ASSERT_NE(pod->overlayMesh(), nullptr);
  scene.addChild(pod);
  pod->addBurstFlash(scene);

  Fence& on = fence(V3(20, 70, 0), V3(130, 30, 0), 0.0);
  EXPECT_EQ(on.state, Fence::STATE_ON);
  Fence& warning = fence(V3(20, 0, 0), V3(130, -30, 0), 0.5);
  EXPECT_EQ(warning.state, Fence::STATE_OFF);
  EXPECT_LE(warning.warningTimer, 0.0);

  auto* strike = new Thunder();
  strike->local_activateAlongPath(V3(-140, -70, 0), V3(60, 40, 0), V3(-10, -40, 0), V3(60, -40, 0));
  strike->addStrikeEffects(scene, 1.0f);

  renderFacingOrigin(scene, 180.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "pod_fence_thunder", kit.backBuffer()));
  delete strike;
}

}  // namespace

}  // namespace PodFenceThunderGoldenTest
