// The progress bar: its value is clamped, and its fill is cut to that share of
// the fill skin from the left (from the bottom when vertical), not squeezed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ResourceManager.h"
#include "game/LoaderFixture.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "menus/ProgressBar.h"

namespace {

class ProgressBarTest : public loadertest::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    root->initPreLoader();
    sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"gui-game-progressBar"));
    ASSERT_NE(sheet, nullptr);
  }
  Texture* sheet = nullptr;
};

TEST_F(ProgressBarTest, TheValueIsClampedAndTheFillCutToIt) {
  ProgressBar bar(sheet, 0, 1, false);
  EXPECT_EQ(bar.value, 0.0f) << "it starts empty";
  EXPECT_EQ(bar.pSkin, sheet->skins[0]) << "the background";
  ASSERT_NE(bar.pFillClip, nullptr);
  EXPECT_EQ(bar.pFillClip->reference, sheet->skins[1]);

  struct {
    float value, clamped;
  } const cases[] = {{0.5f, 0.5f}, {-0.25f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}};
  // The 512-unit fill skin lies from -256 to 256: the right edge follows the value.
  for (const auto& c : cases) {
    bar.setValue(c.value);
    EXPECT_EQ(bar.value, c.clamped) << c.value;
    const auto* v = bar.pFillClip->vertexBuffer.pVertices;
    EXPECT_FLOAT_EQ(v[0].x, -256.0f);
    EXPECT_FLOAT_EQ(v[1].x, -256.0f + 512.0f * c.clamped) << c.value;
    const auto* r = static_cast<Quad*>(sheet->skins[1])->vertexBuffer.pVertices;
    EXPECT_FLOAT_EQ(v[1].u - v[0].u, (r[1].u - r[0].u) * c.clamped) << "cut, not squeezed";
  }

  // Vertical: the top edge comes down as the value falls; the bottom stays.
  ProgressBar tall(sheet, -1, 1, true);
  EXPECT_EQ(tall.pSkin, nullptr) << "no background";
  const auto* v = tall.pFillClip->vertexBuffer.pVertices;
  const auto* r = static_cast<Quad*>(sheet->skins[1])->vertexBuffer.pVertices;
  tall.setValue(0.25f);
  EXPECT_FLOAT_EQ(v[2].y, r[2].y);
  EXPECT_FLOAT_EQ(v[0].y, r[2].y + (r[0].y - r[2].y) * 0.25f);
}

} // namespace
