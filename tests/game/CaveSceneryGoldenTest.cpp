// The reference picture of the cave's scenery: a polyp bend quad bent along
// its arc with a convulsion half way along it, at detail 0 (left, coarse
// columns) and detail 1 (right), a cave plant on a curved stem with its head
// and seeded leaves, and a crystal item's picture, drawn from sheets the
// test paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorCrystal.h"
#include "editor/SceneryBendQuad.h"
#include "fx/EffectHooks.h"
#include "game/WidgetFixture.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace CaveSceneryGoldenTest {

namespace {

constexpr uint32_t kClear = 0u;
int g_sceneryDetail = 0;
int sceneryDetail() { return g_sceneryDetail; }

// A tube along x with rings every 8 texels and a light upper edge.
uint32_t tubeTexel(int u, int v, int h, uint32_t body, uint32_t ring) {
  if (v < 2 || v >= h - 2) return kClear;
  if (v < 5) return 0xFFFFFFFFu;
  return (u / 8) % 2 ? ring : body;
}

class CaveSceneryGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    savedDetail = EffectHooks::detailSetting;
    EffectHooks::detailSetting = sceneryDetail;
    // The editor's icons and the bend quad's default picture, which the
    // items name but this picture never shows.
    sheet("editor_icons", 8, 8, std::vector<IntRect>(23, IntRect{0, 0, 8, 8}), [](uint32_t, uint32_t) { return kClear; });
    sheet("kolvenorstudios", 8, 8, {IntRect{0, 0, 8, 8}}, [](uint32_t, uint32_t) { return kClear; });
    sheet("vasePolyp", 64, 32, {IntRect{0, 0, 32, 64}},
          [](uint32_t x, uint32_t y) { return tubeTexel(int(x), int(y), 32, 0xFF9040B0u, 0xFF602880u); });
    sheet("crystal", 64, 16, {IntRect{0, 0, 16, 64}}, [](uint32_t x, uint32_t y) {
      const int half = 1 + 6 * (64 - int(x)) / 64, dy = int(y) - 8;
      if (dy < -half || dy >= half) return kClear;
      return dy < 0 ? 0xFFD0E8FFu : 0xFF7090D0u;
    });
    // The plant: 0 the stem, 1 the head, 2 and 3 two leaves, 4 the fruit.
    sheet("cavePlant", 128, 128,
          {IntRect{0, 0, 32, 128}, IntRect{0, 32, 80, 48}, IntRect{48, 32, 64, 112}, IntRect{48, 64, 96, 112},
           IntRect{0, 80, 96, 16}},
          [](uint32_t x, uint32_t y) {
            const int u = int(x), v = int(y);
            const auto inside = [&](int cx, int cy, int a, int b) {
              const int dx = u - cx, dy = v - cy;
              return dx * dx * b * b + dy * dy * a * a < a * a * b * b;
            };
            if (v < 32) return tubeTexel(u, v, 32, 0xFF406020u, 0xFF304818u);
            if (u < 48 && v < 80) return inside(24, 56, 22, 22) ? (v < 50 ? 0xFFF0C060u : 0xFFD08030u) : kClear;
            if (u >= 48 && v < 64) return inside(80, 48, 30, 13) ? 0xFF30A030u : kClear;
            if (u >= 48 && v < 96) return inside(80, 80, 30, 13) ? 0xFF80E060u : kClear;
            if (u < 16 && v >= 80 && v < 96) return inside(8, 88, 7, 7) ? 0xFFFF5050u : kClear;
            return kClear;
          });
  }
  void TearDown() override {
    EffectHooks::detailSetting = savedDetail;
    WidgetTestOn::TearDown();
  }

  EffectHooks::DetailFunction savedDetail = nullptr;
  QelBase scene;
};

TEST_F(CaveSceneryGolden, QuadsMidConvulsionAtTwoDetailsALeafyPlantAndACrystal) {
  for (int detail = 0; detail < 2; ++detail) {
    g_sceneryDetail = detail;
    auto* quad = new SceneryBendQuad();
    quad->setPicture(u"vasePolyp:0");
    quad->baseBendAngle = 0.4f;
    quad->position = V3(-190.0f + 130.0f * float(detail), 30.0f, 0.0f);
    quad->scale = V3(1.8f, 1.8f, 1.0f);
    quad->netPostReplicate();
    quad->addConvulsion(0.5f, 0.25);
    // Half way: the bump at the quad's middle.
    quad->tick(2.0, 2.0);
    ASSERT_EQ(quad->convulsionCount(), 1);
    scene.addChild(quad);
  }
  g_sceneryDetail = 1;
  auto* path = new EditorBezierPath();
  path->style = EditorBezierPath::STYLE_CURVED;
  path->position = V3(125.0f, -115.0f, 0.0f);
  for (V3 p : {V3(0.0f, 0.0f, 0.0f), V3(35.0f, 100.0f, 0.0f), V3(-10.0f, 205.0f, 0.0f)}) path->appendVertex(p);
  path->refresh();
  scene.addChild(path);
  path->bNoRender = true;
  auto* plant = new EditorCavePlant();
  plant->position = path->position;
  plant->pBezier.set(path);
  plant->randomSeed = 4101;
  plant->overallScaling = 0.7f;
  plant->netPostReplicate();
  plant->netPostReplicateLate();
  EXPECT_GE(plant->leafCount(), 1);
  scene.addChild(plant);
  EditorCrystal crystal;
  crystal.position = V3(-150.0f, -75.0f, 0.0f);
  crystal.rotation.z = 0.3f;
  crystal.scale = V3(2.0f, 2.0f, 1.0f);
  crystal.updateXform();
  auto* shown = new Renderable();
  shown->set(crystal.pSkin, &crystal.position, &crystal.rotation, &crystal.scale, nullptr, nullptr);
  scene.addChild(shown);

  renderFacingOrigin(scene, 200.0f, 0xFF181420u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "cave_scenery", kit.backBuffer()));
}

}  // namespace

}  // namespace CaveSceneryGoldenTest
