// The graphics service's start-up: its settings in the user configuration,
// "-safe", the mode list and the adapter and capability report in the log.

#include <gtest/gtest.h>

#include "gfx/VideoMode.h"
#include "support/gfx/GraphicsFixture.h"

namespace QelGraphicsSetupTest {

namespace {

using graphicstest::GraphicsTest;

// While the run lasts the configuration holds the defaults, -1 for both sides, though the
// desktop's 1920x1080 is in use. The numbers in use reach the store only when the engine is
// destroyed, so the defaults are checked first and the stored mode last.
TEST_F(GraphicsTest, AFirstRunWritesEveryKeyWithItsDefaultAndStoresTheModeInUse) {
  build();
  MemoryIniFile& config = *engine->pUserConfig;
  const struct {
    const char16_t* key;
    const char16_t* value;
  } defaults[] = {
      {u"videoModeWidth", u"-1"},         {u"videoModeHeight", u"-1"},
      {u"texelAlignment.x", u"0.50000000"}, {u"texelAlignment.y", u"-0.50000000"},
      {u"texelAlignment.z", u"0.00000000"}, {u"bFullScreen", u"Yes"},
      {u"bBilinearFilter", u"Yes"},       {u"bUseHardwareTL", u"Yes"},
      {u"bUseVSync", u"No"},              {u"bEnableFontCache", u"Yes"},
      {u"bSimulate256x256TextureHW", u"Yes"}, {u"bAllowLetterbox", u"Yes"},
  };
  // The count makes sure that no key beyond those in the table is written.
  EXPECT_EQ(config.section(u"QelGraphics").size(), std::size(defaults));
  for (const auto& d : defaults) {
    SCOPED_TRACE(toUtf8(d.key));
    EXPECT_EQ(config.getString(u"QelGraphics", d.key), d.value);
  }
  EXPECT_EQ(graphics().texelAlignment, V3(0.5f, -0.5f, 0.0f));
  EXPECT_EQ(graphics().screenWidth, 800);
  EXPECT_EQ(graphics().screenHeight, 480);
  // Height over width: 480 / 800.
  EXPECT_FLOAT_EQ(graphics().screenAspect, 0.6f);

  // The desktop's mode in full screen, stretched: no bars for 16:9.
  EXPECT_TRUE(graphics().bFullScreen);
  EXPECT_EQ(graphics().backBufferWidth, 1920);
  EXPECT_EQ(graphics().backBufferHeight, 1080);
  EXPECT_EQ(graphics().bitsPerPixel, 32);
  EXPECT_EQ(graphics().viewportRect, (QelGraphics::ViewportRect{0, 0, 1080, 1920}));
  EXPECT_EQ(graphics().workArea.bottom, 1040);

  const std::vector<std::string> lines = data.logLines();
  // This checks presence and order only; other lines, such as the adapter's details, may stand
  // between these.
  EXPECT_EQ(firstMissingInOrder(lines, {"QelGraphics::QelGraphics(): Starting...",
                                        "QelGraphics::dumpAdapterInfo(): Adapter information:",
                                        "QelGraphics::buildVideoModeList(): Supported adapter modes:",
                                        "QelGraphics::buildVideoModeList(): Sorted adapter modes:",
                                        "QelGraphics::QelGraphics(): Using hardware T&L.",
                                        "QelGraphics::QelGraphics(): Desktop resolution is 1920x1080 D3DFMT_X8R8G8B8 @ 60 Hz.",
                                        "QelGraphics::calcClosestMatchParameters(): Requested mode 1920x1080, "
                                        "fullscreen D3DFMT_X8R8G8B8 (32bpp).",
                                        "QelGraphics::QelGraphics(): Available texture memory: 536870912",
                                        "QelGraphics::setGlobalRenderState(): Device validation: PASSED (S_OK, 1 "
                                        "passes required).",
                                        "QelGraphics::QelGraphics(): Started."}),
            "");
  EXPECT_FALSE(has(lines, "QelGraphics::restorePresentation(): dxDevice->Reset() returned S_OK."))
      << "the start-up does not reset the device";

  // Destroying the engine stores the settings, now with the mode in use in place of -1.
  engine.reset();
  EXPECT_EQ(storedValue("videoModeWidth"), "1920");
  EXPECT_EQ(storedValue("videoModeHeight"), "1080");
  EXPECT_EQ(storedValue("bFullScreen"), "Yes");
  EXPECT_EQ(storedValue("bUseHardwareTL"), "Yes");
}

// Only a negative side is replaced: the width becomes the desktop's 1920 while the height stays
// 600. The pair need not be a mode of the adapter, since the run is windowed.
TEST_F(GraphicsTest, NegativeSidesTakeTheDesktopsEachOnItsOwn) {
  writeGraphicsConfig("videoModeWidth=-1\r\nvideoModeHeight=600\r\nbFullScreen=No\r\nbUseHardwareTL=No\r\n");
  build();
  EXPECT_EQ(graphics().videoModeWidth, 1920);
  EXPECT_EQ(graphics().videoModeHeight, 600);
  EXPECT_TRUE(has(data.logLines(), "QelGraphics::QelGraphics(): Hardware T&L is not available (or disabled)."));
}

// Three safe runs in a row share one store. "-safe" replaces the mode and the full-screen flag for
// the run only, so the store must keep 1280x1024 and Yes until another mode is picked.
TEST_F(GraphicsTest, SafeRunsStartWindowedAt800x600AndKeepTheStoredDisplaySettings) {
  writeGraphicsConfig("videoModeWidth=1280\r\nvideoModeHeight=1024\r\nbFullScreen=Yes\r\nbBilinearFilter=Yes\r\n");
  setCommandLineParameters({u"-safe"});
  build();
  EXPECT_FALSE(graphics().bFullScreen);
  EXPECT_EQ(graphics().videoModeWidth, 800);
  EXPECT_EQ(graphics().videoModeHeight, 600);
  EXPECT_EQ(graphics().backBufferWidth, 800);
  // The window keeps the width and takes 800 * 0.6 = 480 as its height.
  EXPECT_EQ(graphics().backBufferHeight, 480);
  // A setting "-safe" does not touch is stored as usual.
  graphics().bBilinearFilter = false;
  engine.reset();
  EXPECT_EQ(storedValue("videoModeWidth"), "1280");
  EXPECT_EQ(storedValue("videoModeHeight"), "1024");
  EXPECT_EQ(storedValue("bFullScreen"), "Yes");
  EXPECT_EQ(storedValue("bBilinearFilter"), "No");

  // Settings applied again with the run's own mode (the loading screen's and
  // the option pages' apply) leave the stored mode alone, also with a new filter.
  build();
  // A size of -1 and the run's 800x600 spelled out both count as no new choice of mode, so neither
  // call may replace the stored one.
  graphics().changePresentationParameters(-1, -1, false, true, false, false);
  graphics().changePresentationParameters(800, 600, false, true, true, false);
  engine.reset();
  EXPECT_EQ(storedValue("videoModeWidth"), "1280");
  EXPECT_EQ(storedValue("bFullScreen"), "Yes");

  // What the player chooses during a safe run is theirs and is stored.
  build();
  // 1024x768 differs from the run's 800x600, which makes it a choice. The mode is then stored as a
  // whole: bFullScreen turns to No although the run was windowed already.
  graphics().changePresentationParameters(1024, 768, false, true, true, false);
  engine.reset();
  EXPECT_EQ(storedValue("videoModeWidth"), "1024");
  EXPECT_EQ(storedValue("videoModeHeight"), "768");
  EXPECT_EQ(storedValue("bFullScreen"), "No");
}

// The order is by width, then by height, as the four modes 1280 wide show. The adapter's own list
// carries format and refresh rate as well; the sorted one keeps a single entry for a size.
TEST_F(GraphicsTest, TheModeListIsSortedWithoutRepeatsAndLogged) {
  build();
  const std::vector<std::string> lines = data.logLinesFrom("QelGraphics::buildVideoModeList(): Sorted adapter modes:");
  // The heading and ten modes; with fewer lines the iterators below would pass the end.
  ASSERT_GE(lines.size(), 11u);
  const std::vector<std::string> sorted(lines.begin() + 1, lines.begin() + 11);
  const std::string p = "QelGraphics::buildVideoModeList():  ";
  EXPECT_EQ(sorted, (std::vector<std::string>{p + "640x480 (4:3)", p + "800x600 (4:3)", p + "1024x768 (4:3)",
                                              p + "1280x720 (16:9)", p + "1280x768 (5:3)", p + "1280x800 (16:10)",
                                              p + "1280x1024 (5:4)", p + "1680x1050 (16:10)",
                                              p + "1920x1080 (16:9)", p + "2560x1080"}));
  EXPECT_TRUE(has(data.logLines(), "QelGraphics::buildVideoModeList():  2560x1080 D3DFMT_X8R8G8B8 @ 75 Hz."));

  // Added out of order and twice: still sorted, one of each.
  graphics().addVideoMode(1280, 900);
  graphics().addVideoMode(1280, 900);
  // This one goes to the front. Small sizes are left out while the list is built, not by
  // addVideoMode(), which takes 100x100 as it is.
  graphics().addVideoMode(100, 100);
  std::vector<std::string> texts;
  for (BasicLink* c = graphics().videoModes.pFirstChild; c; c = c->pNext)
    texts.push_back(toUtf8(static_cast<VideoMode*>(c)->toString()));
  // Ten modes plus two new sizes. With 100x100 at 0, 1280x900 lands at 7, between 1280x800 at 6
  // and 1280x1024 at 8.
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts.front(), "100x100 (1:1)");
  EXPECT_EQ(texts[7], "1280x900");
  EXPECT_EQ(texts[8], "1280x1024 (5:4)");
}

TEST_F(GraphicsTest, WithTheDebugLockOpenTheSmallModesAreListedToo) {
  // The engine is made directly and not through build(), since the flag is a constructor argument
  // and the mode list is already filled during construction.
  engine = std::make_unique<GfxCore>(GfxCore::DEBUG_LOCK_OPEN);
  const VideoMode* first = static_cast<VideoMode*>(graphics().videoModes.pFirstChild);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->toString(), u"320x240 (4:3)");
  EXPECT_EQ(static_cast<VideoMode*>(first->pNext)->toString(), u"480x360 (4:3)");
}

// The fraction is matched with some slack: 1366 / 768 is 1.7786 and still counts as 16:9 (1.7778).
// 2560x1080 (2.370) and 1000x700 (1.429) are near none of the known shapes and print only their
// sides.
TEST(VideoModeText, CommonShapesGetTheirFractionsOthersTheirSides) {
  const struct {
    int32_t w, h;
    const char16_t* text;
  } cases[] = {{1024, 768, u"1024x768 (4:3)"},   {1280, 1024, u"1280x1024 (5:4)"}, {720, 480, u"720x480 (3:2)"},
               {1440, 900, u"1440x900 (16:10)"}, {1280, 768, u"1280x768 (5:3)"},   {1366, 768, u"1366x768 (16:9)"},
               {1600, 800, u"1600x800 (2:1)"},   {2560, 1080, u"2560x1080"},       {1000, 700, u"1000x700"}};
  for (const auto& c : cases) EXPECT_EQ(VideoMode(c.w, c.h).toString(), c.text);
}

// An unknown format still gets a text with its number, so a log line can name it. Its size is 0,
// with a log line for each such call. R8G8B8 shows that a format can have a name and still no
// size.
TEST_F(GraphicsTest, FormatNamesAndSizes) {
  build();
  EXPECT_EQ(QelGraphics::D3DFORMAT2string(plat::GfxFormat::D24S8), u"D3DFMT_D24S8");
  EXPECT_EQ(QelGraphics::D3DFORMAT2string(plat::GfxFormat::DXT1), u"D3DFMT_DXT1");
  EXPECT_EQ(QelGraphics::D3DFORMAT2string(plat::GfxFormat(12345)), u"unknown(12345)");
  EXPECT_EQ(QelGraphics::D3DFORMAT2bits(plat::GfxFormat::A2B10G10R10), 32);
  EXPECT_EQ(QelGraphics::D3DFORMAT2bits(plat::GfxFormat::X4R4G4B4), 16);
  mark("-- bits");
  EXPECT_EQ(QelGraphics::D3DFORMAT2bits(plat::GfxFormat(12345)), 0);
  EXPECT_EQ(QelGraphics::D3DFORMAT2bits(plat::GfxFormat::R8G8B8), 0);
  EXPECT_EQ(linesSince("-- bits"),
            (std::vector<std::string>{"-- bits", "QelGraphics::D3DFORMAT2bits(): Unhandled pixel format: unknown(12345)",
                                      "QelGraphics::D3DFORMAT2bits(): Unhandled pixel format: D3DFMT_R8G8B8"}));
}

// The ten lines after the heading are compared one for one; the capability report is only sampled,
// in order.
TEST_F(GraphicsTest, TheAdapterAndCapabilityReport) {
  build();
  const std::vector<std::string> info = data.logLinesFrom("QelGraphics::dumpAdapterInfo(): Adapter information:");
  ASSERT_GE(info.size(), 11u);
  const std::string p = "QelGraphics::dumpAdapterInfo(): ";
  EXPECT_EQ(std::vector<std::string>(info.begin() + 1, info.begin() + 11),
            (std::vector<std::string>{
                p + "Driver: zk5 software rasteriser", p + "Description: Software rasteriser, frames kept in memory",
                p + "DriverVersion (hex): Product(0x0001), Version(0x0000), SubVersion(0x0000), Build(0x0001)",
                p + "DriverVersion (decimal): Product(1), Version(0), SubVersion(0), Build(1)",
                p + "VendorId: 0x0", p + "DeviceId: 0x0", p + "SubSysId: 0x0", p + "Revision: 0x0",
                p + "DeviceIdentifier: 7a6b3501-5f0f-4c1d-9a3e514f46544746", p + "WHQLLevel: 0x0"}));

  // The capability lines have no method name; a value field names only its value.
  std::vector<std::string> caps = data.logLinesFrom("\tDeviceType:");
  ASSERT_GE(caps.size(), 3u);
  EXPECT_EQ(caps[0], "\tDeviceType: D3DDEVTYPE_HAL");
  EXPECT_EQ(caps[1], "\tAdapterOrdinal: 0");
  // A flag field takes two lines: the flags that are set, then the known ones that are not.
  // CursorCaps has none set, so its first line ends at the colon and both names follow as
  // unsupported.
  EXPECT_EQ(firstMissingInOrder(caps, {"\tCaps2: D3DCAPS2_CANRENDERWINDOWED D3DCAPS2_FULLSCREENGAMMA",
                                       "\t(unsupported)  D3DCAPS2_CANCALIBRATEGAMMA D3DCAPS2_NO2DDURING3DSCENE",
                                       "\tCursorCaps:",
                                       "\t(unsupported)  D3DCURSORCAPS_COLOR D3DCURSORCAPS_LOWRES",
                                       "\tMaxTextureWidth: 4096", "\tMaxVertexW: 10000000000.000000",
                                       "\tFVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK: 1", "\tVertexShaderVersion: 0x0",
                                       "\tMaxPixelShaderValue: 0.000000"}),
            "");

  // A field with every known flag set has no "(unsupported)" line.
  graphics().caps.CursorCaps = plat::GFXCURSORCAPS_COLOR | plat::GFXCURSORCAPS_LOWRES;
  // The report reads the caps field afresh, so changed flags show without a new device.
  graphics().dumpDeviceCaps();
  // The log now holds two reports, and the lines have to start at the newer one, whose text goes
  // on after the colon.
  caps = data.logLinesFrom("\tCursorCaps:");
  ASSERT_GE(caps.size(), 2u);
  EXPECT_EQ(caps[0], "\tCursorCaps: D3DCURSORCAPS_COLOR D3DCURSORCAPS_LOWRES");
  // DevCaps right after CursorCaps proves that no unsupported line stands between them; rfind()
  // from 0 tests only the start of the line.
  EXPECT_EQ(caps[1].rfind("\tDevCaps: ", 0), 0u);
  EXPECT_EQ(caps.back(), "\tMaxPixelShaderValue: 0.000000");
}

} // namespace

}  // namespace QelGraphicsSetupTest
