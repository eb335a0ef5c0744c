// The reference picture of the level items' drawing in play under debug bit
// 0x100: three camera rail nodes (the views at their zooms, the wave-start
// circles, the arrows and the bands between them) and a path (its vertices,
// their handles and the sampled curve). Nothing shows without the bit.

#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <memory>
#include <string>
#include <vector>

#include "editor/BezierVertex.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"

namespace LevelItemsDebugDrawTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// A sheet of one skin of size x size texels.
struct SymbolSpec {
  const char16_t* name;
  uint32_t size;
  bool bRing;
};

class LevelItemsDebugDraw : public gfxtest::DrawingTest<Qel, Context, 320, 192> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qel->pCurrentContext = screen.get();
    // White squares for the symbols and icons, a white ring for the circle.
    const SymbolSpec specs[] = {{u"editor_icons:0", 16, false}, {u"editor_icons:3", 16, false},
                                {u"editor_icons:5", 16, false}, {u"editor_symbols:5", 8, false},
                                {u"editor_circle:0", 32, true}, {u"editor_x:0", 8, false}};
    for (const SymbolSpec& spec : specs) {
      std::vector<uint32_t> texels(size_t(spec.size) * spec.size, 0xFFFFFFFFu);
      if (spec.bRing)
        for (uint32_t y = 0; y < spec.size; ++y)
          for (uint32_t x = 0; x < spec.size; ++x) {
            const float dx = float(x) + 0.5f - float(spec.size) / 2, dy = float(y) + 0.5f - float(spec.size) / 2;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < float(spec.size) / 2 - 2.0f || r > float(spec.size) / 2) texels[y * spec.size + x] = 0;
          }
      sheets.push_back(texture(spec.size, spec.size, texels));
      Texture* sheet = sheets.back().get();
      for (Skin* s : sheet->skins) s->release();
      sheet->skins.clear();
      auto* skin = new Quad();
      skin->pTexture = sheet;
      skin->setTextureRect(IntRect{0, 0, int32_t(spec.size), int32_t(spec.size)});
      sheet->skins.push_back(skin);
      engine->pResourceManager->addResource(skin, spec.name);
    }
    level = std::make_unique<EditorLevel>();
    const struct {
      float x, y;
      int32_t type;
      float zoom;
    } nodes[] = {{-110, -50, 0, 0.2f}, {0, 40, 2, 0.15f}, {110, -30, 2, 0.25f}};
    for (const auto& n : nodes) {
      auto* node = level->addCameraRailNode(new EditorCameraRailNode());
      node->position = V3(n.x, n.y, 0.0f);
      node->nodeType = n.type;
      node->cameraZoomFactor = n.zoom;
      node->updateXform();
    }
    level->netPostReplicate();
    path = new EditorBezierPath();
    level->bezierList->addChild(path);
    for (V3 p : {V3(-140, 70, 0), V3(-40, 85, 0), V3(60, 20, 0), V3(140, 75, 0)}) path->appendVertex(p);
    path->getVertex(2)->tangent = V3(40, -30, 0);
    path->getVertex(2)->notifyLinks();
    path->refresh();
  }
  void TearDown() override {
    qel->debugLevel = 0;
    level.reset();
    qel->pCurrentContext = nullptr;
    sheets.clear();
    DrawingTest::TearDown();
  }
  void draw() {
    kit.clear(0xFF101820u);
    camera->apply();
    for (int32_t i = 0; i < level->getCameraRailNodeCount(); ++i) level->getCameraRailNode(i)->render();
    path->render();
  }
  std::vector<std::unique_ptr<Texture>> sheets;
  std::unique_ptr<EditorLevel> level;
  EditorBezierPath* path = nullptr;
};

TEST_F(LevelItemsDebugDraw, RailNodesAndAPathUnderTheDebugBit) {
  qel->debugLevel = EditorCameraRailNode::DEBUG_BIT;
  draw();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "level_items_debug", kit.backBuffer()));
}

TEST_F(LevelItemsDebugDraw, NothingWithoutTheDebugBit) {
  qel->debugLevel = 0;
  draw();
  const TgaImage picture = kit.backBuffer();
  for (uint32_t pixel : picture.pixels) ASSERT_EQ(pixel & 0x00FFFFFFu, 0x00101820u);
}

}  // namespace

}  // namespace LevelItemsDebugDrawTest
