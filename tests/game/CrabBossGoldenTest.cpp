// Reference picture of the crab boss from sheets the test paints: on the
// left an unhurt crab whose arms rest in pose 1, on the right one in its last
// damage stage, every panel broken, the upper arms in pose 2 and the lower
// ones in pose 3 with a ball in each claw. The arms on the left of each
// body are the mirror images of those on the right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/BossCrab5Launch.h"
#include "bosses/CrabSegment5Launch.h"
#include "bosses/CrabTentacle5Launch.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace CrabBossGoldenTest {

class CrabBossGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  // n skins of w x h, cols to a row (the sheet's sides powers of two), each
  // painted by paint(i, u, v) with u and v in -1 .. 1.
  template <class Paint>
  void row(const std::string& name, uint32_t w, uint32_t h, uint32_t n, Paint paint, uint32_t cols = 0) {
    if (cols == 0) cols = n;
    const uint32_t rows = (n + cols - 1) / cols;
    uint32_t sheetH = 1;
    while (sheetH < h * rows) sheetH *= 2;
    std::vector<IntRect> rects;
    for (uint32_t i = 0; i < n; ++i) {
      const int32_t x = int32_t(w * (i % cols)), y = int32_t(h * (i / cols));
      rects.push_back(IntRect{x, y, y + int32_t(h), x + int32_t(w)});
    }
    sheet(name, w * cols, sheetH, rects, [&](uint32_t x, uint32_t y) {
      const uint32_t i = (y / h) * cols + x / w;
      if (i >= n) return 0u;
      const float u = (float(x % w) + 0.5f) / float(w) * 2.0f - 1.0f, v = (float(y % h) + 0.5f) / float(h) * 2.0f - 1.0f;
      return paint(i, u, v);
    });
  }

  void paintSheets() {
    // The body an orange oval; panels 1 to 4 round plates in the four
    // quarters, pale when intact and dark red with a cross crack broken.
    row("bossCrab5Body", 128, 128, 9, [](uint32_t i, float u, float v) -> uint32_t {
      if (i == 0) return u * u + v * v * 2.0f < 0.8f ? 0xFFD07020u : 0u;
      const uint32_t p = (i - 1) % 4;
      const float cu = (p % 2 == 0 ? -0.35f : 0.35f), cv = (p < 2 ? -0.25f : 0.25f);
      const float du = u - cu, dv = v - cv;
      if (du * du + dv * dv > 0.06f) return 0u;
      if (i <= 4) return 0xFFF0D0A0u;
      return std::fabs(du) < 0.03f || std::fabs(dv) < 0.03f ? 0xFF200000u : 0xFF801010u;
    }, 8);
    // The arm joints: a green oval for the right, a blue one for the left.
    row("bossCrab5Tentacle", 64, 16, 2, [](uint32_t i, float u, float v) -> uint32_t {
      return u * u + v * v < 0.9f ? (i == 0 ? 0xFF30A040u : 0xFF3060C0u) : 0u;
    });
    row("bossCrab5Attachments", 32, 32, 1,
        [](uint32_t, float u, float v) -> uint32_t { return u * u + v * v < 0.9f ? 0xFFE0E040u : 0u; });
    row("energyBallLaunch", 32, 32, 1,
        [](uint32_t, float u, float v) -> uint32_t { return u * u + v * v < 0.8f ? 0xFF40F0FFu : 0u; });
    row("debugGroup", 8, 8, 1, [](uint32_t, float, float) -> uint32_t { return 0u; });
  }

  // A crab at the point, its arms swung into the poses and settled.
  BossCrab5Launch* crab(V3 at, int32_t upperPose, int32_t lowerPose, bool hurt) {
    auto* boss = new BossCrab5Launch();
    boss->local_construct();
    boss->position = at;
    boss->updateXform();
    if (hurt) boss->health = 1;
    boss->netPostReplicate();
    for (int32_t k = 0; k < BossCrab5Launch::kArms; ++k) {
      CrabTentacle5Launch* arm = boss->arm(k);
      arm->setPose(k < 2 ? upperPose : lowerPose);
      if (hurt) arm->getLaunchSegment()->local_setCargo(CrabSegment5Launch::CARGO_ENERGY_BALL);
      // Five seconds of the arm's own clock: every joint has reached its angle.
      arm->setPostXform(boss->xform);
      for (int f = 0; f <= 300; ++f) arm->tick(f / 60.0, 1.0 / 60);
      for (QelBase* p = static_cast<QelBase*>(arm->pFirstChild); p; p = static_cast<QelBase*>(p->pNext))
        if (auto* claw = dynamic_cast<CrabSegment5Launch*>(p)) claw->netPostReplicate();
      arm->tick(5.0, 1.0 / 60);
    }
    return boss;
  }
};

TEST_F(CrabBossGolden, AnUnhurtCrabInPoseOneBesideABrokenOneInPosesTwoAndThree) {
  paintSheets();
  QelBase scene;
  BossCrab5Launch* whole = crab(V3{-200, 0, 0}, 1, 1, false);
  BossCrab5Launch* broken = crab(V3{200, 0, 0}, 2, 3, true);
  EXPECT_EQ(whole->damageStage, 0);
  EXPECT_EQ(broken->damageStage, 4);
  scene.addChild(whole);
  scene.addChild(broken);
  renderFacingOrigin(scene, 330.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "crab_boss", kit.backBuffer()));
}

}  // namespace CrabBossGoldenTest
