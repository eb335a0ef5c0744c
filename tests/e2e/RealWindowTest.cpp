// The game executable in a real window on the virtual X server of
// scripts/with-xvfb (the CTest test Zk5RealWindow.UnderXvfb).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "plat/Process.h"
#include "platform/RootGrab.h"
#include "support/TempFolder.h"

namespace RealWindowTest {

namespace {

bool onVirtualDisplay() {
  const char* flag = std::getenv("ZK5_TEST_REAL_DISPLAY");
  return flag && std::string(flag) == "1";
}

TEST(RealWindow, TheProgramOpensItsWindowRunsAndClosesCleanly) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through Zk5RealWindow.UnderXvfb";
  const char* headless = std::getenv("ZK5_HEADLESS");
  ASSERT_TRUE(!headless || std::string(headless) != "1");
  TempFolder data;
  plat::ProcessResult result =
      plat::runProcess(ZK5_EXE_PATH, {}, {{"XDG_DATA_HOME", data.path()}, {"ZK5_MAX_FRAMES", "30"}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  // The engine is built only once the window has the focus.
  std::ifstream in(data.path() + "/Kolvenor studios/ZK5/5.00vkr/ZK5.log", std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("createQEL(): Entering game loop.\r\n"), std::string::npos) << log.str();
  const std::string tail = "Qel::~Qel(): Done. Clean exit.\r\n";
  ASSERT_GE(log.str().size(), tail.size());
  EXPECT_EQ(log.str().substr(log.str().size() - tail.size()), tail) << log.str();
}

TEST(RealWindow, TheFirstRunScriptLeadsFromTheNameEntryIntoASoloGame) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through Zk5RealWindow.UnderXvfb";
  TempFolder data;
  const std::string script = data.path() + "/script.txt";
  // The frames count from the window's first focus; the script starts a
  // second after it, on the real clock.
  constexpr int kFocusFrames = 60;
  std::ofstream(script, std::ios::binary) << e2e::firstRunScript(e2e::kVirtualScreenClient, kFocusFrames);
  plat::ProcessResult result = plat::runProcess(
      ZK5_EXE_PATH, {},
      {{"XDG_DATA_HOME", data.path()},
       {"ZK5_MAX_FRAMES", std::to_string(kFocusFrames + e2e::kFirstRunFrames)}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  std::ifstream in(data.path() + "/Kolvenor studios/ZK5/5.00vkr/ZK5.log", std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  const size_t created = log.str().find("Changing profile to 'Pilot'...\r\n");
  ASSERT_NE(created, std::string::npos) << log.str();
  EXPECT_NE(log.str().find(std::string(e2e::kNetManagerLine) + "\r\n", created), std::string::npos) << log.str();
}

// An F9 screenshot of the main menu of a first run, taken once the menu has
// come in and stands still, against a grab of the screen taken as soon as the
// screenshot is written: the window covers the screen in full screen (with a
// window manager that carries the request out, and without one) and shows
// the frame whole, so the two match but for what moved in the frames between
// them (the logo's rings).
TEST(RealWindow, TheScreenShowsTheWholeFrameAsItsScreenshotDoes) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through Zk5RealWindow.UnderXvfb";
  TempFolder data;
  const std::string script = data.path() + "/script.txt";
  // Space skips the start-up screens; "Pilot" and Return make the profile;
  // F9 comes two seconds after the menu opened. The program runs two seconds
  // past the shot, so that the screen is grabbed before it closes even when
  // a busy machine keeps this test from looking for the shot for a while.
  constexpr int kFocusFrames = 60, kShot = kFocusFrames + 150, kAfterShot = 120;
  std::string lines;
  for (int frame : {5, 10, 15}) lines += e2e::keyPress(kFocusFrames + frame, e2e::kKeySpace);
  int frame = kFocusFrames + 25;
  for (int c : {80, 105, 108, 111, 116, 13}) lines += std::to_string(frame++) + " char " + std::to_string(c) + "\n";
  std::ofstream(script, std::ios::binary) << lines + e2e::keyPress(kShot, e2e::kKeyF9);
  plat::ProcessResult result;
  std::thread run([&] {
    result = plat::runProcess(ZK5_EXE_PATH, {},
                              {{"XDG_DATA_HOME", data.path()},
                               {"ZK5_MAX_FRAMES", std::to_string(kShot + kAfterShot)},
                               {"ZK5_SCRIPT", script}});
  });
  const std::string folder = data.path() + "/Kolvenor studios/ZK5/5.00vkr/";
  e2e::Picture shot;
  RootGrab grab;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (shot.width == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("ZK5 ", 0) != 0 || entry.path().extension() != ".bmp") continue;
      // Whole once it reads as a picture.
      shot = e2e::readBmp(e2e::readFile(entry.path().string()));
      if (shot.width > 0) grab = grabRoot();
    }
    if (shot.width == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.join();
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  ASSERT_GT(shot.width, 0) << "no screenshot";
  ASSERT_EQ(grab.width, shot.width) << "the back buffer of a full screen is the screen's size";
  ASSERT_EQ(grab.height, shot.height);
  // Most of the menu is black, as the screen around a misplaced window is:
  // what counts is the frame's drawn pixels, and the black ones elsewhere,
  // each within a few levels of the screenshot's.
  size_t drawn = 0, drawnSame = 0, black = 0, blackSame = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // The logo's shading moves by a level or two from frame to frame.
      const uint32_t a = grab.at(x, y), b = shot.at(x, y);
      bool same = true;
      for (int shift = 0; shift < 24; shift += 8)
        same = same && std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) <= 8;
      if (shot.at(x, y) == 0) {
        ++black;
        blackSame += same ? 1 : 0;
      } else {
        ++drawn;
        drawnSame += same ? 1 : 0;
      }
    }
  }
  ASSERT_GT(drawn, 10000u);
  EXPECT_GT(double(drawnSame) / double(drawn), 0.95) << drawnSame << " of " << drawn << " drawn pixels agree";
  EXPECT_GT(double(blackSame) / double(black), 0.97) << blackSame << " of " << black << " black pixels agree";
}

TEST(RealWindow, TheFirstRunWinsWaveZeroAsItDoesHeadless) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through Zk5RealWindow.UnderXvfb";
  TempFolder data;
  plat::ProcessResult result = e2e::runWaveZeroScript(data.path(), true);
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::string folder = data.path() + "/Kolvenor studios/ZK5/5.00vkr/";
  e2e::expectWaveZeroWon(e2e::logLines(e2e::readFile(folder + "ZK5.log")));
  e2e::expectWaveZeroRecorded(folder);
}

} // namespace

}  // namespace RealWindowTest
