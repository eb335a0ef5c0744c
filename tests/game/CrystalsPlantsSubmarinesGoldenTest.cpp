// Reference picture of the crystals, the cave plant's pod and the submarine:
// a crystal in each of its seven stages (each a little shorter, drawn from
// its root), a pod at three sizes with its fruits dangling behind it, and
// the submarine's whole and damaged skins, the damaged one mirrored, all
// drawn from sheets the test paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/GameRandom.h"
#include "enemies/CavePlant.h"
#include "enemies/CrystalSmall.h"
#include "enemies/Submarine.h"
#include "game/WidgetFixture.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/ChildIterator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace CrystalsPlantsSubmarinesGoldenTest {

namespace {

constexpr uint32_t kClear = 0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kCrystalW = 96, kCrystalH = 24;

// A crystal frame: glass from the root (x 0) tapering toward the tip, each
// stage 10 texels shorter with a broken end; white rim, light upper facet.
uint32_t crystalTexel(int stage, int u, int v) {
  const int end = kCrystalW - 2 - 10 * stage;
  const int half = 2 + (kCrystalH / 2 - 3) * (kCrystalW - u) / kCrystalW;
  const int dy = v - kCrystalH / 2;
  if (u < 1 || u > end - (stage > 0 ? (v % 3) : 0) || dy < -half || dy >= half) return kClear;
  if (dy == -half || dy == half - 1 || u == 1) return kWhite;
  return dy < 0 ? 0xFFD0E8FFu : 0xFF90B0E0u;
}

class CrystalsPlantsSubmarinesGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    setGameRandomSeed(23);
    std::vector<IntRect> crystals;
    for (int i = 0; i < 7; ++i) crystals.push_back(IntRect{0, kCrystalH * i, kCrystalH * (i + 1), kCrystalW});
    Texture* sheetCrystal = sheet("crystal", 128, 256, crystals, [](uint32_t x, uint32_t y) {
      const int stage = int(y) / kCrystalH;
      return stage < 7 && int(x) < kCrystalW ? crystalTexel(stage, int(x), int(y) % kCrystalH) : kClear;
    });
    // The root at the object's place, as the game's sheet has it.
    for (Skin* s : sheetCrystal->skins) s->origin.x = -0.5f * float(kCrystalW);
    // The plant's sheet: skins 0-3 unused, 4 the pod, 5 a fruit.
    std::vector<IntRect> plant;
    for (int i = 0; i < 4; ++i) plant.push_back(IntRect{0, 0, 8, 8});
    plant.push_back(IntRect{0, 0, 32, 32});
    plant.push_back(IntRect{32, 0, 12, 44});
    sheet("cavePlant", 64, 32, plant, [](uint32_t x, uint32_t y) {
      if (x < 32) {
        const int dx = int(x) - 16, dy = int(y) - 16, d = dx * dx + dy * dy;
        if (d >= 15 * 15) return kClear;
        return d >= 13 * 13 ? kWhite : (dx + dy) % 7 == 0 ? 0xFF60A030u : 0xFF3C8020u;
      }
      if (x >= 44 || y >= 12) return kClear;
      const int dx = int(x) - 38, dy = int(y) - 6, d = dx * dx + dy * dy;
      return d < 25 ? kWhite : kClear;
    });
    // The submarine: a long hull with a tower, the damaged one darker and holed.
    sheet("submarine", 128, 32, {IntRect{0, 0, 32, 64}, IntRect{64, 0, 32, 128}}, [](uint32_t x, uint32_t y) {
      const bool bDamaged = x >= 64;
      const int u = int(x % 64), v = int(y);
      const int dx = u - 32, dy = v - 20;
      const bool bHull = dx * dx * 9 + dy * dy * 64 < 28 * 28 * 9;
      const bool bTower = u >= 26 && u <= 36 && v >= (bDamaged ? 9 : 6) && v < 14;
      if (bDamaged && bHull && ((u - 20) * (u - 20) + (v - 20) * (v - 20) < 6 || (u - 44) * (u - 44) + (v - 22) * (v - 22) < 5))
        return 0xFF101010u;
      if (bHull || bTower) return bDamaged ? 0xFF605838u : 0xFFA09050u;
      if (u < 4 && v >= 16 && v <= 24) return 0xFF808890u;
      // The nose: the face that shows which way it points.
      return kClear;
    });
  }

  QelBase scene;
};

TEST_F(CrystalsPlantsSubmarinesGolden, SevenCrystalStagesThreePodSizesWithFruitsAndBothSubmarineSkinsOneMirrored) {
  const UColor tints[7] = {0xFFFFFFFFu, 0xFFFFC0C0u, 0xFFC0FFC0u, 0xFFC0C0FFu, 0xFFFFFFC0u, 0xFFC0FFFFu, 0xFFFFC0FFu};
  for (int32_t stage = 0; stage < 7; ++stage) {
    auto* c = new CrystalSmall();
    const V3 base(-150.0f, 80.0f - 24.0f * float(stage), 0.0f);
    c->local_construct(base, 0.0f, 1.0f, tints[stage], 0.0, 0.0, 100.0, 1.0);
    c->health = c->maxHealth - stage * (c->maxHealth / c->classprop_numDamageStages);
    c->calcDamageStage();
    c->updateDamageStageSkin();
    EXPECT_EQ(c->damageStage, stage);
    c->tick(0.0, 1.0 / 60.0);
    EXPECT_EQ(c->position, base) << "out at once: no slide time";
    scene.addChild(c);
  }
  const float sizes[3] = {0.5f, 1.0f, 1.5f};
  const UColor fruit[3] = {0xFFFF8040u, 0xFFFFE040u, 0xFFFF40A0u};
  for (int i = 0; i < 3; ++i) {
    // Drawn as a client shows it, without a level item (white, unturned).
    auto* p = new CavePlant();
    p->fruitCount = 3 + 2 * i;
    p->netPostReplicate();
    ASSERT_EQ(p->fruits.getChildCount(), p->fruitCount);
    for (ChildIterator it(&p->fruits); !it.bAtEnd; it.step()) it.get<Renderable>()->color = fruit[i];
    p->growth.set(sizes[i]);
    p->position = V3(40.0f + 60.0f * float(i), 50.0f, 0.0f);
    p->updateXform();
    p->tick(1.5, 0.0);
    EXPECT_EQ(p->scale.x, sizes[i]);
    scene.addChild(p);
  }
  for (int i = 0; i < 2; ++i) {
    auto* s = new Submarine();
    s->maxHealth = Submarine::kHealth;
    s->health = i == 0 ? Submarine::kHealth : Submarine::kHealth / 2;
    s->calcDamageStage();
    s->updateDamageStageSkin();
    EXPECT_EQ(s->damageStage, i);
    s->position = V3(40.0f + 110.0f * float(i), -50.0f, 0.0f);
    // The second as its level item mirrors it.
    s->scale = V3(i == 0 ? 1.0f : -1.0f, 1.0f, 1.0f);
    s->updateXform();
    scene.addChild(s);
  }

  renderFacingOrigin(scene, 200.0f, 0xFF102028u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "crystals_plants_submarines", kit.backBuffer()));
}

}  // namespace

}  // namespace CrystalsPlantsSubmarinesGoldenTest
