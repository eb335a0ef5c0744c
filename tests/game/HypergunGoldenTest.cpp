// Reference picture of the hypergun's level-10 volley at three points of
// its sweep (counters 0, 2 and 6): seven streaks each, grown out of their
// guns, drawn from a streak sheet the test paints.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <filesystem>
#include <numbers>
#include <string>

#include "bullets/BulletFast.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHypergun.h"

namespace HypergunGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class HypergunGoldenTest : public widgettest::WidgetTest {};

TEST_F(HypergunGoldenTest, LevelTenVolleysAtSweepCountersZeroTwoAndSix) {
  // Two 32 x 8 streaks, the weaker blue, the stronger orange, each fading
  // toward its tail on the left and brightest at its head.
  sheet("bulletHyperGun", 64, 8, {IntRect{0, 0, 8, 32}, IntRect{32, 0, 8, 64}}, [](uint32_t x, uint32_t y) {
    const uint32_t alpha = uint32_t(8 * (x % 32) + 7) << 24;
    const bool core = y >= 2 && y <= 5;
    return y == 0 || y == 7 ? 0u : alpha | (x < 32 ? (core ? 0xC0E0FFu : 0x4080FFu) : (core ? 0xFFF0C0u : 0xFF8020u));
  });
  const VolleyTable table = hypergunVolleys();
  const std::vector<VolleyShot>& volley = *Weapon::volleyOf(table, 10);
  ASSERT_EQ(volley.size(), 7u);
  const float up = std::numbers::pi_v<float> / 2;
  QelBase scene;
  std::vector<BulletFast*> shots;
  const int counters[] = {0, 2, 6};
  for (int i = 0; i < 3; ++i) {
    const VolleySweep sweep = VolleySweep::of(counters[i]);
    const V3 at{-90.0f + 90.0f * float(i), -60.0f, 0.0f};
    for (const VolleyShot& v : volley) {
      auto* shot = static_cast<BulletFast*>(dynamic_cast<Bullet*>(v.make()));
      ASSERT_NE(shot, nullptr);
      shot->local_launch(nullptr, Weapon::shotStart(at, up, v.forward, v.across), up + sweep.swingOf(v.swing),
                         v.speed);
      shot->launchFrame = -1;
      shot->bSkipVisibility = true;
      scene.addChild(shot);
      shots.push_back(shot);
    }
  }
  camera->eye = ::V3(0, 0, -150.0f);
  camera->target = ::V3(0, 0, 0);
  TgaImage img;
  // Three half steps: 37.5 flown, each streak just whole.
  for (int frame = 1; frame <= 3; ++frame) {
    for (BulletFast* s : shots) s->tick(double(frame) * kStep, kStep / 2.0);
    camera->tick(0, 0);
    kit.clear(0xFF101820u);
    camera->apply();
    scene.render();
    img = kit.backBuffer();
  }
  EXPECT_NEAR(shots[0]->travelled, 37.5f, 1e-3f);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "hypergun_streaks", img));
}

}  // namespace

}  // namespace HypergunGoldenTest
