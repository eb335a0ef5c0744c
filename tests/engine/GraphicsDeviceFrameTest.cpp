// The engine's frames with the graphics service: a lost device freezes the
// engine until it can be reset, and changed settings that need a new device
// restart it through the next frames.

#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/Qel.h"
#include "support/gfx/GraphicsFixture.h"

namespace GraphicsDeviceFrameTest {

namespace {

using GraphicsTest = graphicstest::GraphicsFixture<Qel>;
using Rect = QelGraphics::ViewportRect;

// Counts how often it is told that the presentation was restored.
struct RestoreProbe : QelBase {
  // Needs no registration by the test: being a live object is enough to be told.
  void onPresentationRestored() override { ++restored; }
  int restored = 0;
};

TEST_F(GraphicsTest, ALostDeviceIsResetOnceItCanBeAndEveryObjectIsTold) {
  // Written before the engine is built; the requested mode shows up again in the log when the
  // device is reset.
  writeGraphicsConfig("videoModeWidth=1280\r\nvideoModeHeight=1024\r\n");
  build();
  RestoreProbe probe;
  Context top;
  // The reference is used on both sides of the reset, which works on the same device object.
  plat::GfxDevice& device = *graphics().dxDevice;
  engine->frame(&top);

  device.testLoseDevice();
  mark("-- lost");
  // The first frame finds the loss in the running mode and freezes; the second tests the device
  // again while frozen and stays there.
  engine->frame(&top);
  engine->frame(&top);
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  EXPECT_EQ(probe.restored, 0);
  const std::string lost = "(0x88760868).";
  // The lines must appear in this order, though others may stand between them; an empty result
  // means that none was missing.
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
  // The odd scale is a marker: it survives the failed reset here and gives way to 1, 1, 1 after
  // the successful one below.
  EXPECT_EQ(graphics().pixelScale, V3(9, 9, 9));
  const std::vector<std::string> early = linesSince("-- early");
  EXPECT_TRUE(has(early, "QelGraphics::restorePresentation(): dxDevice->Reset() returned D3DERR_DEVICELOST " + lost));
  // Objects may be told of a restoration after a successful reset, not after a failed attempt.
  EXPECT_FALSE(has(early, "QelGraphics::restorePresentation(): Notifying " +
                              std::to_string(engine->liveObjects.getCount()) + " objects."));

  device.testEndDeviceLoss();
  mark("-- back");
  // Counted before the frame, because the log names the number of objects notified during it.
  const int live = engine->liveObjects.getCount();
  engine->frame(&top);
  // The restored engine goes to the paused mode first; it takes one more frame to run again.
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
  // Read back from the device itself, so a reset that skipped the engine's render states would
  // show here.
  device.getRenderState(plat::GfxRenderState::AlphaBlendEnable, blend);
  device.getRenderState(plat::GfxRenderState::CullMode, cull);
  device.getRenderState(plat::GfxRenderState::AlphaTestEnable, alphaTest);
  EXPECT_EQ(blend, 1u);
  EXPECT_EQ(cull, plat::GfxCull::None);
  EXPECT_EQ(alphaTest, 1u);
  engine->frame(&top);
  EXPECT_EQ(engine->qelMode, MODE_OK);
}

// The cases build on one another: each row is compared with the settings the row before it left,
// so the order of the table matters. A size of -1 keeps the current one, and naming the current
// size, as the filter row does with 800 x 600, is no change either.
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
    // No frame runs inside the loop to take up the request, so it is cleared by hand before each
    // case.
    engine->bDeviceRestartRequested = false;
    mark("-- change");
    g.changePresentationParameters(c.w, c.h, c.full, c.letterbox, c.bilinear, c.vsync);
    const std::vector<std::string> lines = linesSince("-- change");
    EXPECT_EQ(engine->bDeviceRestartRequested, c.restart);
    EXPECT_EQ(has(lines, "QelGraphics::changePresentationParameters(): Restarting to apply configuration."), c.restart);
    // A change either asks for a restart or sets the render states again at once, so exactly one
    // of the two messages is expected.
    EXPECT_EQ(has(lines, "QelGraphics::setGlobalRenderState(): Device validation: PASSED (S_OK, 1 passes required)."),
              !c.restart);
    // The filter setting is stored in both cases, even when the device has yet to be restarted.
    EXPECT_EQ(g.bBilinearFilter, c.bilinear);
  }
  uint32_t filter = 0;
  g.dxDevice->getTextureStageState(0, plat::GfxTextureStageState::MagFilter, filter);
  EXPECT_EQ(filter, plat::GfxTextureFilter::Point) << "the filter change took effect at once";

  // The frame that sees the request freezes the engine; the next one resets
  // the device with the new settings.
  engine->bDeviceRestartRequested = true;
  // Freezing and resetting take a frame each, and neither needs a top screen.
  engine->frame(nullptr);
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  engine->frame(nullptr);
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  EXPECT_TRUE(g.bFullScreen);
  // The size comes from the last row of the table, asked for in the loop but applied by this
  // reset.
  EXPECT_EQ(g.backBufferWidth, 1280);
  EXPECT_EQ(g.backBufferHeight, 1024);
  // The viewport covers the whole back buffer; the rectangle gives the height, 1024, before the
  // width, 1280.
  EXPECT_EQ(g.viewportRect, (Rect{0, 0, 1024, 1280})) << "letterboxing is off now";
}

} // namespace

}  // namespace GraphicsDeviceFrameTest
