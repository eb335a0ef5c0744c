// The reference picture of the terrain decorations: on the left at detail 0,
// on the right at detail 1, a floor strip with a stretch of seaweed that
// rises and falls at its ends (swaying at detail 1 only), two rock-trim
// stretches continuing one texture, trims hanging from a ceiling strip, and
// a fan (drawn from detail 1 only), from sheets the test paints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/EditorTerrain.h"
#include "editor/MeshSkinAnimated.h"
#include "editor/SceneryRotator.h"
#include "editor/SceneryTerrainDeco.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "fx/EffectHooks.h"
#include "game/WidgetFixture.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace TerrainDecorationsGoldenTest {

namespace {

constexpr uint32_t kClear = 0u;
int g_decorationDetail = 1;
int decorationDetail() { return g_decorationDetail; }

// Children drawn at a detail of their own.
class DetailGroup : public QelBase {
 public:
  explicit DetailGroup(int detail) : detail(detail) {}
  void render() override {
    g_decorationDetail = detail;
    QelBase::render();
  }
  int detail;
};

class TerrainDecorationsGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    savedDetail = EffectHooks::detailSetting;
    EffectHooks::detailSetting = decorationDetail;
    sheet("editor_icons", 8, 8, std::vector<IntRect>(23, IntRect{0, 0, 8, 8}), [](uint32_t, uint32_t) { return kClear; });
    sheet("kolvenorstudios", 8, 8, {IntRect{0, 0, 8, 8}}, [](uint32_t, uint32_t) { return kClear; });
    // Fronds: three thin stalks across the frame's width, darker at the root.
    sheet("seaweed", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t x, uint32_t y) {
      return x % 11 < 3 ? 0xFF000000u | (0x30u + 4 * y) << 8 | 0x200000u : kClear;
    });
    sheet("underwaterRockTrims", 32, 16, {IntRect{0, 0, 16, 32}}, [](uint32_t x, uint32_t y) {
      return y < 2 ? kClear : ((x / 8 + y / 4) % 2 ? 0xFF707880u : 0xFF505860u);
    });
    sheet("caveTrims", 32, 16, {IntRect{0, 0, 16, 32}}, [](uint32_t x, uint32_t y) {
      return int(y) > 12 - int(x % 8) ? kClear : 0xFF806040u;
    });
    sheet("fan", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t x, uint32_t y) {
      const int dx = int(x) - 16, dy = int(y) - 16;
      if (dx * dx + dy * dy > 225) return kClear;
      return (std::abs(dx) < 3 || std::abs(dy) < 3) ? 0xFFE0E0E0u : 0xFF304050u;
    });
  }
  void TearDown() override {
    EffectHooks::detailSetting = savedDetail;
    WidgetTestOn::TearDown();
  }

  // A strip of 40 points 4 apart centred at x, heights rolling by the phase.
  static void shape(EditorTerrain& t, float x, float y, float phase) {
    t.resizeTerrain(40, 4);
    for (int32_t i = 0; i < 40; ++i) {
      const float h = 6.0f * std::sin(0.3f * float(i) + phase);
      t.setHeights(i, h, h - 20.0f);
    }
    t.setPosition(x, y, 0);
  }

  template <class T>
  T* decoration(QelBase& group, EditorTerrain& t, const char16_t* skin, int32_t start, int32_t columns,
                int32_t flags) {
    auto* d = new T();
    d->pTerrain.set(&t);
    d->setSkinRef(skin);
    d->skinSegmentsX = columns;
    d->skinSegmentsY = 4;
    d->skinFlags = flags;
    d->anchorPosition = t.position + V3(-t.totalWidth / 2 + 4.0f * (float(start) + 0.25f), 0.0f, 0.0f);
    d->netPostReplicate();
    d->netPostReplicateLate();
    group.addChild(d);
    return d;
  }

  EffectHooks::DetailFunction savedDetail = nullptr;
  EditorTerrain floors[2], ceilings[2];
  QelBase scene;
};

TEST_F(TerrainDecorationsGolden, SeaweedTrimsHangingTrimsAndAFanAtDetailZeroAndOne) {
  using Flags = MeshSkinAnimated;
  for (int detail = 0; detail < 2; ++detail) {
    g_decorationDetail = detail;
    auto* group = new DetailGroup(detail);
    scene.addChild(group);
    const float x = detail == 0 ? -85.0f : 85.0f;
    shape(floors[detail], x, -80.0f, 0.0f);
    shape(ceilings[detail], x, 90.0f, 1.0f);
    auto* weed = decoration<SceneryTerrainDecoAnimated>(*group, floors[detail], u"seaweed:0", 2, 20,
                                                         Flags::SKIN_TAPER_START | Flags::SKIN_TAPER_END);
    weed->skinTexScale = {0.5f, 1.5f};
    weed->refresh();
    decoration<SceneryTerrainDeco>(*group, floors[detail], u"underwaterRockTrims:0", 20, 10, Flags::SKIN_TERRAIN_U);
    decoration<SceneryTerrainDeco>(*group, floors[detail], u"underwaterRockTrims:0", 29, 10, Flags::SKIN_TERRAIN_U);
    decoration<SceneryTerrainDeco>(*group, ceilings[detail], u"caveTrims:0", 4, 32,
                                   Flags::SKIN_NEGATE | Flags::SKIN_LOWER_EDGE | Flags::SKIN_TERRAIN_U);
    auto* fan = new SceneryRotator();
    fan->setPicture(u"fan:0");
    fan->rotationRate = 1.0f;
    fan->position = V3(x, 10.0f, 0.0f);
    fan->scale = V3(1.5f, 1.5f, 1.0f);
    fan->netPostReplicate();
    group->addChild(fan);
    // Half a second in: the fan a half radian round, the seaweed swayed.
    weed->tick(0.5, 0.5);
    fan->tick(0.5, 0.5);
    EXPECT_NEAR(fan->rotation.z, 0.5f, 1e-6f);
  }
  renderFacingOrigin(scene, 200.0f, 0xFF102838u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "terrain_decorations", kit.backBuffer()));
}

}  // namespace

}  // namespace TerrainDecorationsGoldenTest
