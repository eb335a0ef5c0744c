// Reference pictures of the fade's rings and of the display widgets, drawn
// from sheets the test paints itself.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/WidgetFixture.h"
#include "menus/LogoItem.h"
#include "menus/ScreenFade.h"
#include "support/GoldenImage.h"
#include "world/PictureItem.h"
#include "ingame/ProgressBar.h"
#include "ingame/StarfieldBackground.h"

namespace WidgetGoldenTest {

namespace {

using widgettest::WidgetTest;

std::string goldenFolder() {
  return zk5test::goldenFolderOf("menus");
}

// Copies a picture into a larger one with its top left corner at (x, y).
void paste(TgaImage& into, const TgaImage& tile, uint32_t x, uint32_t y) {
  // Nothing is clipped: the tile has to lie wholly inside the larger picture, whose pixels must
  // already be allocated, because the iterators are not checked against its edges.
  for (uint32_t row = 0; row < tile.height; ++row)
    std::copy_n(tile.pixels.begin() + ptrdiff_t(row * tile.width), tile.width,
                into.pixels.begin() + ptrdiff_t((y + row) * into.width + x));
}

class WidgetGoldenTest : public WidgetTest {
 protected:
  // A checker of two blues, so that the soft edges and cuts show.
  static uint32_t checker(uint32_t x, uint32_t y) { return ((x / 4 + y / 4) % 2) ? 0xFF304060u : 0xFF506080u; }
  // Run before every render, so that a picture starts from the same flat colour and keeps nothing
  // of the one drawn before it.
  void background() {
    kit.clear(0xFF405070);
    camera->apply();
  }
};

TEST_F(WidgetGoldenTest, ScreenFadeRingsAtThreeLevelsAndBothDetails) {
  ScreenFade fade;
  fade.updateXform();
  const float levels[] = {0.05f, 0.5f, 1.0f};
  TgaImage table;
  table.width = 2 * kWidth;
  table.height = 3 * kHeight;
  table.pixels.assign(size_t(table.width) * table.height, 0);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      // The hook installed by SetUp reads this static at each call, so setting it before the
      // render is enough: the left column has detail 1, the right one 0.
      detail = 1 - column;
      fade.level = levels[row];
      background();
      fade.render();
      paste(table, kit.backBuffer(), uint32_t(column) * kWidth, uint32_t(row) * kHeight);
    }
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "screen_fade_rings", table));
}

TEST_F(WidgetGoldenTest, DisplayWidgets) {
  // Rectangles are given as top, left, bottom, right, so the full 64 x 32 sheet is {0, 0, 32, 64}.
  // The sheets are registered by name before any widget is constructed; keep that order.
  Texture* stars = sheet("starfieldZK5", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) {
    return (x * 7 + y * 13) % 23 == 0 ? 0xFFFFFFFFu : 0xFF000010u;
  });
  (void)stars;
  // Skin 0 is the flat grey upper half, rows 0 to 15; skin 1 is the striped lower half, rows 16 to
  // 31.
  Texture* bars = sheet("bars", 64, 32, {IntRect{0, 0, 16, 64}, IntRect{0, 16, 32, 64}},
                        [](uint32_t x, uint32_t y) { return y < 16 ? 0xFF404040u : (x % 8 < 4 ? 0xFF00E000u : 0xFF008000u); });
  // A disc of radius 20 (400 is its square) around (32, 32).
  Texture* corona = sheet("corona", 64, 64, {IntRect{0, 0, 64, 64}}, [](uint32_t x, uint32_t y) {
    const int dx = int(x) - 32, dy = int(y) - 32;
    return dx * dx + dy * dy < 400 ? 0xFFFFD040u : 0xFFC06000u;
  });
  sheet("logo", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) { return (x / 8 + y / 8) % 2 ? 0xFFFFFFFFu : 0xFFE02020u; });
  // A ring between radii 12 and 16, with fully transparent texels inside and outside it.
  sheet("logoTwirl", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t x, uint32_t y) {
    const int dx = int(x) - 16, dy = int(y) - 16, d = dx * dx + dy * dy;
    return d < 256 && d > 144 ? 0xFF80C0FFu : 0x00000000u;
  });

  StarfieldBackground field(false);
  field.updateXform();
  ProgressBar empty(bars, 0, 1, false), half(bars, 0, 1, false), full(bars, 0, 1, false);
  ProgressBar* barList[] = {&empty, &half, &full};
  // The bars stand at y 160, 50 and -60 with the values 0, 0.5 and 1.
  for (int i = 0; i < 3; ++i) {
    barList[i]->setScale(3.0f, 3.0f, 1.0f);
    barList[i]->setPosition(-220.0f, 160.0f - 110.0f * float(i), 0.0f);
    barList[i]->setValue(0.5f * float(i));
  }
  // The skin belongs to a sheet the fixture keeps until TearDown, which runs after this local has
  // been destroyed.
  PictureItem picture(corona->skins[0], 0.0f, 0.0);
  picture.setScale(2.0f, 2.0f, 1.0f);
  picture.setPosition(200.0f, 110.0f, 0.0f);
  picture.tick(0.0, 0.0);
  LogoItem logo;
  logo.setScale(2.0f, 2.0f, 1.0f);
  logo.setPosition(200.0f, -130.0f, 0.0f);
  // Twenty-four steps of 0.125 end at time 3; the step is exact in binary, so the times carry no
  // rounding error.
  for (int i = 1; i <= 24; ++i) logo.tick(0.125 * i, 0.125);

  // The field is rendered first so that the widgets lie over it.
  background();
  field.render();
  for (ProgressBar* bar : barList) bar->render();
  picture.render();
  logo.render();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "widgets_display", kit.backBuffer()));
}

} // namespace

}  // namespace WidgetGoldenTest
