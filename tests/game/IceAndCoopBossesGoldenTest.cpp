// Reference pictures of the ice boss's settled cubes, without and with the
// enemies' debug bit that draws its five part pictures as well, beside the
// coop boss at the deepest point of its hit wobble, from sheets the test
// paints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bosses/BossCoop2.h"
#include "bosses/BossIce2.h"
#include "bosses/IceCube.h"
#include "game/WidgetFixture.h"
#include "gfx/MemoryImageFile.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace IceAndCoopBossesGoldenTest {

class IceAndCoopBossesGolden : public widgettest::WidgetTest {
 protected:
  // The part pictures, 64 x 16 each: a round trunk, two arms raised to the
  // sides and a leg at the left edge, where the bent strip is held, opaque
  // with a fainter rim; the sheet keeps its picture.
  void partPictures() {
    std::vector<IntRect> rects;
    for (int i = 0; i < 4; ++i) rects.push_back(IntRect{64 * i, 0, 16, 64 * (i + 1)});
    const auto alphaAt = [](int part, float x, float y) {
      float d = 0.0f;
      switch (part) {
        case 0: d = std::hypot(x - 32.0f, y - 8.5f) - 6.0f; break;
        case 1: d = std::max(std::fabs(x - 23.0f) - 3.5f, std::fabs(y - 5.0f) - 1.5f); break;
        case 2: d = std::max(std::fabs(x - 41.0f) - 3.5f, std::fabs(y - 5.0f) - 1.5f); break;
        default: d = std::max(std::fabs(x - 6.0f) - 4.0f, std::fabs(y - 13.5f) - 1.5f); break;
      }
      return d > 0.5f ? 0u : d > -0.5f ? 0x80u : 0xFFu;
    };
    Texture* lut = sheet("bossIceLUT", 256, 16, rects, [&](uint32_t x, uint32_t y) {
      return (alphaAt(int(x / 64), float(x % 64) + 0.5f, float(y) + 0.5f) << 24) | 0x80C0FFu;
    });
    lut->pSavedSourceData = new MemoryImageFile(256, 16);
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 256; ++x)
        lut->pSavedSourceData->pImageData[y * 256 + x] =
            (alphaAt(int(x / 64), float(x % 64) + 0.5f, float(y) + 0.5f) << 24) | 0x80C0FFu;
  }
  // The ice boss at the point, its cubes settled on their places.
  BossIce* settledIceBoss(QelBase& scene, V3 at) {
    // The body alone: the fight would add its satellite.
    auto* boss = new BossIce();
    boss->sizeFactor = 0.3f;
    boss->local_construct();
    boss->navigator->local_setPosition(at, 0.0f, nullptr);
    for (ChildIterator it(boss->cubes(), 0); !it.bAtEnd; it.step()) it.get<IceCube>()->local_gotoState(2, 0.0);
    boss->tick(0.0, 0.0);
    scene.addChild(boss);
    return boss;
  }
};

TEST_F(IceAndCoopBossesGolden, SettledCubesWithAndWithoutTheirPartsAndTheCoopBossMidSquash) {
  partPictures();
  // The key corona that an enemy may carry.
  flatSheet("godcorona1", 4, 4, 0u);
  sheet("bossIceCube", 8, 8, {IntRect{0, 0, 8, 8}}, [](uint32_t x, uint32_t y) {
    return x == 0 || y == 0 || x == 7 || y == 7 ? 0xFFFFFFFFu : 0xC060B0F0u;
  });
  sheet("bossCoop", 64, 64, {IntRect{0, 0, 64, 64}}, [](uint32_t x, uint32_t y) {
    const float dx = (float(x) + 0.5f) / 32.0f - 1.0f, dy = (float(y) + 0.5f) / 32.0f - 1.0f;
    const float r = dx * dx + dy * dy;
    return r >= 1.0f ? 0u : r > 0.8f ? 0xFFFFFFFFu : dy > 0.3f ? 0xFFE0A020u : 0xFFF0E0C0u;
  });
  QelBase scene;
  settledIceBoss(scene, V3(-110.0f, 50.0f, 0.0f));
  auto* coop = new BossCoop2();
  coop->local_construct();
  coop->navigator->local_setPosition(V3(110.0f, 0.0f, 0.0f), 0.0f, nullptr);
  // The deepest point of the wobble: (1 / f, f) with f = 1 - 0.05 x 0.875.
  coop->squash = 0.875f;
  coop->tick(0.0, 0.0);
  EXPECT_NEAR(coop->scale.y, 1.0f - 0.05f * 0.875f, 1e-5f);
  scene.addChild(coop);
  const int saved = qelCore->debugLevel;
  qelCore->debugLevel = saved & ~0x100;
  renderFacingOrigin(scene, 240.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "ice_and_coop_bosses", kit.backBuffer()));
  qelCore->debugLevel = saved | 0x100;
  renderFacingOrigin(scene, 240.0f, 0xFF101820u);
  qelCore->debugLevel = saved;
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "ice_and_coop_bosses_debug", kit.backBuffer()));
}

}  // namespace IceAndCoopBossesGoldenTest
