// Reference picture of the astronaut and the sphere ship: the astronaut's
// five looks in a row, each at another point of its swing so that the side
// pieces bend by different angles (the first mirrored), and the sphere
// ship's three skins with their three jets blowing out of the rear, all drawn
// from sheets the test paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/GameRandom.h"
#include "enemies/Astronaut5.h"
#include "enemies/Sphereship5.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace AstronautAndSphereshipGoldenTest {

namespace {

constexpr uint32_t kClear = 0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// An astronaut frame of 32 x 32 (u, v in texels): the body's helmet and
// torso by its stage's look (0 whole, 1 the visor cracked, 2 the suit torn),
// or a leg (left or right, whole or torn).
uint32_t astronautTexel(int skin, int u, int v) {
  const int dx = u - 16, dy = v - 9, d = dx * dx + dy * dy;
  if (skin <= 2) {
    if (d < 81) {
      if (d >= 56) return kWhite;
      if (skin >= 1 && (dx == dy || dx == -dy + 1)) return kWhite;
      return skin == 2 ? 0xFF202838u : 0xFF3070D0u;
    }
    if (u >= 9 && u <= 22 && v >= 18 && v <= 26) {
      if (skin == 2 && (u + v) % 5 == 0) return 0xFF401010u;
      return u == 9 || u == 22 || v == 26 ? 0xFF909090u : 0xFFE8E8E8u;
    }
    return kClear;
  }
  const bool bLeft = skin == 3 || skin == 5, bTorn = skin >= 5;
  const int x0 = bLeft ? 10 : 17;
  if (u < x0 || u > x0 + 4 || v < 24 || v > 31) return kClear;
  if (bTorn && v > 28) return kClear;
  return v >= 30 ? 0xFF606060u : bTorn ? 0xFFA06020u : 0xFFF0A030u;
}

class AstronautAndSphereshipGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    setGameRandomSeed(11);
    // Nine 32 x 32 frames: bodies 0-2, legs 3-6, an unused 7; 8 the arm, a
    // 32 x 8 hose with darker bands, whose left end is the shoulder.
    std::vector<IntRect> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(IntRect{32 * i, 0, 32, 32 * (i + 1)});
    frames.push_back(IntRect{256, 0, 8, 288});
    sheet("astronaut5", 512, 32, frames, [](uint32_t x, uint32_t y) {
      const int skin = int(x / 32), u = int(x % 32), v = int(y);
      if (skin == 8) {
        if (v >= 8 || v < 2 || v > 5) return kClear;
        return u >= 28 ? kWhite : (u / 4) % 2 == 0 ? 0xFF40D040u : 0xFF208020u;
      }
      if (skin >= 7) return kClear;
      return astronautTexel(skin, u, v);
    });
    // Three 64 x 64 spheres: whole, with one crack, with two and darker.
    std::vector<IntRect> ships;
    for (int i = 0; i < 3; ++i) ships.push_back(IntRect{64 * i, 0, 64, 64 * (i + 1)});
    sheet("sphereship5", 256, 64, ships, [](uint32_t x, uint32_t y) {
      if (x >= 192) return kClear;
      const int stage = int(x / 64), dx = int(x % 64) - 32, dy = int(y) - 32, d = dx * dx + dy * dy;
      if (d >= 28 * 28) return kClear;
      if (d >= 26 * 26) return kWhite;
      if (stage >= 1 && dx == dy / 2) return 0xFF101010u;
      if (stage >= 2 && dx == -dy) return 0xFF101010u;
      if (dy > -8 && dy < 2 && dx > -14 && dx < 14) return 0xFF80FFFFu;
      return stage == 2 ? 0xFF505868u : 0xFF8890A8u;
    });
    // The jets' particle: a soft white dot.
    sheet("particleExhaust", 8, 8, {IntRect{0, 0, 8, 8}}, [](uint32_t x, uint32_t y) {
      const int dx = int(x) - 4, dy = int(y) - 4, d = dx * dx + dy * dy;
      return d < 6 ? kWhite : d < 12 ? 0x80FFFFFFu : 0u;
    });
  }

  // An enemy of class T built and constructed, upright at the point at the
  // stage.
  template <class T>
  T& place(V3 at, int32_t stage) {
    auto* e = new T();
    e->local_construct();
    e->navigator->local_setOrientationMode(0);
    e->navigator->local_setPosition(at, 0.0f, nullptr);
    e->health = e->maxHealth - stage * (e->maxHealth / e->classprop_numDamageStages);
    e->calcDamageStage();
    e->updateDamageStageSkin();
    scene.addChild(e);
    return *e;
  }

  QelBase scene;
};

TEST_F(AstronautAndSphereshipGolden, FiveAstronautLooksBentAndThreeShipSkinsWithJets) {
  for (int32_t stage = 0; stage < Astronaut5::kStages; ++stage) {
    Astronaut5& a = place<Astronaut5>(V3(-128.0f + 64.0f * float(stage), 48.0f, 0.0f), stage);
    EXPECT_EQ(a.damageStage, stage);
    // From the widest swing (5 pi / 16) down to the narrowest (-pi / 4).
    const float phases[Astronaut5::kStages] = {0.0f, 0.15f, 0.25f, 0.35f, 0.5f};
    a.phase = phases[stage];
    a.tick(0.0, 0.0);
  }
  for (int32_t stage = 0; stage < Sphereship5::kStages; ++stage) {
    Sphereship5& s = place<Sphereship5>(V3(-100.0f + 100.0f * float(stage), -40.0f, 0.0f), stage);
    EXPECT_EQ(s.damageStage, stage);
    for (int i = 0; i < 30; ++i) s.tick(double(i) / 60.0, 1.0 / 60.0);
  }

  renderFacingOrigin(scene, 200.0f, 0xFF101820u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "astronaut_and_sphereship", kit.backBuffer()));
}

}  // namespace

}  // namespace AstronautAndSphereshipGoldenTest
