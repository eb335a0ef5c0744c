// Reference picture of the instant guns' shots and the shotgun's burst, on
// sheets the test paints: the laser cannon's level-20 shot from its five
// strongest outlets, two of them cut short where they hit; the riddler's
// nine tracers at level 20 inside the fan of pi / 16; the corn shotgun's
// burst of fire-coloured smoke and sparks at its muzzle.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/LaserBeam.h"
#include "bullets/UziBulletVisual.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "support/GoldenImage.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRiddler.h"

namespace LaserRiddlerCornGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kUp = kPi / 2;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class LaserRiddlerCornGoldenTest : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  // Round blobs of the colours side by side: opaque in the middle, clear at
  // the edge.
  void blobSheet(const std::string& name, uint32_t side, const std::vector<uint32_t>& colours) {
    std::vector<IntRect> rects;
    for (size_t i = 0; i < colours.size(); ++i)
      rects.push_back(IntRect{int32_t(side * i), 0, int32_t(side), int32_t(side * (i + 1))});
    sheet(name, side * uint32_t(colours.size()), side, rects, [&](uint32_t x, uint32_t y) {
      const float dx = (float(x % side) + 0.5f) / float(side) - 0.5f, dy = (float(y) + 0.5f) / float(side) - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
      return r >= 1.0f ? 0u : (uint32_t(255.0f * (1.0f - r)) << 24) | colours[x / side];
    });
  }
};

TEST_F(LaserRiddlerCornGoldenTest, ALevelTwentyLaserShotNineTracersAndACornBurst) {
  gameRandomSeed = 20261229u;
  blobSheet("flareSmall", 16, {0xFFFFFFu, 0xC0E0FFu, 0xFFE0C0u, 0xFFFFFFu});
  blobSheet("sparkB", 8, {0xFFFFA0u});
  blobSheet("smoke", 16, {0xFFFFFFu});
  blobSheet("explosion", 16, {0xFFFFFFu});
  // The tracer: a thin band, gold in its middle.
  sheet("bulletUzi", 16, 8, {IntRect{0, 0, 4, 16}, IntRect{0, 4, 8, 16}}, [](uint32_t, uint32_t y) {
    const uint32_t row = y % 4;
    return row == 0 || row == 3 ? 0u : 0xFFFFE060u;
  });
  // Laid from the middle of its right edge, as the program's sheet is, so
  // that the tracer, placed at its end point, reaches back to the muzzle.
  EffectRules::findSkin(u"bulletUzi:0")->setAlignment(6);
  // The laser's four bands one above the other, red to white; the shot of
  // the strongest outlets shows the last.
  sheet("laser", 32, 32,
        {IntRect{0, 0, 8, 32}, IntRect{0, 8, 16, 32}, IntRect{0, 16, 24, 32}, IntRect{0, 24, 32, 32}},
        [](uint32_t, uint32_t y) {
          const float d = std::fabs((float(y % 8) + 0.5f) / 8.0f - 0.5f) * 2.0f;
          constexpr uint32_t kBands[4] = {0xFF2020u, 0xFF9020u, 0xFFE040u, 0xE0F0FFu};
          return (uint32_t(255.0f * (1.0f - d)) << 24) | kBands[y / 8];
        });
  QelBase scene;
  // The level-20 cannon's outlets at the ship on the left, heading up: the
  // outer pair and the inner pair turned out by pi / 64 and pi / 128, the
  // nose straight; the inner right laser and the nose hit at 60 and 110.
  const V3 cannonAt{-110.0f, -80.0f, 0.0f};
  const struct {
    float x, y, offset, length;
  } lasers[] = {{-10, -20, -kPi / 64, 170}, {-10, 20, kPi / 64, 170}, {5, -10, -kPi / 128, 60},
                {5, 10, kPi / 128, 170},     {12, 0, 0, 110}};
  std::vector<LaserBeam*> beams;
  for (const auto& l : lasers) {
    // The mount in the ship's frame (x ahead, y to the left), turned by the heading.
    const V3 mount = Weapon::shotStart(cannonAt, kUp, l.x, l.y);
    beams.push_back(new LaserBeam(mount, 3, kUp + l.offset, l.length));
    scene.addChild(beams.back());
  }
  // The level-20 riddler's nine rays from the ship in the middle, spread
  // through the fan of pi / 16 by squared fractions of its half.
  const V3 riddlerAt{0.0f, -80.0f, 0.0f};
  const float spread = WeaponRiddler::spreadOf(20);
  std::vector<UziBulletVisual*> tracers;
  for (int i = 0; i < 9; ++i) {
    const float f = float(i - 4) / 4.0f;
    const float a = kUp + (f < 0 ? -1.0f : 1.0f) * (spread / 2) * f * f;
    tracers.push_back(new UziBulletVisual(riddlerAt, riddlerAt + V3(std::cos(a), std::sin(a), 0.0f) * 1280.0f));
    scene.addChild(tracers.back());
  }
  // The shotgun's burst at the muzzle of the ship on the right, as its
  // fire call makes it.
  const V3 cornAt{110.0f, -80.0f, 0.0f};
  scene.addChild(new SmokeBurst(6, cornAt, 0.0f, 50.0f, kUp, kPi / 4, 0.25f, 0.5f, 0u, 0xFFE78A00u, 0xFFF0D5B4u,
                                nullptr, nullptr, nullptr, 2.0, 3.0));
  scene.addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 7, cornAt, kUp, kPi / 4,
                                   10.0f, 100.0f, 0.5f, 1.0f, 8.0));
  camera->eye = ::V3(0, 0, -200.0f);
  camera->target = ::V3(0, 0, 0);
  TgaImage img;
  // Six frames of a sixtieth of a second: the lasers at half the pace, the
  // tracers at a tenth (a ray of 1280 shrinks off the screen from its
  // muzzle end within a few frames), the burst at full pace.
  for (int frame = 1; frame <= 6; ++frame) {
    const double time = double(frame) * kStep;
    for (LaserBeam* b : beams) b->tick(time, kStep / 2);
    for (UziBulletVisual* t : tracers) t->tick(time / 10.0, kStep / 10.0);
    for (BasicLink* c = scene.pFirstChild; c; c = c->pNext) {
      auto* o = static_cast<QelBase*>(c);
      if (dynamic_cast<SmokeBurst*>(o) || dynamic_cast<ParticleGroup*>(o)) o->tick(time, kStep);
    }
  }
  camera->tick(0, 0);
  kit.clear(0xFF101820u);
  camera->apply();
  scene.render();
  img = kit.backBuffer();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "laser_riddler_corn", img));
}

}  // namespace

}  // namespace LaserRiddlerCornGoldenTest
