// Reference picture of the bolts and beams as a client draws them: a bolt
// and a two-layer bolt, an electric arc, a force field and a tapered beam in
// their hold, the three continuous weapon beams, a laser shot half faded
// and an uzi tracer, from sheets the test paints.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bullets/BulletBolt.h"
#include "bullets/BulletBoltDouble.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletForceField.h"
#include "bullets/BulletTaper.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "bullets/CrazyBeam.h"
#include "bullets/LaserBeam.h"
#include "bullets/LightningBeam.h"
#include "bullets/PlasmaBeam.h"
#include "bullets/UziBulletVisual.h"

namespace BeamsAndBoltsGoldenTest {

constexpr double kStep = 1.0 / 60;
constexpr float kPi = std::numbers::pi_v<float>;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class BeamsAndBoltsGoldenTest : public widgettest::WidgetTest {
 protected:
  // A sheet of n skins of w x h one above the other, each a band across its
  // height that is brightest in its middle row, in the colour of its skin.
  void bandSheet(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& colours) {
    std::vector<IntRect> rects;
    for (size_t i = 0; i < colours.size(); ++i)
      rects.push_back(IntRect{0, int32_t(h * i), int32_t(h * (i + 1)), int32_t(w)});
    sheet(name, w, h * uint32_t(colours.size()), rects, [&](uint32_t, uint32_t y) {
      const float d = std::fabs((float(y % h) + 0.5f) / float(h) - 0.5f) * 2.0f;
      const auto alpha = uint32_t(255.0f * (1.0f - d * d));
      return (alpha << 24) | colours[y / h];
    });
  }
  // Round blobs: opaque in the middle, clear at the edge.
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

TEST_F(BeamsAndBoltsGoldenTest, BoltsBeamsInTheirHoldAndTheWeaponBeams) {
  blobSheet("debugGroup", 16, {0xFFFFFFu});
  blobSheet("bulletBolt4", 16, {0xFFFF40u});
  blobSheet("bulletBolt1Back", 16, {0xFF3030u, 0xFF8030u});
  blobSheet("bulletBolt1Front", 8, {0xFFFFFFu, 0xFFFFC0u});
  blobSheet("flareSmall", 16, {0xFFFFFFu, 0xC0E0FFu, 0xFFE0C0u, 0xFFFFFFu});
  bandSheet("electroBeam1", 64, 16, {0x4060FFu, 0x80C0FFu, 0x40FFC0u, 0x4060FFu});
  bandSheet("taperBeamBlue", 32, 16, {0x3080FFu});
  bandSheet("crazyBeam", 32, 8, {0xFF40FFu});
  bandSheet("lightning", 32, 8, {0x60FFFFu});
  bandSheet("plasmaSmooth", 32, 8, {0x40FF40u});
  bandSheet("plasmaNoise", 32, 8, {0xA0FF20u});
  bandSheet("bulletUzi", 16, 4, {0xFFE060u});
  // The laser's bands one above the other: level 0 red, level 1 orange.
  sheet("laser", 32, 16, {IntRect{0, 0, 8, 32}, IntRect{0, 8, 16, 32}}, [](uint32_t, uint32_t y) {
    const float d = std::fabs((float(y % 8) + 0.5f) / 8.0f - 0.5f) * 2.0f;
    return (uint32_t(255.0f * (1.0f - d)) << 24) | (y < 8 ? 0xFF2020u : 0xFF9020u);
  });

  QelBase scene;
  auto* bolt = new BulletBolt4();
  bolt->local_launch(V3{-150, 75, 0}, 0, 0, 1.5f, 0xFFFFFFFF);
  auto* twoLayers = new BulletBoltDouble1();
  twoLayers->local_launchDouble(V3{-110, 75, 0}, kPi / 4, 0, 1.5f, 0xFFFFFFFF, 0xFFFFFFFF);
  auto* arc = new BulletElectricityArc1();
  arc->local_launch(nullptr, V3{-190, 100, 0}, 0, 0.5, 0.25);
  auto* field = new BulletForceField1();
  field->local_launch(nullptr, V3{120, 55, 0}, 36, 0.5, 0.25);
  auto* taper = new BulletTaper1();
  taper->local_launch(nullptr, V3{190, -100, 0}, kPi, 0.12f, 0.5, 0.25);
  std::vector<Bullet*> shots{bolt, twoLayers, arc, field, taper};
  for (Bullet* b : shots) {
    b->bSkipVisibility = true;
    b->netPostReplicate();
    scene.addChild(b);
  }
  for (BeamBullet* beam : std::vector<BeamBullet*>{arc, field, taper}) beam->progress = 0.5f;

  auto* crazy = new CrazyBeam();
  crazy->position = V3{-190, 35, 0};
  auto* lightning = new LightningBeam();
  lightning->position = V3{-190, 5, 0};
  auto* plasma = new PlasmaBeam();
  plasma->position = V3{-190, -25, 0};
  std::vector<BeamVisual*> beams{crazy, lightning, plasma};
  for (BeamVisual* b : beams) scene.addChild(b);
  auto* laser = new LaserBeam(V3{-10, -45, 0}, 1, 0, 170);
  scene.addChild(laser);
  auto* tracer = new UziBulletVisual(V3{-10, -75, 0}, V3{160, -75, 0});
  scene.addChild(tracer);

  camera->eye = ::V3(0, 0, -240.0f);
  camera->target = ::V3(0, 0, 0);
  TgaImage img;
  // Six frames: the beams laid out each frame, the laser fading.
  for (int frame = 1; frame <= 6; ++frame) {
    const double time = double(frame) * kStep;
    for (Bullet* b : shots) b->tick(time, 0.0);
    // The lightning's width is the arch of its arc.
    crazy->setBeam(150, 6, false);
    lightning->setBeam(150, 0.5f, true);
    plasma->setBeam(150, 6, false);
    for (BeamVisual* b : beams) b->tick(time, kStep);
    laser->tick(time, kStep);
    tracer->tick(time, kStep / 4);
    camera->tick(0, 0);
    kit.clear(0xFF101820u);
    camera->apply();
    scene.render();
    img = kit.backBuffer();
  }
  // Five ticks old at the last: 255 x (1 - (5 / 12)^2).
  EXPECT_EQ(laser->color >> 24, 210u);
  EXPECT_FALSE(tracer->bDead);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "beams_and_bolts", img));
}

}  // namespace BeamsAndBoltsGoldenTest
