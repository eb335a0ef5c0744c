// The progress bar: its value is clamped, and its fill is cut to that share of
// the fill picture from the left (from the bottom when vertical), not
// squeezed; the fill's edge that does not move stays on the frame's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "game/WidgetFixture.h"
#include "gfx/Quad.h"
#include "ingame/ProgressBar.h"

namespace ProgressBarTest {

namespace {

using widgettest::WidgetTest;

class ProgressBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A 64 x 16 frame over a 64 x 16 fill, in one 64 x 32 sheet.
    bars = sheet("bars", 64, 32, {IntRect{0, 0, 16, 64}, IntRect{0, 16, 32, 64}},
                 [](uint32_t, uint32_t y) { return y < 16 ? 0xFF202020u : 0xFF00C000u; });
  }
  Texture* bars = nullptr;
};

TEST_F(ProgressBarTest, TheFillIsCutAtTheClampedValue) {
  ProgressBar bar(bars, 0, 1, false);
  EXPECT_EQ(bar.pSkin, bars->skins[0]);
  const Quad* fill = static_cast<Quad*>(bar.fill.pSkin);
  const Quad* whole = static_cast<Quad*>(bars->skins[1]);
  struct {
    float value, shown;
  } const cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.25f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    bar.setValue(c.value);
    EXPECT_EQ(bar.value, c.shown) << c.value;
    EXPECT_FLOAT_EQ(fill->width, 64.0f * c.shown) << c.value;
    EXPECT_FLOAT_EQ(fill->height, 16.0f);
    EXPECT_FLOAT_EQ(fill->texRect.u0, whole->texRect.u0);
    EXPECT_FLOAT_EQ(fill->texRect.u1 - fill->texRect.u0, (whole->texRect.u1 - whole->texRect.u0) * c.shown)
        << "cut, not squeezed";
    // The left edge stays on the bar's left edge (x -32) whatever the value.
    EXPECT_FLOAT_EQ(bar.fill.local2world(V3{-fill->width / 2, 0, 0}).x, -32.0f) << c.value;
  }
}

TEST_F(ProgressBarTest, AVerticalBarGrowsUpFromTheBottomOfThePicture) {
  ProgressBar bar(bars, -1, 1, true);
  EXPECT_EQ(bar.pSkin, nullptr) << "no frame";
  bar.setPosition(100.0f, 50.0f, 0.0f);
  const Quad* fill = static_cast<Quad*>(bar.fill.pSkin);
  const Quad* whole = static_cast<Quad*>(bars->skins[1]);
  for (float value : {0.0f, 0.5f, 1.0f, 1.5f}) {
    bar.setValue(value);
    const float shown = value > 1.0f ? 1.0f : value;
    EXPECT_FLOAT_EQ(fill->height, 16.0f * shown) << value;
    EXPECT_FLOAT_EQ(fill->width, 64.0f);
    EXPECT_FLOAT_EQ(fill->texRect.v1, whole->texRect.v1) << "the picture's bottom stays";
    // The bottom edge follows the bar as its parent: 8 below its centre.
    EXPECT_FLOAT_EQ(bar.fill.local2world(V3{0, -fill->height / 2, 0}).y, 42.0f) << value;
  }
}

TEST_F(ProgressBarTest, DrawsTheFrameThenTheFillInTheBarsColour) {
  ProgressBar bar(bars, 0, 1, false);
  bar.color = 0x80FF0000;
  bar.setValue(0.5f);
  bar.render();
  ASSERT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(recorder.draws[1].textureFactor, 0x80FF0000u);
  bar.bNoRender = true;
  recorder.draws.clear();
  bar.render();
  EXPECT_TRUE(recorder.draws.empty());
}


using ProgressBarDeathTest = ProgressBarTest;

// A bar's sheet whose description in the program's data holds too few skins
// is a damaged file, named with its description.
TEST_F(ProgressBarDeathTest, ASheetWithoutTheBarsSkinsIsADamagedFile) {
  Texture* one = sheet("one", 64, 16, {IntRect{0, 0, 16, 64}}, [](uint32_t, uint32_t) { return 0xFF202020u; });
  one->descriptionFile = u"one.tga.ini.preload";
  EXPECT_EXIT(ProgressBar(one, 0, 1, false), testing::ExitedWithCode(255),
              "Error: Damaged file one.tga.ini.preload \\(1 skins where 2 are needed\\)\\.");
  EXPECT_EXIT(ProgressBar(one, 3, 0, false), testing::ExitedWithCode(255),
              "Error: Damaged file one.tga.ini.preload \\(1 skins where 4 are needed\\)\\.");
}

} // namespace

}  // namespace ProgressBarTest
