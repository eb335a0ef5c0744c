// The mode choice, the viewport with its bars, the pixel scale and window points
// on the logical screen.

#include <gtest/gtest.h>

#include "support/gfx/GraphicsFixture.h"

namespace QelGraphicsModeTest {

namespace {

using graphicstest::GraphicsTest;
using Rect = QelGraphics::ViewportRect;

// The logical screen is 800 x 480, a shape of 5:3 (1.667). 1920x1080 (1.778) and 1280x800 (1.6)
// are near enough to be stretched. 1280x1024 (1.25) is not: 1280 * 480 / 800 = 768 rows are used,
// and the 256 left over are split into bars of 128 above and below. With bars disallowed the same
// mode is filled whole.
TEST_F(GraphicsTest, FullScreenModesGetBarsOnlyWhenTheirShapeIsFarFromTheScreens) {
  build();
  const struct {
    int32_t reqW, reqH;
    bool letterbox;
    int32_t modeW, modeH;
    Rect viewport;  // left, top, bottom, right
    const char* bars;  // the bar line, or nullptr
  } cases[] = {
      {1920, 1080, true, 1920, 1080, {0, 0, 1080, 1920}, nullptr},
      {1280, 1024, true, 1280, 1024, {0, 128, 896, 1280}, "Letterboxing."},
      {1024, 768, true, 1024, 768, {0, 77, 691, 1024}, "Letterboxing."},
      {800, 600, true, 800, 600, {0, 60, 540, 800}, "Letterboxing."},
      {2560, 1080, true, 2560, 1080, {381, 0, 1080, 2179}, "Pillarboxing."},
      {1280, 800, true, 1280, 800, {0, 0, 800, 1280}, nullptr},
      {1680, 1050, true, 1680, 1050, {0, 0, 1050, 1680}, nullptr},
      {1280, 1024, false, 1280, 1024, {0, 0, 1024, 1280}, nullptr},
      // Larger than every mode: the widest, and of those the tallest.
      {5000, 5000, true, 2560, 1080, {381, 0, 1080, 2179}, "Pillarboxing."},
      // Of modes of equal width the tallest that fits.
      {1280, 790, true, 1280, 768, {0, 0, 768, 1280}, nullptr},
      // Smaller than every mode: the smallest.
      {320, 200, true, 640, 480, {0, 48, 432, 640}, "Letterboxing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reqW << "x" << c.reqH << (c.letterbox ? "" : " no bars"));
    graphics().bAllowLetterbox = c.letterbox;
    // The same mark is written for each row, and linesSince() has to start at the newest one: a
    // row without bars would otherwise find the bar line of an earlier row.
    mark("-- mode");
    graphics().calcClosestMatchParameters(true, c.reqW, c.reqH);
    QelGraphics& g = graphics();
    EXPECT_TRUE(g.bFullScreen);
    EXPECT_EQ(g.videoModeWidth, c.modeW);
    EXPECT_EQ(g.videoModeHeight, c.modeH);
    EXPECT_EQ(g.backBufferWidth, c.modeW);
    EXPECT_EQ(g.backBufferHeight, c.modeH);
    EXPECT_EQ(g.backBufferFormat, plat::GfxFormat::X8R8G8B8);
    EXPECT_EQ(g.viewportRect, c.viewport);
    EXPECT_EQ(g.viewportWidth, c.viewport.right - c.viewport.left);
    EXPECT_EQ(g.viewportHeight, c.viewport.bottom - c.viewport.top);
    EXPECT_FLOAT_EQ(g.viewportAspect, float(g.viewportHeight) / float(g.viewportWidth));
    const std::vector<std::string> lines = linesSince("-- mode");
    const std::string prefix = "QelGraphics::calcClosestMatchParameters(): ";
    // A row without bars must log neither line; the check below tells which of the two a row with
    // bars logged.
    EXPECT_EQ(has(lines, prefix + "Letterboxing.") || has(lines, prefix + "Pillarboxing."), c.bars != nullptr);
    if (c.bars) {
      EXPECT_TRUE(has(lines, prefix + c.bars));
    }
  }
}

TEST_F(GraphicsTest, TheModeChoiceLogsItsSteps) {
  build();
  mark("-- mode");
  graphics().calcClosestMatchParameters(true, 1920, 1080);
  const std::string p = "QelGraphics::calcClosestMatchParameters(): ";
  // The whole list is compared, the mark included, so an added, lost or reordered line fails here.
  // The ratios are 1920 / 1080 and 800 / 480, and the viewport is printed as
  // (left,top)-(right,bottom), not in the field order of the rectangle.
  EXPECT_EQ(linesSince("-- mode"),
            (std::vector<std::string>{"-- mode", p + "Requested mode 1920x1080, fullscreen D3DFMT_X8R8G8B8 (32bpp).",
                                      p + "Checking for video format D3DFMT_X8R8G8B8.", p + "Found.",
                                      p + "Best mode found 1920x1080 (window 1920x1080), fullscreen D3DFMT_X8R8G8B8 "
                                          "(32bpp).",
                                      p + "Window aspect ratio = 1.777778, fov aspect ratio = 1.666667",
                                      p + "bCloseEnough=1", p + "Viewport 1920x1080 (0,0)-(1920,1080)"}));
}

// A window gets the 5:3 shape of the logical screen from its width alone: 1024 gives 614.4, cut to
// 614. It is then shrunk to stay within 1900x1000, the work area less 20 columns and 40 rows: 1000
// rows allow 1666.67 columns, cut to 1666.
TEST_F(GraphicsTest, AWindowFollowsTheRequestedWidthAndFitsTheWorkArea) {
  build();
  const struct {
    int32_t reqW, reqH;
    int32_t winW, winH;
  } cases[] = {
      // 1920 x 1152 scaled to 1900 x 1140, then to 1666 x 1000.
      {1920, 1080, 1666, 1000},
      // The height asked for plays no part.
      {800, 2000, 800, 480},
      {1024, 768, 1024, 614},
      // A width the device could not make is raised to the smallest window.
      {0, 0, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reqW << "x" << c.reqH);
    mark("-- window");
    graphics().calcClosestMatchParameters(false, c.reqW, c.reqH);
    QelGraphics& g = graphics();
    EXPECT_FALSE(g.bFullScreen);
    // The request is kept as it came, even 0x0; only the back buffer takes the fitted size.
    EXPECT_EQ(g.videoModeWidth, c.reqW);
    EXPECT_EQ(g.videoModeHeight, c.reqH);
    EXPECT_EQ(g.backBufferWidth, c.winW);
    EXPECT_EQ(g.backBufferHeight, c.winH);
    EXPECT_EQ(g.backBufferFormat, g.desktopFormat);
    EXPECT_EQ(g.viewportRect, (Rect{0, 0, c.winH, c.winW}));
    const std::vector<std::string> lines = linesSince("-- window");
    const std::string p = "QelGraphics::calcClosestMatchParameters(): ";
    EXPECT_TRUE(has(lines, p + "Running windowed, forcing desktop video mode D3DFMT_X8R8G8B8."));
    EXPECT_TRUE(has(lines, p + "Limiting resolution to 1900x1000, available space (0,0)-(1920,1040)."));
  }
}

TEST_F(GraphicsTest, WithoutAFullScreenFormatTheRequestFallsBackToAWindow) {
  plat::GfxAdapterFacts facts = graphicstest::exampleAdapter();
  // Every mode gets a format that the search does not try, so no full-screen mode can match. This
  // has to be in place before build(), as the start-up already chooses the mode.
  for (plat::GfxDisplayMode& m : facts.modes) m.format = plat::GfxFormat::R8G8B8;
  useAdapter(facts);
  build();
  EXPECT_FALSE(graphics().bFullScreen);
  EXPECT_EQ(graphics().backBufferWidth, 1666);
  const std::vector<std::string> lines = data.logLines();
  const std::string p = "QelGraphics::calcClosestMatchParameters(): ";
  // X8R8G8B8 is looked for twice, first as the requested format and then as the head of the
  // fallbacks. An empty result means that all the lines were found in this order; others may stand
  // between them.
  EXPECT_EQ(firstMissingInOrder(lines, {p + "Checking for video format D3DFMT_X8R8G8B8.",
                                        p + "Checking for video format D3DFMT_X8R8G8B8.",
                                        p + "Checking for video format D3DFMT_A8R8G8B8.",
                                        p + "Checking for video format D3DFMT_R5G6B5.",
                                        p + "Checking for video format D3DFMT_X1R5G5B5.",
                                        p + "No suitable format found, trying windowed.",
                                        p + "Running windowed, forcing desktop video mode D3DFMT_X8R8G8B8."}),
            "");
  // The settings are stored when the engine is destroyed, so the value is read back only after
  // this. The fallback is stored in place of the default Yes.
  engine.reset();
  EXPECT_EQ(storedValue("bFullScreen"), "No");
}

// The scale is logical units per pixel, 800 / width and 480 / height: 0.78125 for 1024 columns. At
// 1280 it would be 0.625 and snaps to 1. At 640 it would be 1.25; it is halved to 0.625, and z
// drops to 0.5.
TEST_F(GraphicsTest, ThePixelScaleSnapsForSmallAndLargeViewports) {
  build();
  const struct {
    int32_t w, h;
    V3 scale;
  } cases[] = {
      {800, 480, {1.0f, 1.0f, 1.0f}},
      {1024, 614, {0.78125f, 480.0f / 614.0f, 1.0f}},
      {640, 384, {0.625f, 0.625f, 0.5f}},
      {1280, 768, {1.0f, 1.0f, 1.0f}},
      {1920, 1080, {1.0f, 1.0f, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // The sizes are set directly: restorePresentation() takes the scale from them and does not
    // choose the mode again.
    graphics().viewportWidth = c.w;
    graphics().viewportHeight = c.h;
    ASSERT_TRUE(graphics().restorePresentation(false));
    EXPECT_EQ(graphics().pixelScale, c.scale);
  }
}

// Window y runs down and logical y runs up, so the viewport's top maps to 480. For the centre,
// (691 - 384) * 480 / 614 = 240. Points outside the viewport are clamped to its edges, and z
// passes through unchanged.
TEST_F(GraphicsTest, WindowPointsMapOntoTheLogicalScreenAndBarsOntoItsEdges) {
  writeGraphicsConfig("videoModeWidth=1024\r\nvideoModeHeight=768\r\n");
  build();
  ASSERT_EQ(graphics().viewportRect, (Rect{0, 77, 691, 1024}));
  const struct {
    V3 window, screen;
  } cases[] = {
      {{0, 77, 7}, {0, 480, 7}},          // the viewport's top-left corner
      {{1024, 691, 0}, {800, 0, 0}},      // its bottom-right corner
      {{512, 384, 0}, {400, 240, 0}},     // its centre
      {{256, 10, 0}, {200, 480, 0}},      // in the top bar
      {{-50, 760, 0}, {0, 0, 0}},         // beyond the bottom-left
  };
  for (const auto& c : cases) EXPECT_EQ(graphics().windowToScreen(c.window), c.screen);
}

} // namespace

}  // namespace QelGraphicsModeTest
