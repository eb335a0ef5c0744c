// Whole runs of the game executable, headless, in a data folder of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/StringUtils.h"
#include "e2e/Zk5Run.h"
#include "file/PackedDataFile.h"
#include "gfx/MemoryImageFile.h"
#include "plat/Process.h"
#include "support/LineOrder.h"
#include "support/TempFolder.h"

namespace StartupTest {

namespace fs = std::filesystem;

namespace {

using namespace e2e;

TEST_F(Zk5Run, StartsInOrderRunsItsFramesAndExitsCleanly) {
  // Enough frames for the loading screen's slices to reach the second phase.
  plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", "10"}});
  ASSERT_TRUE(result.started);
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Application: ZK5 v5.00vkr.b ");
  EXPECT_EQ(firstMissingInOrder(lines, {"Command-line parameter: [-safe]",
                                        "ErrorManager::ErrorManager(): Starting...",
                                        "TimeKeeper::TimeKeeper(): Starting...",
                                        "TimeKeeper::TimeKeeper(): Started.",
                                        "FileManager::FileManager(): Starting...",
                                        "HQ2X: 1",
                                        "ResourceManager::ResourceManager(): Starting...",
                                        "FontGDI::FontGDI(): Creating GDI font (height=12 pixels, raw=12).",
                                        "FontGDI::FontGDI(): fontBaselineRaw=9, fontUppercaseLineRaw=2, "
                                        "fontLowercaseLineRaw=4",
                                        "Qel::Qel(): Started.",
                                        "Global::loadManifestSheet(): Picture gfx/gui/game/progressbar.tga loaded as "
                                        "'gui-game-progressBar' (2 skins).",
                                        "Global::loadManifestSheet(): Picture gfx/gui/game/mousepointer.tga loaded as "
                                        "'mousePointer' (2 skins).",
                                        "Loader::Loader(): Loading resources...",
                                        "createQEL(): Entering game loop.",
                                        "Loader::loadStuff(): Single language mode (0).",
                                        "Global::initPostLoader(): Global initialization complete at t=*",
                                        "Qel::~Qel(): Initiating shutdown..."}),
            "");
  size_t version = 0;
  while (version < lines.size() && lines[version].rfind("Version: QelQDX build ", 0) != 0) ++version;
  ASSERT_LT(version, lines.size());
  EXPECT_EQ(lines[version - 1].rfind("Log date: ", 0), 0u) << "the version follows the log's header";
  // The machine's report comes between the version and the error manager.
  EXPECT_EQ(lines[version + 1], "Qel::dumpSystemInfo(): Operating system version : <unknown>");
  size_t report = version + 1;
  while (report < lines.size() && (lines[report].rfind("Qel::dumpSystemInfo(): ", 0) == 0 ||
                                   lines[report].rfind("QelProcessEntry::dump(): ", 0) == 0))
    ++report;
  ASSERT_LT(report, lines.size());
  EXPECT_EQ(lines[report - 1].rfind("QelProcessEntry::dump(): ", 0), 0u) << "the report ends with the process tree";
  EXPECT_EQ(lines[report], "ErrorManager::ErrorManager(): Starting...");

  // The tail: the frame count, then the fourteen steps (services log their own
  // closing lines between them; the file manager's inside step 11) and, with
  // the debug lock closed, no leak report.
  size_t rendered = 0;
  while (rendered < lines.size() && lines[rendered].rfind("Qel::~Qel(): Rendered 10 frames, avg=", 0) != 0) ++rendered;
  ASSERT_LT(rendered, lines.size());
  std::vector<std::string> steps;
  for (size_t k = rendered + 1; k < lines.size(); ++k) {
    if (lines[k].rfind("Qel::~Qel(): ", 0) == 0 || lines[k].rfind("FileManager::~FileManager(): ", 0) == 0)
      steps.push_back(lines[k]);
  }
  std::vector<std::string> expected;
  for (int step = 1; step <= 14; ++step) {
    expected.push_back("Qel::~Qel(): " + std::to_string(step) + "...");
    // The main archive of the first start-up phase and the language, level
    // and glyph-page archives of the loading steps are still open.
    if (step == 11) expected.push_back("FileManager::~FileManager(): 4 opened WAD files.");
  }
  expected.push_back("Qel::~Qel(): Done. Clean exit.");
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  // Every text of the built-in table is there and no formatted text fell back to English.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("is missing from language"), std::string::npos) << line;
    EXPECT_EQ(line.find("has other format specifiers"), std::string::npos) << line;
  }

  // A first run writes the user configuration with the engine's defaults; the
  // single language of the static configuration became the language of the run.
  const std::string config = readFile(dataFolder() + "ZK5.cfg");
  EXPECT_NE(config.find("[Qel]\r\n"
                        "bTickWhilePaused=No\r\n"
                        "debugCode=1\r\n"
                        "debugLevel=0\r\n"
                        "defaultLanguage=0\r\n"
                        "warning=Do NOT modify this file unless you are explicitly instructed to do so!\r\n"),
            std::string::npos)
      << config;
  EXPECT_NE(config.find("[FontCache]\r\ncacheTTLframes=2\r\n"), std::string::npos) << config;
}

TEST_F(Zk5Run, TheDebugCodeOpensTheLockAndTheLeakReport) {
  writeFile(dataFolder() + "ZK5.cfg", "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\ndebugLevel=3\r\ndefaultLanguage=0\r\n");
  plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", "10"}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> lines = log();
  // With the lock open the first start-up phase lists the class array and the
  // record sizes, and mounting the main archive lists its contents: the
  // generated pictures with their descriptions, in name order.
  const std::string contents =
      "FileManager::useWad(): " + fs::path(ZK5_EXE_PATH).parent_path().string() + "/ZK5.dat WAD contents: ";
  EXPECT_EQ(firstMissingInOrder(lines, {"Console::print(): > sizeof(ProfileManager)=1100648",
                                        contents + "gfx/gui/game/mousepointer.tga @ *",
                                        contents + "gfx/gui/game/mousepointer.tga.ini.preload @ *",
                                        contents + "gfx/gui/game/progressbar.tga @ *",
                                        contents + "gfx/gui/game/progressbar.tga.ini.preload @ *",
                                        "Global::loadManifestSheet(): Picture gfx/gui/game/progressbar.tga loaded as *",
                                        "Global::loadManifestSheet(): Picture gfx/gui/game/mousepointer.tga loaded as *",
                                        "Global::initPostLoader(): Global initialization complete at t=*"}),
            "");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "Qel::~Qel(): 14...");
  EXPECT_EQ(lines[lines.size() - 2], "Qel::~Qel(): Objects still allocated (memory leaks?): 0");
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  const std::string config = readFile(dataFolder() + "ZK5.cfg");
  EXPECT_NE(config.find("debugLevel=3\r\n"), std::string::npos) << config;
  EXPECT_NE(config.find("defaultLanguage=0\r\n"), std::string::npos) << config;
}

TEST_F(Zk5Run, TheWindowsCloseRequestEndsTheRunBeforeItsFrameLimit) {
  const std::string script = data.path() + "/close.script";
  writeFile(script, "3 close\n");
  plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", "50"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> lines = log();
  EXPECT_EQ(firstMissingInOrder(lines, {"Qel::~Qel(): Rendered 2 frames, avg=*", "Qel::~Qel(): Done. Clean exit."}),
            "");
}


TEST_F(Zk5Run, AnF9ScreenshotShowsTheMousePointerWhereTheMouseIs) {
  // Space skips the intro and the logo screen to the main menu, which shows the
  // pointer; the mouse then moves (the first event switches the input to the
  // mouse, the second places it), and F9 takes the screenshot a few frames later.
  const Picture picture =
      screenshotOfRun("5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n15 key down 0x39\n16 key up 0x39\n"
                      "35 mouse move 100 120\n36 mouse move 100 120\n45 key down 0x43\n46 key up 0x43\n", 50);
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 480);

  // The pointer is an arrow filled with its sheet's colour (data/resources.manifest):
  // its 32x32 skin lies beside the mouse point and nowhere else, the arrow taller
  // than it is wide.
  constexpr uint32_t kSheetColour = 0xe0a020;
  int count = 0, left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != kSheetColour) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GT(count, 0) << "no pointer in the screenshot";
  EXPECT_GE(left, 100 - 32);
  EXPECT_LE(right, 100 + 32);
  EXPECT_GE(top, 120 - 32);
  EXPECT_LE(bottom, 120 + 32);
  EXPECT_GE(right - left, 8);
  EXPECT_GE(bottom - top, 16);
  EXPECT_GT(bottom - top, right - left);
  // Where the pointer was before the mouse moved (the screen's centre) it is not.
  EXPECT_NE(picture.at(416, 256), kSheetColour);
}

TEST_F(Zk5Run, AnF9ScreenshotInTheLogoScreenShowsTheLogoInTheMiddle) {
  // The logo screen is the first on top once loading is done.
  const Picture picture = screenshotOfRun("30 key down 0x43\n31 key up 0x43\n", 35);
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 480);
  // The logo sheet is 256 x 128 and the screen 800 x 480 units in as many
  // pixels: the logo covers the middle and the rest is the screen's black.
  int inside = 0, outside = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) == 0) continue;
      if (x >= 272 - 2 && x < 528 + 2 && y >= 176 - 2 && y < 304 + 2) ++inside;
      else ++outside;
    }
  }
  EXPECT_GT(inside, 2000) << "the logo shows";
  EXPECT_EQ(outside, 0);
}

TEST_F(Zk5Run, WithTheFrameRateSettingOnAnF9ScreenshotShowsTheFigureInTheTopRightCorner) {
  // A stored configuration record with only the frame-rate setting on; the
  // logo screen is on top at the screenshot.
  std::vector<uint8_t> record(3288, 0);
  record[3060] = 1;
  std::string folder = dataFolder();
  folder.pop_back();
  fs::create_directories(folder);
  ASSERT_TRUE(saveDataFile(record.data(), uint32_t(record.size()), fromUtf8(folder), u"ZK5.hst", u"5.00vkr"));
  const Picture picture = screenshotOfRun("30 key down 0x43\n31 key up 0x43\n", 35);
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 480);

  // The figure is the only thing beside the logo: white glyphs of the small
  // font right-aligned two units inside the screen's top-right corner.
  int white = 0, left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t colour = picture.at(x, y);
      if (colour == 0 || (x >= 272 - 2 && x < 528 + 2 && y >= 176 - 2 && y < 304 + 2)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      if (colour == 0xffffff) ++white;
    }
  }
  ASSERT_GE(right, 0) << "no figure in the screenshot";
  EXPECT_GT(white, 0) << "the glyphs' inside is white";
  EXPECT_GE(right, 800 - 2 - 4);
  EXPECT_LE(right, 800 - 2);
  EXPECT_GE(top, 2);
  EXPECT_LE(bottom, 2 + 16) << "one line of the small font";
  // At least a digit, the point and the tenths: "%.1lf" of a frame rate,
  // which on a loaded machine may be a single digit.
  EXPECT_GE(right - left, 8);
  EXPECT_LE(right - left, 60);
  int glyphRuns = 0;
  bool bInk = false;
  for (int x = left; x <= right; ++x) {
    bool bColumnInk = false;
    for (int y = top; y <= bottom; ++y) bColumnInk = bColumnInk || picture.at(x, y) != 0;
    if (bColumnInk && !bInk) ++glyphRuns;
    bInk = bColumnInk;
  }
  EXPECT_GE(glyphRuns, 3) << "separate glyphs";
}

// A copy of the executable in a folder of its own, beside a static configuration of the test's.
class Zk5Copy : public Zk5Run {
 protected:
  std::string install(const char* staticConfig) {
    const std::string exe = program.path() + "/zk5";
    fs::copy_file(ZK5_EXE_PATH, exe);
    if (staticConfig) writeFile(program.path() + "/ZK5.cfg.static", staticConfig);
    return exe;
  }
  TempFolder program;
};

const char* const kStaticConfig =
    "\xEF\xBB\xBF[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n"
    "[Language]\r\nlanguageMask=1\r\nsingleLanguage=0\r\n";

TEST_F(Zk5Copy, AStaticConfigurationMissingAKeyOrTheFileOrTheMainArchiveOrABadFactorIsFatal) {
  struct Case {
    const char* staticConfig;
    const char* message;
  } const cases[] = {
      {"\xEF\xBB\xBF[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\n"
       "[Language]\r\nlanguageMask=\r\nsingleLanguage=0\r\n",
       "Error: Key 'hq2x' could not be found in section 'Graphics'.\n Function: MemoryIniFile::getString()"},
      {nullptr, "ZK5.cfg.static verification failed"},
      // Picture sizes are divided by the factor: only 1 and 2 are factors.
      {"\xEF\xBB\xBF[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\nhq2x=0\r\n"
       "[Language]\r\nlanguageMask=1\r\nsingleLanguage=0\r\n",
       "Error: Key 'hq2x' in section 'Graphics' must be 1 or 2, not 0.\n Function: StaticConfiguration::StaticConfiguration()"},
      {"\xEF\xBB\xBF[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\nhq2x=3\r\n"
       "[Language]\r\nlanguageMask=1\r\nsingleLanguage=0\r\n",
       "Error: Key 'hq2x' in section 'Graphics' must be 1 or 2, not 3."},
      // Without the main archive beside it the first start-up phase cannot mount it.
      {kStaticConfig, "Error: Failed to open file "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    fs::remove_all(program.path());
    fs::create_directories(program.path());
    const std::string exe = install(c.staticConfig);
    plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", "2"}}, exe);
    ASSERT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_NE(result.errorOutput.find(c.message), std::string::npos) << result.errorOutput;
    const std::vector<std::string> lines = log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ErrorManager::error(): Forced exit.");
  }
}

// A solid picture file of that colour (0xRRGGBB), written through the engine's own writers.
void writeBrandingPicture(const std::string& path, uint32_t colour, bool bJpeg) {
  MemoryImageFile image(200, 100);
  for (int k = 0; k < 200 * 100; ++k) image.pImageData[k] = 0xFF000000u | colour;
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(bJpeg ? image.saveJPG(95, fromUtf8(path)) : image.saveTGA(fromUtf8(path)));
}

// Whether the picture has a pixel near that colour (JPEG shifts colours a little).
bool showsColour(const Picture& picture, uint32_t colour) {
  auto near = [](uint32_t a, uint32_t b, int shift) {
    return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) <= 12;
  };
  for (uint32_t p : picture.pixels)
    if (near(p, colour, 0) && near(p, colour, 8) && near(p, colour, 16)) return true;
  return false;
}

TEST_F(Zk5Copy, BrandingPicturesBesideTheProgramShowInTurnAndADamagedOneIsLoggedAndLeftOut) {
  const std::string exe = install(nullptr);
  for (const char* archive : {"ZK5.cfg.static", "ZK5.dat", "ZK5.dat.language", "ZK5.dat.levels", "ZK5.dat.1252"})
    fs::copy_file(fs::path(ZK5_EXE_PATH).parent_path() / archive, fs::path(program.path()) / archive);
  constexpr uint32_t kFirst = 0xC02020, kSecond = 0x20C040, kChannel = 0x2040E0;
  writeBrandingPicture(program.path() + "/branding/splash1.jpg", kFirst, true);
  writeBrandingPicture(program.path() + "/branding/splash2.jpg", kSecond, true);
  writeBrandingPicture(program.path() + "/channel.tga", kChannel, false);
  writeFile(program.path() + "/branding/splash3.jpg", "not a picture");
  // Frames of 10 ms: F9 at 1.0 s, 4.0 s and 7.0 s of the start-up screens
  // (splash 1 from 0, splash 2 from 3 s, the logos from 6 s).
  const std::string script = data.path() + "/script.txt";
  writeFile(script, "100 key down 0x43\n101 key up 0x43\n400 key down 0x43\n401 key up 0x43\n"
                    "700 key down 0x43\n701 key up 0x43\n");
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "710"}, {"ZK5_SCRIPT", script}}, exe);
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  const Picture first = readBmp(readFile(shots[0])), second = readBmp(readFile(shots[1])),
                logos = readBmp(readFile(shots[2]));
  EXPECT_TRUE(showsColour(first, kFirst) && !showsColour(first, kSecond));
  EXPECT_TRUE(showsColour(second, kSecond) && !showsColour(second, kFirst));
  EXPECT_TRUE(showsColour(logos, kChannel)) << "the channel logo";
  ASSERT_EQ(logos.width, 800);
  // The maker's logo left of the centre, the channel's right of it.
  int leftInk = 0, rightInk = 0;
  for (int y = 0; y < logos.height; ++y)
    for (int x = 0; x < logos.width; ++x)
      if (logos.at(x, y) != 0) (x < 400 ? leftInk : rightInk) += 1;
  EXPECT_GT(leftInk, 1000);
  EXPECT_GT(rightInk, 1000);
  const std::string damaged = "Loader::brandingStep(): Damaged file " + program.path() + "/branding/splash3.jpg (";
  const std::vector<std::string> lines = log();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(damaged, 0) == 0; }));
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
}

} // namespace

// The archives beside the copied executable, linked to the build's.
void linkArchivesBeside(const std::string& folder) {
  const fs::path built = fs::path(ZK5_EXE_PATH).parent_path();
  for (const char* name : {"ZK5.dat", "ZK5.dat.language", "ZK5.dat.levels", "ZK5.dat.1252"})
    fs::create_symlink(built / name, fs::path(folder) / name);
}

TEST_F(Zk5Copy, TheLanguageButtonRestartsTheProgramOnTheFlagScreenWhoseFlagLeadsToTheMainMenu) {
  const char* const multiLanguage =
      "\xEF\xBB\xBF[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n"
      "[Language]\r\nlanguageMask=1\r\nsingleLanguage=-1\r\n";
  // The start-up screens skipped, the first pilot "P", then OPTIONSDOTS and Language.
  const std::string toTheRestart = "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n"
                                   "15 key down 0x39\n16 key up 0x39\n20 char 80\n21 char 13\n"
                                   "30 mouse move 400 390\n31 mouse move 400 390\n33 mouse down 0 400 390\n"
                                   "35 mouse up 0 400 390\n"
                                   "40 mouse move 400 390\n41 mouse move 400 390\n43 mouse down 0 400 390\n"
                                   "45 mouse up 0 400 390\n";
  // The one flag in the middle of the screen, clicked again and again until
  // the new loading screen shows it; the start-up screens skipped once more.
  std::string pickTheFlag;
  for (int frame = 60; frame < 200; frame += 10)
    pickTheFlag += std::to_string(frame) + " mouse move 400 240\n" + std::to_string(frame + 2) +
                   " mouse down 0 400 240\n" + std::to_string(frame + 4) + " mouse up 0 400 240\n";
  for (int frame = 210; frame < 260; frame += 10)
    pickTheFlag += std::to_string(frame) + " key down 0x39\n" + std::to_string(frame + 1) + " key up 0x39\n";
  for (const bool bPick : {false, true}) {
    SCOPED_TRACE(bPick ? "the flag picked" : "ended on the flag screen");
    fs::remove_all(program.path());
    fs::remove_all(dataFolder());
    fs::create_directories(program.path());
    const std::string exe = install(multiLanguage);
    linkArchivesBeside(program.path());
    const std::string script = program.path() + "/script.txt";
    writeFile(script, toTheRestart + (bPick ? pickTheFlag : std::string()));
    const plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "300"}, {"ZK5_SCRIPT", script}}, exe);
    ASSERT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::vector<std::string> lines = log();
    const auto after = [&](std::vector<std::string>::const_iterator from, const std::string& text) {
      return std::find_if(from, lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    const auto asked = after(lines.begin(), "Multilanguage mode (-1).");
    ASSERT_NE(asked, lines.end()) << "the new start asks for the language";
    const std::string settings = readFile(dataFolder() + "ZK5.cfg");
    if (!bPick) {
      EXPECT_EQ(after(asked, "Global initialization complete"), lines.end()) << "the run ended on the flag screen";
      EXPECT_NE(settings.find("defaultLanguage=-1\r\n"), std::string::npos) << settings;
      continue;
    }
    const auto menu = after(asked, "Global initialization complete");
    ASSERT_NE(menu, lines.end()) << "the flag let the loading screen go on";
    EXPECT_NE(after(menu, "Global::saveUserData(): Saving."), lines.end()) << "the main menu came on top";
    EXPECT_NE(settings.find("defaultLanguage=0\r\n"), std::string::npos) << settings;
  }
}

}  // namespace StartupTest
