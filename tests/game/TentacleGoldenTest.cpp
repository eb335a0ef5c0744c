// The reference picture of a curved tentacle's strip at three extensions (0.3,
// 0.7 and all of its length) along the top row at detail 0 and along the
// bottom row at detail 1: the out part rises from the floor line of its
// tile, tapering to its tip, the rest laid straight on below.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/EditorTentacle.h"
#include "engine/EngineDrawingFixture.h"
#include "fx/EffectHooks.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "nav/BezierPath.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace TentacleGoldenTest {

namespace {

constexpr uint32_t kBackground = 0xFF203040u;
int g_goldenDetail = 0;
int goldenDetail() { return g_goldenDetail; }

class TentacleGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    savedDetail = EffectHooks::detailSetting;
    EffectHooks::detailSetting = goldenDetail;
    // Rings across the picture's length, its edges darker than its middle.
    Texture* texture = sheet("tentacleGolden", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) {
      const uint32_t edge = (y < 6 || y >= 26) ? 0x40u : 0x00u;
      const uint32_t ring = (x / 8) % 2 ? 0x30u : 0x00u;
      return 0xFF000000u | ((0xE0u - edge - ring) << 16) | ((0x70u - edge / 2) << 8) | (0x90u - ring);
    });
    frame = texture && !texture->skins.empty() ? dynamic_cast<Quad*>(texture->skins[0]) : nullptr;
    path.addSegment(V3(0, 0, 0), V3(0, 40, 0));
    path.addSegment(V3(35, 75, 0), V3(30, 10, 0));
  }
  void TearDown() override {
    EffectHooks::detailSetting = savedDetail;
    WidgetTestOn::TearDown();
  }

  EffectHooks::DetailFunction savedDetail = nullptr;
  Quad* frame = nullptr;
  BezierPath path;
};

TEST_F(TentacleGolden, ACurvedArmAtThreeExtensionsAndTwoDetails) {
  ASSERT_TRUE(frame);
  camera->eye = V3(0, 0, -150);
  camera->target = V3(0, 0, 0);
  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  const float length = path.length;
  std::vector<std::unique_ptr<Renderable>> arms;
  for (int detail = 0; detail < 2; ++detail)
    for (int k = 0; k < 3; ++k) {
      g_goldenDetail = detail;
      const float extension = length * (k == 0 ? 0.3f : k == 1 ? 0.7f : 1.0f);
      auto* skin = new MeshSkin();
      EditorTentacle::buildTentacleSkin(*skin, frame, false, false, false, length, 1.5f);
      skin->layoutAlongPath(path, extension - length, extension, -1000000.0f, 1000000.0f);
      skin->updateVertices();
      auto arm = std::make_unique<Renderable>();
      arm->pSkin = skin;
      arm->bOwnsSkin = true;
      const V3 floor(-90.0f + 60.0f * float(k), detail == 0 ? 0.0f : -75.0f, 0.0f);
      arm->position = floor + (path.evaluate(extension - length, nullptr) - path.evaluate(0.0f, nullptr));
      arm->updateXform();
      arm->render();
      arms.push_back(std::move(arm));
    }
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "tentacle_extensions", kit.backBuffer()));
}

}  // namespace

}  // namespace TentacleGoldenTest
