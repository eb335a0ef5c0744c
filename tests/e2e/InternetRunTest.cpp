// Two whole games at once, headless on the fixed step with the debug
// features unlocked, each with a record whose master server is the
// project's own zk5stub on the loopback address: F5 on the main menu starts
// an Internet game in each, the stub pairs them, one hosts and the other
// joins, both play, and the close at the end of the script quits both
// cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "plat/Clock.h"
#include "plat/Process.h"
#include "support/TempFolder.h"

namespace InternetRunTest {

namespace {

using namespace e2e;

const char* const kUnlockedConfigText = "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\n";
constexpr int kKeyF5 = 0x3F;
constexpr int kStart = 60;
// The session's waits run on each game's own fixed clock: the host waits 5 s
// for the client, which waits 3 s before it knocks. The first game starts
// alone and registers first, so it hosts; it takes a step of 5 ms and the
// second one of 20 ms, so that the host's 5 s are 1000 frames and the
// client's 3 s 150 frames, whichever of the two gets more turns.
struct GameRun {
  const char* step;
  int close;  // the frame of the window's close request
};
constexpr GameRun kRuns[2] = {{"0.005", 5000}, {"0.02", 900}};

std::string dataFolderOf(const std::string& home) { return home + "/Kolvenor studios/ZK5/5.00vkr/"; }

bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(InternetRun, TwoGamesMatchedByTheStubPlayAndQuitCleanly) {
  plat::StartedProcess stub;
  TempFolder homes[2];
  const std::string capture = homes[0].path() + "/stub.txt";
  ASSERT_TRUE(plat::startProcess(ZK5_STUB, {"--interval", "5", "--capture", capture}, {}, stub));
  std::string line;
  ASSERT_TRUE(plat::readProcessLine(stub, line, 5000));
  ASSERT_EQ(line.rfind("udp ", 0), 0u) << line;
  const std::string port = line.substr(4);

  // Space past the start-up screens, a pilot's name, F5 on the main menu,
  // and the window's close request once both have played a while.
  std::string start;
  for (int frame : {5, 10, 15}) start += keyPress(frame, kKeySpace);
  int frame = 25;
  for (int c : {80, 105, 108, 111, 116, 13}) start += std::to_string(frame++) + " char " + std::to_string(c) + "\n";
  start += keyPress(kStart, kKeyF5);
  plat::StartedProcess games[2];
  for (int k = 0; k < 2; ++k) {
    const std::string home = homes[k].path();
    writeFile(dataFolderOf(home) + "ZK5.cfg", kUnlockedConfigText);
    const plat::ProcessResult written = plat::runProcess(ZK5_CONFIGWRITER, {port}, {{"XDG_DATA_HOME", home}});
    ASSERT_TRUE(written.exited && written.exitStatus == 0) << written.errorOutput;
    writeFile(home + "/script.txt", start + std::to_string(kRuns[k].close) + " close\n");
  }
  for (int k = 0; k < 2; ++k) {
    const std::string home = homes[k].path();
    ASSERT_TRUE(plat::startProcess(ZK5_EXE_PATH, {"-safe"},
                                   {{"XDG_DATA_HOME", home},
                                    {"ZK5_HEADLESS", "1"},
                                    {"ZK5_FIXED_STEP", kRuns[k].step},
                                    {"ZK5_MAX_FRAMES", std::to_string(kRuns[k].close + 300)},
                                    {"ZK5_SCRIPT", home + "/script.txt"}},
                                   games[k]));
    // The second game starts once the stub has registered the first.
    for (int wait = 0; k == 0 && wait < 3000 && readFile(capture).find("send ") == std::string::npos; ++wait)
      plat::sleepMs(5);
  }
  // Until each game's output ends with the game.
  for (plat::StartedProcess& game : games) {
    while (plat::readProcessLine(game, line, 120000)) {
    }
    plat::endProcess(game);
  }
  plat::endProcess(stub);

  std::vector<std::string> logs[2];
  for (int k = 0; k < 2; ++k) logs[k] = logLines(readFile(dataFolderOf(homes[k].path()) + "ZK5.log"));
  int hosts = 0;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(missingInOrder(logs[k], {"Starting net manager for gametype 3, bFriendsGame=0, bDoNotMatch=0",
                                            "Sent probe to 127.0.0.1:", "> Play!", "Done. Clean exit."}),
              "");
    hosts += hasLine(logs[k], "> Game will be hosted on this computer.");
  }
  EXPECT_EQ(hosts, 1);
  EXPECT_TRUE(hasLine(logs[0], "> Game will be hosted on this computer."));
  // On a failure, the sessions' steps in each log.
  for (int k = 0; k < 2 && HasFailure(); ++k)
    for (const std::string& l : logs[k])
      if (l.find("ContextNetManager") != std::string::npos || l.find("): > ") != std::string::npos)
        std::fprintf(stderr, "game %d: %s\n", k, l.c_str());
  EXPECT_TRUE(hasLine(logs[0], "> Game is hosted remotely.") || hasLine(logs[1], "> Game is hosted remotely."));
}

} // namespace

}  // namespace InternetRunTest
