// The reference picture of a path's display: the red curves, the green
// tangent handles, each segment's marker with its symbol and the whole
// path's cyan marker, at a fixed engine time.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"
#include "nav/BezierPath.h"

namespace BezierPathDisplayTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class BezierPathDisplay : public gfxtest::DrawingTest<Qel, Context, 320, 192> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qel->pCurrentContext = screen.get();
    // The symbol: a white square of 16 texels.
    constexpr uint32_t size = 16;
    symbolSheet = texture(size, size, std::vector<uint32_t>(size * size, 0xFFFFFFFFu));
    for (Skin* s : symbolSheet->skins) s->release();
    symbolSheet->skins.clear();
    auto* symbol = new Quad();
    symbol->pTexture = symbolSheet.get();
    symbol->setTextureRect(IntRect{0, 0, int32_t(size), int32_t(size)});
    symbolSheet->skins.push_back(symbol);
    engine->pResourceManager->addResource(symbol, u"editor_symbols:5");
  }
  void TearDown() override {
    qel->pCurrentContext = nullptr;
    symbolSheet.reset();
    DrawingTest::TearDown();
  }
  std::unique_ptr<Texture> symbolSheet;
};

TEST_F(BezierPathDisplay, CurvesHandlesMarkersAndTheSymbol) {
  BezierPath path;
  path.addSegment(V3{-300.0f, -150.0f, 0.0f}, V3{200.0f, 0.0f, 0.0f});
  path.addSegment(V3{0.0f, 100.0f, 0.0f}, V3{150.0f, 150.0f, 0.0f});
  path.addSegment(V3{300.0f, -100.0f, 0.0f}, V3{0.0f, -200.0f, 0.0f});
  ASSERT_EQ(path.getSegmentCount(), 2);
  // Three seconds in: each segment's marker is 3/8 along it, the path's 192
  // units from its start.
  FakeClock::advance(3.0);
  ASSERT_EQ(qel->getTime(), 3.0);
  kit.clear(0xFF101820u);
  camera->apply();
  path.render();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "bezier_path_display", kit.backBuffer()));
}

} // namespace

}  // namespace BezierPathDisplayTest
