// The reference picture of a path skin in play: a striped picture (red at
// its top, blue at its bottom, dark bars across its width) laid along an arch
// of two segments, with the full bulge (no thickness at either end, the most
// in the middle) and a quarter of the thickness on the left of the path's
// heading (above the arch), the rest below it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/BezierSegment.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierSkin.h"
#include "engine/EngineDrawingFixture.h"
#include "fx/EffectRules.h"
#include "game/WidgetFixture.h"
#include "gfx/BandQuad.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace EditorBezierSkinGoldenTest {

namespace {

constexpr uint32_t kBackground = 0xFF203040u;

class BezierSkinGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    // The path items' icons, looked up when an item is made; never drawn here.
    sheet("editor_icons", 16, 16, std::vector<IntRect>(24, IntRect{0, 0, 16, 16}), [](uint32_t, uint32_t) { return 0u; });
    sheet("stripes", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) {
      if (x % 16 < 2) return 0xFF101010u;
      return y < 16 ? 0xFFE04030u : 0xFF3060E0u;
    });
    skin = std::make_unique<EditorBezierSkin>();
    skin->pRefQuad = EffectRules::findSkin(u"stripes:0");
    for (V3 p : {V3(-130, -40, 0), V3(0, 40, 0), V3(130, -40, 0)}) skin->appendVertex(p);
    // A smooth arch: level at its top, its ends rising and falling.
    skin->getVertex(0)->tangent = V3(30, 60, 0);
    skin->getVertex(1)->tangent = V3(60, 0, 0);
    skin->getVertex(2)->tangent = V3(30, -60, 0);
    for (int32_t i = 0; i < skin->getSegmentCount(); ++i) skin->getSegment(i)->computeLength();
    skin->deformSegments = 24;
    skin->skinThicknessScale = 2.0f;
    skin->skinBulge = 1.0f;
    skin->skinOffcenter = 0.25f;
    skin->updateXform();
    skin->netPostReplicate();
    skin->netPostReplicateLate();
    // As an edit ends: the length summed, the band laid out along it.
    skin->refresh();
  }
  void TearDown() override {
    skin.reset();
    WidgetTestOn::TearDown();
  }

  std::unique_ptr<EditorBezierSkin> skin;
};

TEST_F(BezierSkinGolden, AStripedPictureBulgesAlongAnArchOffCentre) {
  ASSERT_NE(skin->getBand(), nullptr);
  ASSERT_NE(skin->getBand()->pSourceSkin, nullptr);
  camera->eye = V3(0, 0, -200);
  camera->target = V3(0, 0, 0);
  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  skin->render();
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "bezier_skin_band", kit.backBuffer()));
}

}  // namespace

}  // namespace EditorBezierSkinGoldenTest
