// A whole headless run through the network wizard on the fixed step, its web
// service and master server the project's own zk5stub on the loopback
// address: from the options hub the network test (in the safe start's window)
// asks the stub's web service and shows its answer (a reference picture of the
// outcome), then the speed test, a dial-up connection and Australia; Finish
// keeps the set-up and the master server the reply named, F5 on the main menu
// registers an Internet game there, and the close quits cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "plat/Clock.h"
#include "plat/Process.h"
#include "support/GoldenImage.h"

namespace NetworkTestRunTest {

namespace {

using namespace e2e;

constexpr uint32_t kNetworkRunRecordSize = 3288;
constexpr int kNetworkRunKeyF5 = 0x3F;

// Space past the start-up screens, a pilot's name, and from the main menu
// the options hub's "Network Wizard...".
std::string toTheNetworkTestPage() {
  std::string s;
  for (int frame : {5, 10, 15}) s += keyPress(frame, kKeySpace);
  int frame = 25;
  for (int c : {80, 105, 108, 111, 116, 13}) s += std::to_string(frame++) + " char " + std::to_string(c) + "\n";
  s += clickAt(50, 0, -150, kHeadlessClient);  // OPTIONSDOTS
  return s + clickAt(70, 0, -100, kHeadlessClient);
}

std::string networkTestRunScript() {
  std::string s = toTheNetworkTestPage();
  s += clickAt(90, 305, -200, kHeadlessClient);   // Next: the test
  // The outcome's picture and the next pages leave the loopback exchange 3 s
  // of frames: however slowly the stub gets its turn, it has answered.
  s += keyPress(400, kKeyF9);
  s += clickAt(420, 305, -200, kHeadlessClient);  // Next: the speed test, 3 s
  s += clickAt(760, 305, -200, kHeadlessClient);  // Next: the connection page
  s += clickAt(790, -104, 100, kHeadlessClient);  // the connection's left arrow, twice: dial-up
  s += clickAt(810, -104, 100, kHeadlessClient);
  s += clickAt(840, 305, -200, kHeadlessClient);  // Next: the country page
  s += "860 mouse move 400 40\n861 mouse move 400 40\n";  // over the country selector
  // 'a' 14 times: AD, AE, ... AU.
  for (int k = 0; k < 14; ++k) s += std::to_string(865 + 2 * k) + " char 97\n";
  s += clickAt(920, 305, -200, kHeadlessClient);   // Finish
  s += clickAt(940, -305, -200, kHeadlessClient);  // Back to the main menu
  s += keyPress(970, kNetworkRunKeyF5);            // an Internet game
  return s + "1200 close\n";
}

class NetworkTestRun : public Zk5Run {
 protected:
  // zk5stub with its web service in that mode, and the settings that unlock
  // the debug features and name the stub's web service.
  void startStub(const char* httpMode) {
    ASSERT_TRUE(plat::startProcess(ZK5_STUB, {"--http", "0", "--http-mode", httpMode, "--capture", capture}, {}, stub));
    std::string line;
    ASSERT_TRUE(plat::readProcessLine(stub, line, 5000));
    ASSERT_EQ(line.rfind("udp ", 0), 0u) << line;
    udpPort = std::stoi(line.substr(4));
    ASSERT_TRUE(plat::readProcessLine(stub, line, 5000));
    ASSERT_EQ(line.rfind("http ", 0), 0u) << line;
    writeFile(dataFolder() + "ZK5.cfg", "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\n[QelNetwork]\r\nwebService=http://127.0.0.1:" +
                                            line.substr(5) + "\r\n");
  }
  void TearDown() override { plat::endProcess(stub); }

  std::string capture = data.path() + "/stub.txt";
  plat::StartedProcess stub;
  int udpPort = 0;
};

TEST_F(NetworkTestRun, TheWizardsTestTakesTheStubsMasterServerAndF5RegistersThere) {
  ASSERT_NO_FATAL_FAILURE(startStub("normal"));
  const std::string script = data.path() + "/script.txt";
  writeFile(script, networkTestRunScript());
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "1500"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  const std::string stubText = readFile(capture);
  EXPECT_NE(stubText.find("http 127.0.0.1 504F5354202F7A6B352F6E6574746573742E706870"), std::string::npos)
      << "POST /zk5/nettest.php";
  EXPECT_NE(stubText.find("recv 127.0.0.1:"), std::string::npos) << "F5's registration reached the stub";
  EXPECT_EQ(missingInOrder(lines, {"Starting...", "Connection test was successful.",
                                   "Welcome to the zk5stub master server.", "Done.",
                                   "Starting net manager for gametype 3"}),
            "");

  const std::vector<uint8_t> record = readRecord(dataFolder(), "ZK5.hst", kNetworkRunRecordSize);
  ASSERT_EQ(record.size(), kNetworkRunRecordSize);
  EXPECT_EQ(record[3132], 1) << "the set-up done";
  EXPECT_EQ(std::vector<uint8_t>(record.begin() + 3136, record.begin() + 3152),
            (std::vector<uint8_t>{2, 0, uint8_t(udpPort >> 8), uint8_t(udpPort & 255), 127, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                                  0, 0}))
      << "the stub's address from its reply";
  int32_t connection = -1;
  std::memcpy(&connection, &record[3152], 4);
  EXPECT_EQ(connection, 0) << "dial-up";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[84]), 2), "AU");
  EXPECT_EQ(record[3056], 0) << "the safe start's window, which the test page keeps";

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  // A session of a test running beside this one may hold the game port: the
  // page then shows that line too, and the picture has one line more.
  if (missingInOrder(lines, {"Could not open UDP port 23016"}) == "") {
    std::fprintf(stderr, "The game port was held by another program; the picture is not compared.\n");
  } else {
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_network_test", tgaOf(readBmp(readFile(shots[0])))));
  }
}

// The window closed while the web service keeps the request waiting: the
// shutdown aborts the request and the program ends cleanly at once.
TEST_F(NetworkTestRun, AQuitDuringAHangingTestEndsCleanly) {
  ASSERT_NO_FATAL_FAILURE(startStub("hang"));
  const std::string script = data.path() + "/script.txt";
  writeFile(script, toTheNetworkTestPage() + clickAt(90, 305, -200, kHeadlessClient) + "150 close\n");
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "400"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  EXPECT_NE(readFile(capture).find("http 127.0.0.1 504F5354"), std::string::npos) << "the request was waiting";
  // From the shutdown's start to its end, on the log's own clock.
  double shutdownStart = -1.0, shutdownEnd = -1.0;
  for (const TimedLine& l : timedLogLines(readFile(dataFolder() + "ZK5.log"))) {
    if (l.text.find("Initiating shutdown...") != std::string::npos) shutdownStart = l.time;
    if (l.text.find("Done. Clean exit.") != std::string::npos) shutdownEnd = l.time;
  }
  ASSERT_GE(shutdownStart, 0.0);
  EXPECT_LT(shutdownEnd - shutdownStart, 2.0);
}

} // namespace

}  // namespace NetworkTestRunTest
