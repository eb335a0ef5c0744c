/*
 * Checks Logger by comparing the bytes of the files it writes with exact text, under a clock that
 * moves only when a test moves it. The fixture points XDG_DATA_HOME at a temporary folder and
 * installs the fake clock, so paths and time gaps are predictable. Each test then creates a
 * Logger, logs through it or through code that finds it by itself, and reads ZK5.log back with
 * read() or lines(). Clock source and command line outlive a single test, so SetUp and TearDown
 * both set them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "plat/Clock.h"
#include "plat/System.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestUtf.h"

// Outside the file's namespace: the log line names the caller's qualified
// name, which the test expects to be the class's own.
namespace {
struct Service {
  static void start() { QEL_LOG(u"Started."); }
};

}  // namespace

namespace LoggerTest {

namespace fs = std::filesystem;

namespace {

int64_t g_nowNs = 0;
int64_t fakeClock() { return g_nowNs; }
// The product is cut to whole nanoseconds: 0.4 ms adds 400,000.
void advanceMs(double ms) { g_nowNs += int64_t(ms * 1e6); }

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nowNs = 10'000'000'000;  // 10 s on the millisecond clock
    plat::setClockSource(&fakeClock);
    setCommandLineParameters({});
  }
  void TearDown() override {
    plat::setClockSource(nullptr);
    setCommandLineParameters({});
  }

  std::string folder() const { return root.path() + "/Kolvenor studios/ZK5/5.00vkr/"; }

  // Binary mode keeps the CR LF pairs as written. A file that can't be opened gives an empty
  // string, which then fails the byte-order mark check in lines().
  std::string read(const std::string& name) const {
    std::ifstream in(folder() + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The lines of the log after the byte-order mark, each without its CR LF.
  std::vector<std::string> lines(const std::string& name) const {
    std::string text = read(name);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    std::vector<std::string> out;
    for (size_t at = 3; at < text.size();) {
      size_t end = text.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "last line without CR LF";
      // EXPECT_NE only records the failure and goes on. Without this break, npos + 2 would wrap
      // round to 1 and the loop would never end.
      if (end == std::string::npos) break;
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }

  // Must stay declared before xdg, whose initialiser reads root's path; members are built in
  // declaration order.
  TempFolder root;
  ScopedEnv xdg{"XDG_DATA_HOME", root.path().c_str()};
};

TEST_F(LoggerTest, HeaderReplacesTheOldLogAndListsFactsInOrder) {
  fs::create_directories(folder());
  // Longer than the new header, so a log overwritten without being emptied first would still show
  // a run of x. The unnamed stream closes at the end of this statement, before the Logger starts.
  std::ofstream(folder() + "ZK5.log") << std::string(5000, 'x');
  setCommandLineParameters({u"-safe", u"two words"});
  { Logger logger; }

  const std::string text = read("ZK5.log");
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF\tApplication: ZK5 v5.00vkr.b \r\n", 0), 0u);
  EXPECT_EQ(text.find('x' + std::string(10, 'x')), std::string::npos) << "old log not replaced";

  std::string cwd;
  ASSERT_TRUE(plat::currentFolder(cwd, 1023));
  const std::vector<std::string> all = lines("ZK5.log");
  // Six fixed lines plus the date, which is matched by pattern; the assertion also guards the
  // indexing of all[6].
  ASSERT_EQ(all.size(), 7u);
  const std::vector<std::string> expected = {
      "\tApplication: ZK5 v5.00vkr.b ",
      "\tExecuting " + plat::computerName() + "->" + plat::userName() + "->" + plat::executablePath(),
      "\tCurrent directory: " + cwd,
      "\tCommand-line parameter: [-safe]",
      "\tCommand-line parameter: [two words]",
      "\tLog file: " + folder() + "ZK5.log",
  };
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(all[k], expected[k]) << "line " << k;
  EXPECT_TRUE(std::regex_match(all[6], std::regex("\tLog date: \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d UTC")))
      << all[6];

  setCommandLineParameters({});
  { Logger logger; }
  for (const std::string& line : lines("ZK5.log")) EXPECT_EQ(line.find("Command-line"), std::string::npos) << line;
}

TEST_F(LoggerTest, GapColumnShowsWholeMillisecondsSinceThePreviousLine) {
  Logger logger;
  // Less than a whole millisecond, so the gap column stays empty and the line begins with its tab.
  advanceMs(0.4);
  logger.log(u"same millisecond");
  advanceMs(500);
  logger.log(u"%s after %d", u"half a second", 500);
  advanceMs(2000.6);
  logger.log(u"Gr\u00fc\u00dfe \u20ac");
  // The 32-bit millisecond counter wraps; the gap still counts forward.
  g_nowNs = (int64_t(1) << 32) * 1000000 - 100'000'000;
  logger.log(u"before the wrap");
  // Goes from 100 ms before the wrap to 150 ms after it; the difference modulo 2^32 is still 250.
  advanceMs(250);
  logger.log(u"after the wrap");

  const std::vector<std::string> all = lines("ZK5.log");
  ASSERT_GE(all.size(), 5u);
  const std::vector<std::string> tail(all.end() - 5, all.end());
  EXPECT_EQ(tail[0], "\tsame millisecond");
  EXPECT_EQ(tail[1], "+500\thalf a second after 500");
  // The literal is split after \x9F because the following e would otherwise be read as another
  // hexadecimal digit.
  EXPECT_EQ(tail[2], "+2000\tGr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
  EXPECT_EQ(tail[4], "+250\tafter the wrap");
  // Six characters are dropped: the five of "+2000" and the tab.
  EXPECT_EQ(fromUtf8(tail[2].substr(6)), u"Gr\u00fc\u00dfe \u20ac");
}

TEST_F(LoggerTest, CallersWriteTheirQualifiedName) {
  // Has to exist before the next two lines, which log without being handed a Logger.
  Logger logger;
  ErrorManager errorManager;
  Service::start();
  const std::vector<std::string> all = lines("ZK5.log");
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2], "\tErrorManager::ErrorManager(): Starting...");
  EXPECT_EQ(all.back(), "\tService::start(): Started.");
}

TEST_F(LoggerTest, CrashCopyHoldsTheLinesSoFarAndClosesTheLog) {
  Logger logger;
  EXPECT_EQ(Logger::current(), &logger);
  logger.log(u"before the copy");
  logger.copyToCrashLog();
  // Read after the copy was made, this text is the reference for all later comparisons: further
  // log() and copyToCrashLog() calls must change neither file.
  const std::string log = read("ZK5.log");
  EXPECT_EQ(read("crash.ZK5.log"), log);
  EXPECT_NE(log.find("\tbefore the copy\r\n"), std::string::npos);

  logger.log(u"after the copy");
  logger.copyToCrashLog();
  EXPECT_EQ(read("ZK5.log"), log);
  EXPECT_EQ(read("crash.ZK5.log"), log);
}

TEST_F(LoggerTest, WithoutLogFileNothingIsWritten) {
  // Also creates the parent folders, so a missing folder can't be the reason that no crash copy
  // appears.
  fs::create_directories(folder() + "ZK5.log");  // a folder where the log should be
  Logger logger;
  logger.log(u"lost");
  logger.copyToCrashLog();
  EXPECT_FALSE(fs::exists(folder() + "crash.ZK5.log"));
}

} // namespace

}  // namespace LoggerTest
