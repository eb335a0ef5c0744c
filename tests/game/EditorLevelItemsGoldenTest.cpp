// The reference picture of level items in an edited level: a collision circle
// without a follower (a red rim) and one with a follower (a half-transparent
// yellow rim), each over its editor icon, a rock thrower's arrow to its path,
// and a scenery layer's shade over the area its camera shows, with the
// layer's item drawn over it. Outside the editor the layer draws only its
// items.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "editor/A99Object.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorIceRocks.h"
#include "editor/EditorLevel.h"
#include "editor/ParallaxLayer.h"
#include "engine/EngineDrawingFixture.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/ServicesOverride.h"

namespace EditorLevelItemsGoldenTest {

namespace {

constexpr uint32_t kBackground = 0xFF8090A0u;

// The level that the game root edits.
struct Editing : ServicesOverride {
  SceneryLevel* currentLevel() override { return level; }
  EditorLevel* level = nullptr;
};

class EditorLevelItemsGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    // Icon 0 white, icon 19 (the circle's) green, side by side.
    sheet("editor_icons", 32, 16, iconRects(), [](uint32_t x, uint32_t) { return x < 16 ? 0xFFFFFFFFu : 0xFF40C040u; });
    // A white ring two texels thick.
    sheet("editor_circle", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t x, uint32_t y) {
      const float dx = float(x) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      return r < 14.0f || r > 16.0f ? 0u : 0xFFFFFFFFu;
    });
    // The thrower's icon: a pale blue square.
    sheet("iceRocks", 16, 16, {IntRect{0, 0, 16, 16}}, [](uint32_t, uint32_t) { return 0xFFA0D0FFu; });
    level = std::make_unique<EditorLevel>();
    editing.level = level.get();
    level->local_construct();
    ASSERT_TRUE(EditorObject::isEditorActive());
    bare = add<EditorCollisionCircle>(level->collisionList, V3(-100, 30, 0));
    bare->circleRadius = 40.0f;
    followed = add<EditorCollisionCircle>(level->collisionList, V3(90, -40, 0));
    followed->circleRadius = 28.0f;
    followed->follower.set(&followerStandIn);
    thrower = add<EditorIceRocks>(level->miscList, V3(-40, -60, 0));
    thrower->pSpawnBezier.set(add<EditorBezierPath>(level->bezierList, V3(40, 70, 0)));
    layer = level->getLayer(EditorLevel::LAYER_REAR);
    add<A99Object>(layer, V3(10, 15, 0));
    // The level camera at (40, 20) puts the half-speed layer's at (20, 10).
    level->setCamera(40.0f, 20.0f, -100.0f);
  }
  void TearDown() override {
    level.reset();
    editing.level = nullptr;
    WidgetTestOn::TearDown();
  }
  static std::vector<IntRect> iconRects() {
    std::vector<IntRect> rects(20, IntRect{0, 0, 16, 16});
    rects[19] = IntRect{16, 0, 16, 32};
    return rects;
  }
  template <class T>
  T* add(QelBase* list, V3 position) {
    auto* item = new T();
    item->position = position;
    item->updateXform();
    list->addChild(item);
    return item;
  }
  // The whole level seen from further back than the layer's camera.
  void draw() {
    camera->eye = V3(0, 0, -200);
    camera->target = V3(0, 0, 0);
    camera->tick(0, 0);
    kit.clear(kBackground);
    camera->apply();
    layer->renderContents();
    bare->render();
    followed->render();
    thrower->render();
  }

  Editing editing;
  QelBase followerStandIn;
  std::unique_ptr<EditorLevel> level;
  EditorCollisionCircle* bare = nullptr;
  EditorCollisionCircle* followed = nullptr;
  EditorIceRocks* thrower = nullptr;
  ParallaxLayer* layer = nullptr;
};

TEST_F(EditorLevelItemsGolden, CirclesWithAndWithoutAFollowerAThrowersArrowAndALayersShade) {
  draw();
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "editor_level_items", kit.backBuffer()));
}

TEST_F(EditorLevelItemsGolden, OutsideTheEditorALayerDrawsOnlyItsItems) {
  editing.level = nullptr;
  ASSERT_FALSE(EditorObject::isEditorActive());
  camera->eye = V3(0, 0, -200);
  camera->target = V3(0, 0, 0);
  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  layer->renderContents();
  // The item has no skin of its own and the editor is off: nothing at all.
  for (uint32_t pixel : kit.backBuffer().pixels) ASSERT_EQ(pixel & 0x00FFFFFFu, kBackground & 0x00FFFFFFu);
}

}  // namespace

}  // namespace EditorLevelItemsGoldenTest
