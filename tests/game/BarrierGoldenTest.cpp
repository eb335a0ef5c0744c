// Reference picture of the barriers: the five kinds in three rows, flat, bent
// by pi/8 and bent by -pi/16, kind i showing LED stage i, and below them the
// barrier sphere's three looks, all drawn from sheets the test paints.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_1.h"
#include "enemies/Barrier5_2.h"
#include "enemies/Barrier5_3.h"
#include "enemies/Barrier5_4.h"
#include "enemies/BarrierSphere.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "rpc/Barrier5_4RPCTable.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace BarrierGoldenTest {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kKinds = 5;
const uint32_t kBodyColours[kKinds] = {0xFF3060C0u, 0xFF30A060u, 0xFFA06030u, 0xFF8040A0u, 0xFF607080u};
const uint32_t kSphereColours[3] = {0xFFB0B0B0u, 0xFFC08040u, 0xFFC03030u};

class BarrierGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    // Five 64 x 32 bodies side by side, each outlined in white.
    std::vector<IntRect> bodies;
    for (int i = 0; i < kKinds; ++i) bodies.push_back(IntRect{64 * i, 0, 32, 64 * (i + 1)});
    sheet("barrier5", 512, 32, bodies, [](uint32_t x, uint32_t y) {
      const uint32_t u = x % 64;
      if (x >= 64 * kKinds) return 0u;
      return u < 2 || u > 61 || y < 2 || y > 29 ? 0xFFFFFFFFu : kBodyColours[x / 64];
    });
    // Five 32 x 8 LED rows: stage s lights s + 1 of five cells, in white for the tint.
    std::vector<IntRect> leds;
    for (int i = 0; i < kKinds; ++i) leds.push_back(IntRect{32 * i, 0, 8, 32 * (i + 1)});
    sheet("barrier5damageLeds", 256, 8, leds, [](uint32_t x, uint32_t y) {
      if (x >= 32 * kKinds) return 0u;
      const uint32_t stage = x / 32, cell = (x % 32) / 6, inCell = (x % 32) % 6;
      if (y < 1 || y > 6 || inCell == 0 || cell > 4) return 0xFF202020u;
      return cell <= stage ? 0xFFFFFFFFu : 0xFF404040u;
    });
    // Three 32 x 32 discs.
    std::vector<IntRect> spheres;
    for (int i = 0; i < 3; ++i) spheres.push_back(IntRect{32 * i, 0, 32, 32 * (i + 1)});
    sheet("barrierSphere", 128, 32, spheres, [](uint32_t x, uint32_t y) {
      if (x >= 96) return 0u;
      const int dx = int(x % 32) - 16, dy = int(y) - 16, d = dx * dx + dy * dy;
      return d < 196 ? kSphereColours[x / 32] : d < 256 ? 0xFFFFFFFFu : 0u;
    });
  }

  // The kind constructed with the arc, standing at the point upright (its
  // heading a quarter turn clockwise), showing the stage, the LEDs placed.
  template <class T>
  T& place(float arc, V3 at, int32_t stage) {
    auto* o = new T();
    if constexpr (std::is_same_v<T, Barrier5_4>)
      RPC_Barrier5_4_construct::call(o, nullptr, 1.0f, 0.75f, arc, 0.0f);
    else
      o->construct(nullptr, 1.0f, 0.75f, arc, 0.0f);
    o->navigator->setPosition(at, -kPi / 2.0f, nullptr);
    o->health = o->maxHealth - stage * (o->maxHealth / o->classprop_numDamageStages);
    o->calcDamageStage();
    o->updateDamageStageSkin();
    o->tick(0.0, 0.0);
    scene.addChild(o);
    return *o;
  }

  QelBase scene;
};

TEST_F(BarrierGolden, FiveKindsFlatAndBentWithTheirLedStagesAndTheSpheresThreeLooks) {
  const float arcs[3] = {0.0f, kPi / 8.0f, -kPi / 16.0f};
  for (int row = 0; row < 3; ++row) {
    const float y = 60.0f - 42.0f * float(row);
    const auto x = [](int column) { return -120.0f + 60.0f * float(column); };
    EXPECT_EQ(place<Barrier5_0>(arcs[row], V3(x(0), y, 0), 0).damageStage, 0);
    EXPECT_EQ(place<Barrier5_1>(arcs[row], V3(x(1), y, 0), 1).damageStage, 1);
    EXPECT_EQ(place<Barrier5_2>(arcs[row], V3(x(2), y, 0), 2).damageStage, 2);
    EXPECT_EQ(place<Barrier5_3>(arcs[row], V3(x(3), y, 0), 3).damageStage, 3);
    EXPECT_EQ(place<Barrier5_4>(arcs[row], V3(x(4), y, 0), 4).damageStage, 4);
  }
  for (int32_t stage = 0; stage < 3; ++stage)
    EXPECT_EQ(place<BarrierSphere>(0.0f, V3(-50.0f + 50.0f * float(stage), -70.0f, 0), stage).damageStage, stage);

  renderFacingOrigin(scene, 180.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "barriers", kit.backBuffer()));
}

}  // namespace BarrierGoldenTest
