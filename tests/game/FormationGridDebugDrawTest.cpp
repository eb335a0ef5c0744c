// The reference picture of the debug drawing of a rippling formation grid
// (knot lines, knots and its symbol) and of a style-2 animated path (the
// grey-to-white strip and the path's own display), shown only under the
// enemies' debug bit; and the level's grid item's preview of a waving,
// rippling 5 x 4 grid under that bit, its lines fading in from each knot.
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
#include "nav/AnimatedPath.h"
#include "editor/EditorFormationGrid.h"
#include "enemies/Enemy.h"
#include "enemies/FormationGrid.h"
#include "nav/NavFollowPath.h"
#include "nav/NavFollowPathBetween.h"

namespace FormationGridDebugDrawTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class FormationGridDebugDraw : public gfxtest::DrawingTest<Qel, Context, 320, 192> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qel->pCurrentContext = screen.get();
    // The symbols: squares of 16 texels, white for the grid, cyan for the path.
    addSymbol(u"editor_symbols:1", 0xFFFFFFFFu);
    addSymbol(u"editor_symbols:5", 0xFF00FFFFu);
    // Made with the engine in place, and without the debug bit, so that the
    // grid takes no debug skin of its own.
    grid = std::make_unique<FormationGrid>();
    grid->position = V3(-150.0f, 0.0f, 0.0f);
    grid->updateXform();
    grid->setGridSize(4, 4, 220.0f, 220.0f);
    grid->setRippleEffect(V3(30.0f, 30.0f, 0.0f), 0.5f, 18.0f, 40.0f, -1.0f, false, 1.0);
    grid->updateKnots();
    path = std::make_unique<AnimatedPath>();
    path->setMotion(2, 0.0f, 0.0f);
    path->netPostReplicate();
    path->addSegment(V3(20.0f, -150.0f, 0.0f), V3(150.0f, 0.0f, 0.0f));
    path->addSegment(V3(150.0f, 120.0f, 0.0f), V3(0.0f, 200.0f, 0.0f));
    path->addSegment(V3(290.0f, -100.0f, 0.0f), V3(0.0f, -200.0f, 0.0f));
    path->phase = 0.4f;
  }
  void addSymbol(const char16_t* name, uint32_t colour) {
    constexpr uint32_t size = 16;
    sheets.push_back(texture(size, size, std::vector<uint32_t>(size * size, colour)));
    Texture* sheet = sheets.back().get();
    for (Skin* s : sheet->skins) s->release();
    sheet->skins.clear();
    auto* symbol = new Quad();
    symbol->pTexture = sheet;
    symbol->setTextureRect(IntRect{0, 0, int32_t(size), int32_t(size)});
    sheet->skins.push_back(symbol);
    engine->pResourceManager->addResource(symbol, name);
  }
  void TearDown() override {
    qel->debugLevel = 0;
    grid.reset();
    path.reset();
    qel->pCurrentContext = nullptr;
    sheets.clear();
    DrawingTest::TearDown();
  }
  void draw() {
    kit.clear(0xFF101820u);
    camera->apply();
    grid->render();
    path->render();
  }
  std::vector<std::unique_ptr<Texture>> sheets;
  std::unique_ptr<FormationGrid> grid;
  std::unique_ptr<AnimatedPath> path;
};

TEST_F(FormationGridDebugDraw, ARipplingGridAndAStyleTwoPath) {
  FakeClock::advance(3.0);
  qel->debugLevel = Enemy::DEBUG_BIT;
  draw();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "formation_grid_debug", kit.backBuffer()));
}

TEST_F(FormationGridDebugDraw, TheGridItemsPreviewOfAWavingRipplingGrid) {
  // The item's editor icons, clear: only the preview shows.
  addSymbol(u"editor_icons:0", 0x00000000u);
  addSymbol(u"editor_icons:9", 0x00000000u);
  EditorFormationGrid item;
  item.position = V3(0.0f, 0.0f, 0.0f);
  item.knotsX = 5;
  item.knotsY = 4;
  item.gridWidth = 240.0f;
  item.gridHeight = 150.0f;
  item.postEffectWaveLocal_bEnable = true;
  item.postEffectWaveLocal_amplitude = 12.0f;
  item.postEffectRippleLocal_bEnable = true;
  item.postEffectRippleLocal_center = V3(40.0f, 20.0f, 0.0f);
  item.postEffectRippleLocal_amplitude = 10.0f;
  item.postEffectRippleLocal_waveLength = 30.0f;
  item.tick(0.0, 0.0);
  item.refresh();
  const auto drawItem = [&] {
    kit.clear(0xFF101820u);
    camera->apply();
    item.render();
    return kit.backBuffer();
  };
  qel->debugLevel = 0;
  for (uint32_t pixel : drawItem().pixels) ASSERT_EQ(pixel & 0x00FFFFFFu, 0x00101820u) << "nothing in play";
  qel->debugLevel = Enemy::DEBUG_BIT;
  EXPECT_TRUE(matchesGolden(goldenFolder(), "formation_grid_preview", drawItem()));
}

TEST_F(FormationGridDebugDraw, NothingWithoutTheDebugBit) {
  qel->debugLevel = 0xFF;
  draw();
  const TgaImage picture = kit.backBuffer();
  for (uint32_t pixel : picture.pixels) ASSERT_EQ(pixel & 0x00FFFFFFu, 0x00101820u);
}

// The path rides draw a yellow strip along their path: the whole of it, or
// the ride's range; none without a path.
TEST_F(FormationGridDebugDraw, PathRidesDrawAStripAlongTheirPathOrItsRange) {
  auto stripPixels = [&](NavCommand& ride) {
    kit.clear(0xFF101820u);
    camera->apply();
    ride.render();
    size_t lit = 0;
    for (uint32_t pixel : kit.backBuffer().pixels) lit += pixel == 0xFFFFFF00u;
    return lit;
  };
  NavFollowPath whole;
  whole.local_setup(path.get(), 0.0f);
  NavFollowPathBetween part;
  part.local_setup(path.get(), 0.1f, 0.3f, 1, 1.0f, true);
  NavFollowPath none;
  const size_t wholeStrip = stripPixels(whole), partStrip = stripPixels(part);
  EXPECT_GT(wholeStrip, 100u);
  EXPECT_GT(partStrip, 20u);
  EXPECT_LT(partStrip, wholeStrip / 2);
  EXPECT_EQ(stripPixels(none), 0u);
}

}  // namespace

}  // namespace FormationGridDebugDrawTest
