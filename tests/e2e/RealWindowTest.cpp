// The game executable in a real window on the virtual X server of
// scripts/with-xvfb (the CTest test Zk5RealWindow.UnderXvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "plat/Process.h"
#include "support/TempFolder.h"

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
  // The input reads keys only while the window has the focus, which the X
  // server gives in real time: on the real clock the script starts a second
  // in, well after it.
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
