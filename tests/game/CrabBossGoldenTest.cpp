// Reference picture of the crab boss from sheets the test paints in the
// layout of the data folder's manifest (skins and their origins): on the
// left an unhurt crab whose arms rest in pose 1, on the right one in its last
// damage stage, every panel broken, the upper arms in pose 2 and the lower
// ones in pose 3 with a ball in each claw. The arms on the left of each
// body are the mirror images of those on the right.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "bosses/BossCrab5Launch.h"
#include "bosses/CrabSegment5Launch.h"
#include "bosses/CrabTentacle5Launch.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "language/ResourceManifest.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace CrabBossGoldenTest {

class CrabBossGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  // The sheet of the data folder's manifest with its skins and their origins,
  // each skin painted by paint(i, u, v) with u and v in -1 .. 1 over it.
  template <class Paint>
  void row(const std::string& name, Paint paint) {
    std::ifstream in(ZK5_SOURCE_DATA "/resources.manifest");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ResourceManifest manifest;
    UString error;
    ASSERT_TRUE(manifest.parse(text, error)) << toUtf8(error);
    const ResourceManifest::SheetRow* sheetRow = manifest.findSheet(fromUtf8(name));
    ASSERT_NE(sheetRow, nullptr) << name;
    std::vector<IntRect> rects;
    for (const ResourceManifest::SkinRow& r : sheetRow->skins)
      rects.push_back(IntRect{r.left, r.top, r.top + r.height, r.left + r.width});
    const auto& skins = sheetRow->skins;
    Texture* t = sheet(name, uint32_t(sheetRow->width), uint32_t(sheetRow->height), rects, [&](uint32_t x, uint32_t y) {
      for (uint32_t i = 0; i < skins.size(); ++i) {
        const ResourceManifest::SkinRow& r = skins[i];
        if (int32_t(x) < r.left || int32_t(x) >= r.left + r.width || int32_t(y) < r.top || int32_t(y) >= r.top + r.height)
          continue;
        const float u = (float(int32_t(x) - r.left) + 0.5f) / float(r.width) * 2.0f - 1.0f;
        const float v = (float(int32_t(y) - r.top) + 0.5f) / float(r.height) * 2.0f - 1.0f;
        return paint(i, u, v);
      }
      return 0u;
    });
    // The loader's origin: the adjustments move the picture right and down.
    for (size_t i = 0; i < t->skins.size(); ++i)
      t->skins[i]->origin = V3(-float(skins[i].originAdjustX), float(skins[i].originAdjustY), 0.0f);
  }

  void paintSheets() {
    // The body an orange oval; panels 1 to 4 round plates (the manifest
    // moves each onto its place), pale when intact and dark red with a cross
    // crack broken.
    row("bossCrab5Body", [](uint32_t i, float u, float v) -> uint32_t {
      if (i == 0) return u * u + v * v * 1.2f < 0.85f ? 0xFFD07020u : 0u;
      if (u * u + v * v > 0.8f) return 0u;
      if (i <= 4) return 0xFFF0D0A0u;
      return std::fabs(u) < 0.12f || std::fabs(v) < 0.12f ? 0xFF200000u : 0xFF801010u;
    });
    // The arm joints: a bar the skin long, green for the right, blue for the
    // left, lighter along its upper edge so that the mirror image shows.
    row("bossCrab5Tentacle", [](uint32_t i, float, float v) -> uint32_t {
      if (std::fabs(v) > 0.6f) return 0u;
      if (v < -0.3f) return i == 0 ? 0xFFA0F0B0u : 0xFFA0C0F0u;
      return i == 0 ? 0xFF30A040u : 0xFF3060C0u;
    });
    row("bossCrab5Attachments",
        [](uint32_t, float u, float v) -> uint32_t { return u * u + v * v < 0.9f ? 0xFFE0E040u : 0u; });
    row("energyBallLaunch",
        [](uint32_t, float u, float v) -> uint32_t { return u * u + v * v < 0.8f ? 0xFF40F0FFu : 0u; });
    row("debugGroup", [](uint32_t, float, float) -> uint32_t { return 0u; });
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
  BossCrab5Launch* whole = crab(V3{-270, 30, 0}, 1, 1, false);
  BossCrab5Launch* broken = crab(V3{270, 30, 0}, 2, 3, true);
  EXPECT_EQ(whole->damageStage, 0);
  EXPECT_EQ(broken->damageStage, 4);
  scene.addChild(whole);
  scene.addChild(broken);
  renderFacingOrigin(scene, 560.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "crab_boss", kit.backBuffer()));
}

// Under the enemies' debug bit a claw draws its launch sector: a faint
// triangle from the ball's place along the throw, to the arm's outer side
// (down for an unmirrored claw at rest), and nothing the other way; without
// the bit, nothing at all.
TEST_F(CrabBossGolden, UnderTheDebugBitAClawShowsItsLaunchSector) {
  paintSheets();
  const uint32_t background = 0xFF101820u;
  const auto lit = [&](bool debug) {
    const int32_t level = qelCore->debugLevel;
    if (debug) qelCore->debugLevel |= Enemy::DEBUG_BIT;
    QelBase scene;
    auto* claw = new CrabSegment5Launch();
    claw->position = V3();
    claw->updateXform();
    scene.addChild(claw);
    renderFacingOrigin(scene, 560.0f, background);
    qelCore->debugLevel = level;
    const TgaImage picture = kit.backBuffer();
    int below = 0, above = 0;
    for (uint32_t y = 0; y < picture.height; ++y)
      for (uint32_t x = 0; x < picture.width; ++x) {
        if (picture.at(x, y) == background) continue;
        if (y > picture.height / 2 + 20) ++below;
        if (y < picture.height / 2 - 20) ++above;
      }
    return std::pair{below, above};
  };
  const auto [below, above] = lit(true);
  EXPECT_GT(below, 50);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(lit(false), (std::pair{0, 0}));
}

}  // namespace CrabBossGoldenTest
