// The frame cycle's clears: the back buffer cleared as a frame begins and the
// screen's clear of the game viewport after it write every pixel once, on one
// drawing thread or several, with the bars and the viewport in their colours.

#include <gtest/gtest.h>

#include <string>

#include "file/FileSettings.h"
#include "gfx/MemoryImageFile.h"
#include "support/ScopedEnv.h"
#include "support/gfx/GraphicsFixture.h"

namespace FrameClearTest {

namespace {

using graphicstest::GraphicsTest;

TEST_F(GraphicsTest, AFrameThatDrawsNothingClearsEachPixelOnce) {
  constexpr uint32_t kScreen = 0xFF336699;
  const struct {
    int32_t w, h;
    bool screenClears;
  } cases[] = {
      {1024, 768, true},    // letterboxed: bars of 77 rows above and below the viewport
      {1920, 1080, true},   // the viewport is the whole back buffer
      {1024, 768, false},   // only the frame's own clear
  };
  for (const char* threads : {"1", "4"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.screenClears ? "" : ", no screen clear") << ", "
                                      << threads << " threads");
      ScopedEnv env("ZK5_DRAW_THREADS", threads);
      engine.reset();  // it saves its settings as it goes
      writeGraphicsConfig("videoModeWidth=" + std::to_string(c.w) + "\r\nvideoModeHeight=" + std::to_string(c.h) +
                          "\r\n");
      build();
      QelGraphics& g = graphics();
      ASSERT_EQ(g.backBufferWidth, c.w);
      const uint64_t before = plat::gfxTestClearedPixels();
      for (int frame = 0; frame < 2; ++frame) {
        g.dxDevice->beginScene();
        g.beginFrame();
        if (c.screenClears) g.clear(kScreen);
        g.dxDevice->endScene();
        g.flip();
      }
      EXPECT_EQ(plat::gfxTestClearedPixels() - before, 2 * uint64_t(c.w) * uint64_t(c.h));

      // The frame's own clear is black, or red where debugging is unlocked.
      const uint32_t frameColour = fileSettings().bDebugLocked ? 0xFF000000u : 0xFFFF0000u;
      const auto picture = g.grabBackBuffer();
      const uint32_t* p = picture->pImageData;
      const uint32_t inside = c.screenClears ? kScreen : frameColour;
      EXPECT_EQ(p[size_t(c.h / 2) * size_t(c.w) + size_t(c.w / 2)], inside) << "the viewport";
      EXPECT_EQ(p[size_t(c.h - 1) * size_t(c.w)], g.viewportRect.bottom < c.h ? frameColour : inside) << "the bottom row";
    }
  }
}

} // namespace

}  // namespace FrameClearTest
