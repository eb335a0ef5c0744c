// The mode choice, the viewport with its bars, the pixel scale, window points
// on the logical screen, device loss and changed settings.

#include <gtest/gtest.h>

#include "engine/Context.h"
#include "GraphicsFixture.h"

namespace {

using graphicstest::GraphicsTest;
using Rect = QelGraphics::ViewportRect;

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
  EXPECT_EQ(linesSince("-- mode"),
            (std::vector<std::string>{"-- mode", p + "Requested mode 1920x1080, fullscreen D3DFMT_X8R8G8B8 (32bpp).",
                                      p + "Checking for video format D3DFMT_X8R8G8B8.", p + "Found.",
                                      p + "Best mode found 1920x1080 (window 1920x1080), fullscreen D3DFMT_X8R8G8B8 "
                                          "(32bpp).",
                                      p + "Window aspect ratio = 1.777778, fov aspect ratio = 1.666667",
                                      p + "bCloseEnough=1", p + "Viewport 1920x1080 (0,0)-(1920,1080)"}));
}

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
  for (plat::GfxDisplayMode& m : facts.modes) m.format = plat::GfxFormat::R8G8B8;
  useAdapter(facts);
  build();
  EXPECT_FALSE(graphics().bFullScreen);
  EXPECT_EQ(graphics().backBufferWidth, 1666);
  const std::vector<std::string> lines = data.logLines();
  const std::string p = "QelGraphics::calcClosestMatchParameters(): ";
  EXPECT_EQ(firstMissingInOrder(lines, {p + "Checking for video format D3DFMT_X8R8G8B8.",
                                        p + "Checking for video format D3DFMT_X8R8G8B8.",
                                        p + "Checking for video format D3DFMT_A8R8G8B8.",
                                        p + "Checking for video format D3DFMT_R5G6B5.",
                                        p + "Checking for video format D3DFMT_X1R5G5B5.",
                                        p + "No suitable format found, trying windowed.",
                                        p + "Running windowed, forcing desktop video mode D3DFMT_X8R8G8B8."}),
            "");
  engine.reset();
  EXPECT_EQ(storedValue("bFullScreen"), "No");
}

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
    graphics().viewportWidth = c.w;
    graphics().viewportHeight = c.h;
    ASSERT_TRUE(graphics().restorePresentation(false));
    EXPECT_EQ(graphics().pixelScale, c.scale);
  }
}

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

// Counts how often it is told that the presentation was restored.
struct RestoreProbe : QelBase {
  void onPresentationRestored() override { ++restored; }
  int restored = 0;
};

TEST_F(GraphicsTest, ALostDeviceIsResetOnceItCanBeAndEveryObjectIsTold) {
  writeGraphicsConfig("videoModeWidth=1280\r\nvideoModeHeight=1024\r\n");
  build();
  RestoreProbe probe;
  Context top;
  plat::GfxDevice& device = *graphics().dxDevice;
  engine->frame(&top);

  device.testLoseDevice();
  mark("-- lost");
  engine->frame(&top);
  engine->frame(&top);
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  EXPECT_EQ(probe.restored, 0);
  const std::string lost = "(0x88760868).";
  EXPECT_EQ(firstMissingInOrder(linesSince("-- lost"),
                                {"Qel::frame(): OK dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST " + lost,
                                 "Qel::changeQELmode(): Mode change complete.",
                                 "Qel::frame(): FROZEN dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST " +
                                     lost}),
            "");
  // A reset while the device cannot take one fails and changes nothing more.
  graphics().pixelScale = V3(9, 9, 9);
  mark("-- early");
  EXPECT_FALSE(graphics().restorePresentation(true));
  EXPECT_EQ(graphics().pixelScale, V3(9, 9, 9));
  const std::vector<std::string> early = linesSince("-- early");
  EXPECT_TRUE(has(early, "QelGraphics::restorePresentation(): dxDevice->Reset() returned D3DERR_DEVICELOST " + lost));
  EXPECT_FALSE(has(early, "QelGraphics::restorePresentation(): Notifying " +
                              std::to_string(engine->liveObjects.getCount()) + " objects."));

  device.testEndDeviceLoss();
  mark("-- back");
  const int live = engine->liveObjects.getCount();
  engine->frame(&top);
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  EXPECT_EQ(probe.restored, 1);
  EXPECT_EQ(graphics().pixelScale, V3(1, 1, 1));
  const std::string p = "QelGraphics::";
  EXPECT_EQ(firstMissingInOrder(linesSince("-- back"),
                                {p + "calcClosestMatchParameters(): Requested mode 1280x1024, fullscreen "
                                     "D3DFMT_X8R8G8B8 (32bpp).",
                                 p + "calcClosestMatchParameters(): Letterboxing.",
                                 p + "restorePresentation(): dxDevice->Reset() returned S_OK.",
                                 p + "setGlobalRenderState(): Device validation: PASSED (S_OK, 1 passes required).",
                                 p + "restorePresentation(): Notifying " + std::to_string(live) + " objects.",
                                 "Qel::changeQELmode(): Changing mode from 1 to 2."}),
            "");
  // The reset put the device's states back to their defaults; the engine's are set again.
  uint32_t blend = 0, cull = 0, alphaTest = 0;
  device.getRenderState(plat::GfxRenderState::AlphaBlendEnable, blend);
  device.getRenderState(plat::GfxRenderState::CullMode, cull);
  device.getRenderState(plat::GfxRenderState::AlphaTestEnable, alphaTest);
  EXPECT_EQ(blend, 1u);
  EXPECT_EQ(cull, plat::GfxCull::None);
  EXPECT_EQ(alphaTest, 1u);
  engine->frame(&top);
  EXPECT_EQ(engine->qelMode, MODE_OK);
}

TEST_F(GraphicsTest, OnlyChangesThatNeedANewDeviceRestartIt) {
  writeGraphicsConfig("bFullScreen=No\r\nvideoModeWidth=800\r\nvideoModeHeight=600\r\n");
  build();
  QelGraphics& g = graphics();
  struct Case {
    const char* what;
    int32_t w, h;
    bool full, letterbox, bilinear, vsync;
    bool restart;
  } const cases[] = {
      {"same, sizes kept", -1, -1, false, true, true, false, false},
      {"filter", 800, 600, false, true, false, false, false},
      {"vsync", -1, -1, false, true, false, true, true},
      {"letterbox", -1, -1, false, false, false, true, true},
      {"full screen", -1, -1, true, false, false, true, true},
      {"mode", 1280, 1024, true, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine->bDeviceRestartRequested = false;
    mark("-- change");
    g.changePresentationParameters(c.w, c.h, c.full, c.letterbox, c.bilinear, c.vsync);
    const std::vector<std::string> lines = linesSince("-- change");
    EXPECT_EQ(engine->bDeviceRestartRequested, c.restart);
    EXPECT_EQ(has(lines, "QelGraphics::changePresentationParameters(): Restarting to apply configuration."), c.restart);
    EXPECT_EQ(has(lines, "QelGraphics::setGlobalRenderState(): Device validation: PASSED (S_OK, 1 passes required)."),
              !c.restart);
    EXPECT_EQ(g.bBilinearFilter, c.bilinear);
  }
  uint32_t filter = 0;
  g.dxDevice->getTextureStageState(0, plat::GfxTextureStageState::MagFilter, filter);
  EXPECT_EQ(filter, plat::GfxTextureFilter::Point) << "the filter change took effect at once";

  // The frame that sees the request freezes the engine; the next one resets
  // the device with the new settings.
  engine->bDeviceRestartRequested = true;
  engine->frame(nullptr);
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  engine->frame(nullptr);
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  EXPECT_TRUE(g.bFullScreen);
  EXPECT_EQ(g.backBufferWidth, 1280);
  EXPECT_EQ(g.backBufferHeight, 1024);
  EXPECT_EQ(g.viewportRect, (Rect{0, 0, 1024, 1280})) << "letterboxing is off now";
}

} // namespace
