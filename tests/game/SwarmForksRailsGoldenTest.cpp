// Reference picture of three of the weapons' shots, on sheets the test
// paints: a level-20 photon swarm weaving up its four courses, each a ribbon
// with its head; the utensil poker's level-10 fan at its widest (counter 2);
// the railgun's level-20 volley of five streaks with its muzzle flash.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <numbers>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/BulletFast.h"
#include "bullets/BulletFork.h"
#include "bullets/BulletSwarm.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponBoronRailgun.h"
#include "weapons/WeaponUtensilPoker.h"

namespace SwarmForksRailsGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr float kUp = std::numbers::pi_v<float> / 2;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class SwarmForksRailsGoldenTest : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {};

TEST_F(SwarmForksRailsGoldenTest, ASwarmAForkFanAndARailgunVolleyWithItsFlash) {
  gameRandomSeed = 20261229u;
  // Ribbons 64 x 8, violet and cyan, brightest along their middle.
  sheet("bulletSwarm", 64, 16, {IntRect{0, 0, 8, 64}, IntRect{0, 8, 16, 64}}, [](uint32_t x, uint32_t y) {
    const uint32_t row = y % 8, alpha = uint32_t(3 * x + 60) << 24;
    const bool core = row >= 3 && row <= 4;
    return row == 0 || row == 7 ? 0u : alpha | (y < 8 ? (core ? 0xF0C0FFu : 0x9040FFu) : (core ? 0xC0FFFFu : 0x20C0FFu));
  });
  // Three round flares: white, yellow, pink.
  sheet("flareMy", 64, 16, {IntRect{0, 0, 16, 16}, IntRect{16, 0, 16, 32}, IntRect{32, 0, 16, 48}},
        [](uint32_t x, uint32_t y) {
          const int dx = int(x % 16) - 8, dy = int(y) - 8;
          if (dx * dx + dy * dy > 49) return 0u;
          return x >= 48 ? 0u : x < 16 ? 0xFFFFFFFFu : x < 32 ? 0xFFFFE060u : 0xFFFF80E0u;
        });
  // Forks 8 x 16: a handle and three tines, grey and gold.
  sheet("bulletFork", 32, 8, {IntRect{0, 0, 8, 16}, IntRect{16, 0, 8, 32}}, [](uint32_t x, uint32_t y) {
    const uint32_t u = x % 16;
    const bool tine = u >= 10 && (y == 1 || y == 4 || y == 6);
    const bool handle = u < 11 && (y == 3 || y == 4);
    const bool bridge = u == 10 && y >= 1 && y <= 6;
    if (!tine && !handle && !bridge) return 0u;
    return x < 16 ? 0xFFC0C8D0u : 0xFFFFD040u;
  });
  // Streaks 32 x 4, white to gold, fading toward their tails.
  sheet("bulletMachineGun", 128, 4, {IntRect{0, 0, 4, 32}, IntRect{32, 0, 4, 64}, IntRect{64, 0, 4, 96}},
        [](uint32_t x, uint32_t y) {
          const uint32_t alpha = uint32_t(8 * (x % 32) + 7) << 24;
          return y == 0 || y == 3 || x >= 96 ? 0u : alpha | (x < 32 ? 0xE0E0E0u : x < 64 ? 0xFFF0A0u : 0xFFC040u);
        });
  QelBase scene;
  std::vector<Bullet*> shots;
  // The swarm: four strong photons from a row across the tail, their courses
  // scattered by fixed offsets.
  const V3 swarmAt{-110.0f, -90.0f, 0.0f};
  const float sides[4][3] = {{-60, 40, -20}, {30, -50, 70}, {-80, 10, 50}, {60, -20, -70}};
  std::vector<BulletSwarm*> photons;
  for (int i = 0; i < 4; ++i) {
    auto* photon = new BulletSwarm2();
    photon->local_launch(nullptr, Weapon::shotStart(swarmAt, kUp, -20.0f, float(i) / 3.0f * 40.0f - 20.0f), kUp,
                         1000.0f);
    photon->local_setCourse(V3(0, 0, 0), V3(75, 0, 0));
    for (int k = 0; k < 3; ++k) photon->local_setCourse(V3(200.0f * float(k + 1), sides[i][k], 0), V3(75, 0, 0));
    photon->launchFrame = -1;
    scene.addChild(photon);
    photons.push_back(photon);
  }
  // The fork fan at its widest: counter 2.
  const VolleyTable forks = utensilPokerVolleys();
  const VolleySweep wide = VolleySweep::of(2);
  const V3 forkAt{0.0f, -90.0f, 0.0f};
  for (const VolleyShot& v : *Weapon::volleyOf(forks, 10)) {
    auto* fork = dynamic_cast<BulletFork*>(v.make());
    ASSERT_NE(fork, nullptr);
    fork->local_launch(nullptr, Weapon::shotStart(forkAt, kUp, v.forward, v.across),
                       kUp + float(wide.spread) * v.spreadUnit);
    fork->launchFrame = -1;
    fork->bSkipVisibility = true;
    scene.addChild(fork);
    shots.push_back(fork);
  }
  // The railgun's five streaks on an even volley, and its flash.
  const VolleyTable rails = boronRailgunVolleys();
  const VolleySweep even = VolleySweep::of(0);
  const V3 railAt{110.0f, -90.0f, 0.0f};
  for (const VolleyShot& v : *Weapon::volleyOf(rails, 20)) {
    auto* streak = dynamic_cast<BulletFast*>(v.make());
    ASSERT_NE(streak, nullptr);
    streak->local_launch(nullptr, Weapon::shotStart(railAt, kUp, v.forward, v.across + float(even.alternation) * v.acrossStep),
                         kUp, v.speed);
    streak->launchFrame = -1;
    streak->bSkipVisibility = true;
    scene.addChild(streak);
    shots.push_back(streak);
  }
  scene.addChild(new FlashEffect(EffectRules::findSkin(u"flareMy:0"), Weapon::shotStart(railAt, kUp, 10.0f, 0.0f),
                                 0xFFFFFF80u, 1.0f, 12.0));
  camera->eye = ::V3(0, 0, -200.0f);
  camera->target = ::V3(0, 0, 0);
  TgaImage img;
  // Ten steps of a sixtieth of a second at a fifth of the pace: the photons
  // 167 along their courses, the forks 17 out, the streaks 100.
  for (int frame = 1; frame <= 10; ++frame) {
    for (BulletSwarm* p : photons) p->tick(double(frame) * kStep, kStep);
    for (Bullet* s : shots) s->tick(double(frame) * kStep, kStep / 5.0);
  }
  camera->tick(0, 0);
  kit.clear(0xFF101820u);
  camera->apply();
  scene.render();
  img = kit.backBuffer();
  EXPECT_NEAR(photons[0]->travelled, 166.67f, 0.01f);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "swarm_forks_rails", img));
}

}  // namespace

}  // namespace SwarmForksRailsGoldenTest
