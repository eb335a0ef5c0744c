// Reference picture of the hazards, drawn from sheets the test paints: the
// egg shell's three looks in the top row, the safebox's four below, then a
// portal an eighth of a turn round, a tilted bomb and a target area as the
// debug view shows it (magenta over the debug skin).
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <type_traits>
#include <vector>

#include "enemies/Bomb.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Portal.h"
#include "enemies/Safebox.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "object/QelCore.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace HazardsGoldenTest {

constexpr float kPi = std::numbers::pi_v<float>;

// n square cells of size s side by side.
std::vector<IntRect> cells(int n, int s) {
  std::vector<IntRect> r;
  for (int i = 0; i < n; ++i) r.push_back(IntRect{s * i, 0, s, s * (i + 1)});
  return r;
}

// A disc of the colour with cracks: stage k draws k dark bars across it.
uint32_t crackedDisc(uint32_t x, uint32_t y, int size, uint32_t colour) {
  const int cell = int(x) / size, u = int(x) % size, v = int(y);
  const int dx = u - size / 2, dy = v - size / 2, r = size / 2 - 1;
  if (dx * dx + dy * dy > r * r) return 0u;
  for (int k = 0; k < cell; ++k)
    if (std::abs(u - (6 + 7 * k)) <= 1) return 0xFF202020u;
  return colour;
}

class HazardsGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<256, 160>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    sheet("eggShell", 128, 32, cells(3, 32), [](uint32_t x, uint32_t y) {
      return x < 96 ? crackedDisc(x, y, 32, 0xFFF0E0C0u) : 0u;
    });
    sheet("safebox", 128, 32, cells(4, 32), [](uint32_t x, uint32_t y) {
      const uint32_t u = x % 32;
      if (u < 3 || u > 28 || y < 3 || y > 28) return 0xFFFFFFFFu;
      return crackedDisc(x, y, 32, 0xFF607080u) == 0xFF202020u ? 0xFF202020u : 0xFF607080u;
    });
    sheet("portal", 64, 32, cells(2, 32), [](uint32_t x, uint32_t y) {
      if (x >= 32) return 0u;
      return x < 16 ? (y < 16 ? 0xFFFFFFFFu : 0xFF8080FFu) : (y < 16 ? 0xFF8080FFu : 0xFFFFFFFFu);
    });
    sheet("bomb", 32, 32, cells(1, 32), [](uint32_t x, uint32_t y) {
      if (x > 24 && y > 12 && y < 20) return 0xFFFFC040u;
      return crackedDisc(x % 24, y, 24, 0xFF303030u) ? 0xFF303030u : 0u;
    });
    sheet("debugGroup", 32, 32, cells(1, 32), [](uint32_t x, uint32_t y) {
      return x < 2 || x > 29 || y < 2 || y > 29 ? 0xFFFFFFFFu : 0x80FFFFFFu;
    });
  }

  // The enemy made and constructed without a role, at the point, showing
  // the stage, ticked once and put into the scene.
  template <class T, class Construct>
  T& place(Construct&& construct, V3 at, int32_t stage = 0) {
    auto* o = new T();
    construct(*o);
    o->navigator->setPosition(at, 0.0f, nullptr);
    if constexpr (std::is_base_of_v<EnemyDamageStage, T>) {
      o->health = o->maxHealth - stage * (o->maxHealth / o->classprop_numDamageStages);
      o->calcDamageStage();
      o->updateDamageStageSkin();
    }
    o->tick(0.5, 0.0);
    scene.addChild(o);
    return *o;
  }

  QelBase scene;
};

TEST_F(HazardsGolden, ShellAndSafeboxStagesAPortalABombAndADebugTargetArea) {
  for (int32_t stage = 0; stage < 3; ++stage)
    EXPECT_EQ(place<EggShell>([](EggShell& s) { s.construct(1.0f, 0); }, V3(-60.0f + 50.0f * float(stage), 55, 0),
                              stage)
                  .damageStage,
              stage);
  for (int32_t stage = 0; stage < 4; ++stage)
    EXPECT_EQ(place<Safebox>([](Safebox& s) { s.construct(); }, V3(-90.0f + 50.0f * float(stage), 5, 0), stage)
                  .damageStage,
              stage);
  Portal& portal = place<Portal>(
      [](Portal& p) {
        p.construct();
        p.timeInState = 1.0;
      },
      V3(-70, -50, 0));
  EXPECT_EQ(portal.scale.x, 1.0f);
  EXPECT_FLOAT_EQ(portal.rotation.z, -kPi / 4.0f);
  Bomb& bomb = place<Bomb>([](Bomb& b) { b.construct(60.0f); }, V3(0, -50, 0));
  bomb.rotation.z = -0.5f;
  bomb.updateXform();
  const int32_t level = qelCore->debugLevel;
  qelCore->debugLevel |= Enemy::DEBUG_BIT;
  EnemyTargetArea& area = place<EnemyTargetArea>([](EnemyTargetArea& a) { a.construct(); }, V3(70, -50, 0));
  qelCore->debugLevel = level;
  EXPECT_EQ(area.color, 0xFFFF00FFu);

  renderFacingOrigin(scene, 128.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "hazards", kit.backBuffer()));
}

}  // namespace HazardsGoldenTest
