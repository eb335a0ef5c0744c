// The generated backdrops that the game tiles (the starfields behind menus
// and play, the cave's wall), loaded as the game loads them (textures of at
// most 256 texels a side, a larger picture split into pieces or halved by its
// sheet's flags) and drawn through the engine at one logical unit a pixel:
// where four tiles meet, the columns and rows on either side of a join
// differ no more than neighbouring columns and rows inside a tile do, at
// whole and fractional offsets (bilinear samples then straddle the join).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileManager.h"
#include "gfx/QelGraphics.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "support/gfx/GfxEngineFixture.h"

namespace StarfieldSeamTest {

namespace {

constexpr double kRounding = 2.0;
// No backdrop has a texel of pure black.
constexpr uint32_t kClear = 0xFF000000u;

class StarfieldSeamTest : public gfxtest::DrawingTest<GfxCore, TestScreen, 800, 480> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const UString archive = getProgramFolder() + u"ZK5.dat";
    engine->pFileManager->useWad(archive);
    // The game's settings: the texture size limit and bilinear filtering.
    engine->pQelGraphics->bSimulate256x256TextureHW = true;
    kit.engineStates(true);
  }

  // The sum over red, green and blue of the difference of two pixels.
  static int difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) d += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return d;
  }

  // The median difference between pixel line k - 1 and line k (columns when
  // bColumns, else rows) over the whole other extent: a star is a single
  // texel, an edge runs along the line.
  double lineStep(const TgaImage& image, bool bColumns, int k) const {
    const int n = bColumns ? int(kHeight) : int(kWidth);
    std::vector<int> d(size_t(n), 0);
    for (int i = 0; i < n; ++i)
      d[size_t(i)] = bColumns ? difference(image.at(uint32_t(k - 1), uint32_t(i)), image.at(uint32_t(k), uint32_t(i)))
                              : difference(image.at(uint32_t(i), uint32_t(k - 1)), image.at(uint32_t(i), uint32_t(k)));
    std::nth_element(d.begin(), d.begin() + n / 2, d.end());
    return d[size_t(n / 2)];
  }

  struct Steps {
    double join = 0.0;    // across the join (the largest of the three pairs nearest it)
    double inside = 0.0;  // the largest between neighbours inside the tiles
  };
  // The join at line `at` against every other pair of neighbouring lines
  // at least 3 lines from it and from the frame's edges.
  Steps steps(const TgaImage& image, bool bColumns, int at) const {
    Steps s;
    for (int k = at - 1; k <= at + 1; ++k) s.join = std::max(s.join, lineStep(image, bColumns, k));
    const int n = bColumns ? int(kWidth) : int(kHeight);
    for (int k = 3; k < n - 3; ++k)
      if (std::abs(k - at) > 3) s.inside = std::max(s.inside, lineStep(image, bColumns, k));
    return s;
  }
};

TEST_F(StarfieldSeamTest, TheTiledBackdropsJoinWithoutAVisibleEdge) {
  // The starfields at their size, and the cave's wall at twice its size as
  // the cave's backdrop tiles it.
  const struct {
    const char16_t* name;
    int flags;
    float scale;
  } tiled[] = {{u"gfx/starfield5-zk1.jpg", 0, 1.0f}, {u"gfx/starfield5-zk2.jpg", 0, 1.0f},
               {u"gfx/starfield5-zk3.jpg", 0, 1.0f}, {u"gfx/starfield5-zk4.jpg", 0, 1.0f},
               {u"gfx/starfield5-zk5.jpg", 0, 1.0f}, {u"gfx/starfield5-hyperspace.jpg", 1, 1.0f},
               {u"gfx/cave-walllower.jpg", Texture::FLAG_SHRINK, 2.0f}};
  for (const auto& [name, flags, scale] : tiled) {
    Texture sheet(flags, name);
    sheet.ensureCreated();
    ASSERT_FALSE(sheet.skins.empty());
    Skin* skin = sheet.skins[0];
    skin->setAlignment(1);
    const float w = skin->width * scale, h = skin->height * scale;
    for (const float offset : {0.0f, 0.25f, 0.5f}) {
      SCOPED_TRACE(toUtf8(name) + " offset " + std::to_string(offset));
      camera->tick(0, 0);
      kit.clear(kClear);
      camera->apply();
      // Four tiles, lower left corners at -w, -h and 0, 0 moved by the offset:
      // the joins run through the screen's middle.
      for (const float x : {-w, 0.0f})
        for (const float y : {-h, 0.0f}) {
          Renderable tile;
          tile.setSkin(skin);
          tile.setScale(scale, scale, 1.0f);
          tile.setPosition(x + offset, y + offset, 0.0f);
          tile.render();
        }
      const TgaImage image = kit.backBuffer();
      // The vertical join lies between columns 399 and 400, the horizontal one
      // between rows 239 and 240 (y up in the scene, down in the picture).
      const int column = int(kWidth) / 2 + (offset > 0.0f ? 1 : 0), row = int(kHeight) / 2;

      const Steps across = steps(image, true, column), down = steps(image, false, row);
      // Within the rounding of a level or two over the three channels (the
      // picture is a JPEG); a visible join differs by ten and more.
      EXPECT_LE(across.join, across.inside + kRounding) << "the vertical join stands out";
      EXPECT_LE(down.join, down.inside + kRounding) << "the horizontal join stands out";
      int uncovered = 0;
      for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) uncovered += image.at(x, y) == kClear;
      EXPECT_EQ(uncovered, 0) << "the tiles cover the frame";
    }
  }
}

} // namespace

}  // namespace StarfieldSeamTest
