// Reference picture of the saucers and the chaingun turret: the three kinds
// whole and with their domes broken, a smoking wreck, a warning beam down
// from a beam saucer, and a turret at half health in its muzzle flash, all
// drawn from sheets the test paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/UfoSaucerBeam.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "enemies/UfoSaucerWreck.h"
#include "enemies/UfoSaucerZapper.h"
#include "fx/ArcEffect.h"
#include "fx/ParticleGroup.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace SaucersGoldenTest {

namespace {

// The pilots: beam, zapper, egg layer, each whole then broken; the egg.
const uint32_t kPilotColours[7] = {0xFF40C0FFu, 0xFF40C0FFu, 0xFF60E060u, 0xFF60E060u,
                                   0xFFE0A040u, 0xFFE0A040u, 0xFFF0F0E0u};

class SaucersGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    setGameRandomSeed(7);
    // Two body frames: a grey disc under the dome's line, its lights in one
    // colour or the other.
    sheet("ufoSaucer", 128, 16, {IntRect{0, 0, 16, 48}, IntRect{48, 0, 16, 96}}, [](uint32_t x, uint32_t y) {
      const float dx = (float(x % 48) + 0.5f - 24.0f) / 24.0f, dy = (float(y) + 0.5f - 11.0f) / 5.0f;
      if (x >= 96 || dx * dx + dy * dy >= 1.0f) return 0u;
      if (y == 11 && (x % 8) < 3) return x / 48 == 0 ? 0xFFFF4040u : 0xFFFFFF40u;
      return 0xFF909098u;
    });
    // Pilots under a dome (a rim); the broken domes crossed by a crack.
    std::vector<IntRect> pilots;
    for (int i = 0; i < 7; ++i) pilots.push_back(IntRect{16 * i, 0, 16, 16 * (i + 1)});
    sheet("ufoPilot", 128, 16, pilots, [](uint32_t x, uint32_t y) {
      if (x >= 112) return 0u;
      const uint32_t i = x / 16;
      const int dx = int(x % 16) - 8, dy = int(y) - 8, d = dx * dx + dy * dy;
      if (d >= 64) return 0u;
      if (i % 2 == 1 && i < 6 && (dx == dy || dx == -dy)) return 0xFFFFFFFFu;
      if (dy > 2) return 0u;
      return d >= 42 ? 0xFFC0E0FFu : d < 20 ? kPilotColours[i] : 0x00000000u;
    });
    // The turret: base, damage overlay, flash.
    sheet("chaingunBase", 128, 32, {IntRect{0, 0, 32, 32}, IntRect{32, 0, 32, 64}, IntRect{64, 0, 32, 96}},
          [](uint32_t x, uint32_t y) {
            const uint32_t u = x % 32;
            if (x < 32) return u < 2 || u > 29 || y < 2 || y > 29 ? 0xFFFFFFFFu : 0xFF506070u;
            if (x < 64) return (u + y) % 6 < 2 ? 0xFFC03020u : 0u;
            if (x >= 96) return 0u;
            const int dx = int(u) - 16, dy = int(y) - 16;
            return dx * dx + dy * dy < 144 ? 0xFFFFE060u : 0u;
          });
    sheet("chaingunAnim", 128, 8, {IntRect{0, 0, 8, 48}, IntRect{48, 0, 8, 96}},
          [](uint32_t x, uint32_t y) { return x >= 96 || (x % 48) < 4 ? 0u : ((x / 4 + y) % 4 == 0 ? 0xFF202020u : 0xFF707070u); });
    sheet("smoke", 8, 8, {IntRect{0, 0, 8, 8}}, [](uint32_t x, uint32_t y) {
      const int dx = int(x) - 4, dy = int(y) - 4;
      return dx * dx + dy * dy < 14 ? 0xFFFFFFFFu : 0u;
    });
    sheet("warningBeam", 32, 8, {IntRect{0, 0, 8, 32}},
          [](uint32_t x, uint32_t) { return (x / 8) % 2 == 0 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
  }

  // A saucer of the kind at the point, whole or with its dome broken.
  template <class T>
  T& saucer(V3 at, bool bBroken) {
    auto* s = new T();
    s->local_construct();
    s->navigator->local_setOrientationMode(0);
    s->navigator->local_setPosition(at, 0.0f, nullptr);
    if (bBroken) s->health = s->maxHealth / 2;
    s->calcDamageStage();
    s->updateDamageStageSkin();
    s->tick(0.0, 0.0);
    scene.addChild(s);
    return *s;
  }

  QelBase scene;
};

TEST_F(SaucersGolden, KindsWholeAndBrokenASmokingWreckAWarningBeamAndAFlashingTurret) {
  auto& beam = saucer<UfoSaucerBeam>(V3(-120, 60, 0), false);
  ArcEffect* warning = UfoSaucerBeam::makeWarning(&beam, beam.position, 1.0f);
  ASSERT_NE(warning, nullptr);
  scene.addChildFirst(warning);
  saucer<UfoSaucerZapper>(V3(-60, 60, 0), false);
  saucer<UfoSaucerEggLayer>(V3(0, 60, 0), false);
  EXPECT_EQ(saucer<UfoSaucerBeam>(V3(-120, 10, 0), true).damageStage, 1);
  EXPECT_EQ(saucer<UfoSaucerZapper>(V3(-60, 10, 0), true).damageStage, 1);
  EXPECT_EQ(saucer<UfoSaucerEggLayer>(V3(0, 10, 0), true).damageStage, 1);

  // A wreck tumbling down to the right, its last puffs above it.
  auto* wreck = new UfoSaucerWreck();
  wreck->local_construct(V3(80, 40, 0), 0.6f, V3(0, -60, 0));
  wreck->tick(0.0, 0.05);
  for (int i = 1; i <= 3; ++i) {
    ParticleGroup* puff = UfoSaucerWreck::makeSmokePuff(wreck->position + V3(-4.0f * float(i), 9.0f * float(i), 0));
    puff->tick(0.0, 0.1 * i);
    scene.addChildFirst(puff);
  }
  scene.addChild(wreck);

  auto* turret = new ChaingunTurret();
  turret->local_construct(0.0, 1.0, 0.25, 1, 0.4f);
  turret->navigator->local_setPosition(V3(90, -50, 0), 0.0f, nullptr);
  turret->health = turret->maxHealth / 2;
  for (InterpolatedValue* v : {&turret->flashFade, &turret->recoil}) {
    v->set(1.0f);
    v->setTarget(0.0f, 0.0f);
  }
  turret->tick(0.0, 0.03);
  EXPECT_GT(turret->flashFade.value, 0.0f);
  scene.addChild(turret);

  renderFacingOrigin(scene, 180.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "saucers_and_turret", kit.backBuffer()));
}

}  // namespace

}  // namespace SaucersGoldenTest
