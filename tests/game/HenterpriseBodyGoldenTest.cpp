// Reference picture of the Henterprise's body at zoom 2: the front over its
// back plate, two of its craft beside it and a bolt below, all drawn from
// sheets the test paints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/BossHenterpriseA.h"
#include "bosses/HenterpriseBack.h"
#include "bullets/BulletBolt.h"
#include "enemies/HenterpriseSpawn.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace HenterpriseBodyGoldenTest {

class HenterpriseBodyGolden : public widgettest::WidgetTest {
 protected:
  // An ellipse of the colour with a white rim in each skin, side by side.
  void ovalSheet(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& colours) {
    std::vector<IntRect> rects;
    for (size_t i = 0; i < colours.size(); ++i)
      rects.push_back(IntRect{int32_t(w * i), 0, int32_t(h), int32_t(w * (i + 1))});
    sheet(name, w * uint32_t(colours.size()), h, rects, [&](uint32_t x, uint32_t y) {
      const float dx = (float(x % w) + 0.5f) / float(w) * 2.0f - 1.0f, dy = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f;
      const float r = dx * dx + dy * dy;
      return r >= 1.0f ? 0u : r > 0.8f ? 0xFFFFFFFFu : colours[x / w];
    });
  }
};

TEST_F(HenterpriseBodyGolden, TheFrontOverItsPlateAtZoomTwoWithTwoCraftAndABolt) {
  ovalSheet("bossHenterpriseFront", 64, 32, {0xFFC04040u});
  ovalSheet("bossHenterpriseBack", 128, 32, {0xFF406080u});
  ovalSheet("henterpriseCutscene", 16, 8, {0xFF808080u, 0xFFE0C040u});
  ovalSheet("bulletBolt4", 8, 8, {0xFFFFFF40u});
  ovalSheet("debugGroup", 8, 8, {0xFFFFFFFFu});

  QelBase scene;
  // The plate first: it lies in the warning layer, beneath everything else.
  auto* boss = new BossHenterpriseA();
  boss->local_construct();
  auto* plate = dynamic_cast<HenterpriseBack*>(boss->backPlate.get());
  ASSERT_NE(plate, nullptr);
  scene.addChild(plate);
  boss->setScaleXY(2.0f);
  boss->navigator->local_setPosition(V3{0, 40, 0}, 0.0f, nullptr);
  boss->angleOffset = 0.2f;
  boss->tick(0.0, 0.0);
  scene.addChild(boss);
  EXPECT_EQ(plate->position, boss->position);
  for (float x : {-120.0f, 120.0f}) {
    auto* craft = new HenterpriseSpawn();
    craft->local_construct(V3{x, -30, 0}, 0.0f, 0.0f, 2.0f, 0);
    craft->rotation = V3(0, 0, x > 0 ? 0.5f : -0.5f);
    craft->updateXform();
    scene.addChild(craft);
  }
  auto* bolt = new BulletBolt4();
  bolt->local_launch(V3{0, -80, 0}, -1.5708f, 0, 2.0f, 0xFFFFFFFF);
  bolt->bSkipVisibility = true;
  bolt->netPostReplicate();
  bolt->tick(0.0, 0.0);
  scene.addChild(bolt);

  renderFacingOrigin(scene, 240.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "henterprise_body", kit.backBuffer()));
}

}  // namespace HenterpriseBodyGoldenTest
