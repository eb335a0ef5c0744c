// Reference picture of the Henperor's body at four points of its breath
// (phases 0, 0.25, 0.5 and 0.75, left to right): squashed and low with its
// bent limbs curled up, halfway, stretched and high with them curled down,
// halfway again; the swinging limbs turn with the bend and each apron shows
// another of its four frames. All drawn from sheets the test paints.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossHenperor.h"
#include "game/WidgetFixture.h"
#include "nav/Navigator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace HenperorBreathGoldenTest {

class HenperorBreathGolden : public widgettest::WidgetTest {
 protected:
  // Skins of w x h side by side, each an ellipse of its colour with a dark rim.
  void ovals(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& colours) {
    std::vector<IntRect> rects;
    for (size_t i = 0; i < colours.size(); ++i) rects.push_back(IntRect{int32_t(w * i), 0, int32_t(h), int32_t(w * (i + 1))});
    sheet(name, w * uint32_t(colours.size()), h, rects, [&](uint32_t x, uint32_t y) {
      const float dx = (float(x % w) + 0.5f) / float(w) * 2.0f - 1.0f, dy = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f;
      const float r = dx * dx + dy * dy;
      return r >= 1.0f ? 0u : r > 0.7f ? 0xFF202020u : colours[x / w];
    });
  }
};

TEST_F(HenperorBreathGolden, FourPhasesOfTheBreath) {
  // Sheets of a power of two: the limbs' fourth skin is only room.
  ovals("henperorBody", 32, 32, {0xFFE0E0E0u});
  ovals("henperorLimbs", 64, 16, {0xFFE0A040u, 0xFF30C0F0u, 0xFFF060F0u, 0u});
  ovals("ironchefApron", 32, 32, {0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu, 0xFFFFFF40u});
  QelBase scene;
  const float phases[] = {0.0f, 0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 4; ++i) {
    auto* bird = new BossHenperor();
    bird->local_construct();
    bird->navigator->local_setPosition(V3{-120.0f + 80.0f * float(i), 0, 0}, 0.0f, nullptr);
    bird->breathPhase = phases[i];
    bird->apronPhase = phases[i] + 0.1f;
    bird->tick(0.0, 0.0);
    scene.addChild(bird);
  }
  renderFacingOrigin(scene, 160.0f, 0xFF203040u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "henperor_breath", kit.backBuffer()));
}

}  // namespace HenperorBreathGoldenTest
