// Two whole runs on the fixed-step clock with the same script repeat each
// other exactly: the same log, gaps between lines included, the same profile
// and the same screenshot under the same name, although every clock of the
// program, the seeds taken from them among them, reads the fixed clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Zk5Run.h"

namespace FixedStepRunTest {

namespace {

using namespace e2e;

// Into the main menu and down its entries, with an F9 screenshot on the way.
const char* const kScript =
    "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n"
    "40 key down 0xD0\n41 key up 0xD0\n60 key down 0xD0\n61 key up 0xD0\n"
    "90 key down 0x43\n91 key up 0x43\n";
constexpr int kMaxFrames = 120;

// The log without the machine's report of start-up (free memory, running
// processes), which describes the machine and not the run.
std::string withoutMachineReport(const std::string& log) {
  std::string kept;
  size_t at = 0;
  while (at < log.size()) {
    size_t end = log.find("\r\n", at);
    end = end == std::string::npos ? log.size() : end + 2;
    const std::string line = log.substr(at, end - at);
    if (line.find("\tQel::dumpSystemInfo(): ") == std::string::npos &&
        line.find("\tQelProcessEntry::dump(): ") == std::string::npos)
      kept += line;
    at = end;
  }
  return kept;
}

class FixedStepRun : public Zk5Run {
 protected:
  struct Outcome {
    std::string log, profile;
    std::vector<std::string> shotNames, shots;
  };
  // A run from an empty data folder; the folder's path is taken out of the log.
  Outcome runOnce(const char* step) {
    fs::remove_all(dataFolder());
    const std::string script = data.path() + "/script.txt";
    writeFile(script, kScript);
    const plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", step}, {"ZK5_MAX_FRAMES", std::to_string(kMaxFrames)}, {"ZK5_SCRIPT", script}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    Outcome outcome{withoutMachineReport(readFile(dataFolder() + "ZK5.log")), readFile(dataFolder() + "ZK5.pro"), {}, {}};
    for (const std::string& shot : screenshotsInOrder()) {
      outcome.shotNames.push_back(fs::path(shot).filename().string());
      outcome.shots.push_back(readFile(shot));
    }
    return outcome;
  }
};

// The first line where two logs differ, or "".
std::string firstDifference(const std::string& a, const std::string& b) {
  const std::vector<std::string> la = logLines(a), lb = logLines(b);
  for (size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const std::string x = i < la.size() ? la[i] : "(end)", y = i < lb.size() ? lb[i] : "(end)";
    if (x != y) return "line " + std::to_string(i + 1) + ": \"" + x + "\" / \"" + y + "\"";
  }
  return a == b ? "" : "(the gaps between lines)";
}

TEST_F(FixedStepRun, TwoRunsWithTheSameStepRepeatEachOtherExactly) {
  const Outcome first = runOnce("0.02");
  const Outcome second = runOnce("0.02");
  ASSERT_FALSE(first.log.empty());
  EXPECT_EQ(firstDifference(first.log, second.log), "");
  EXPECT_TRUE(first.profile == second.profile) << "the profiles differ";
  ASSERT_EQ(first.shots.size(), 1u);
  EXPECT_EQ(first.shotNames, second.shotNames);
  EXPECT_TRUE(first.shots == second.shots) << "the screenshots differ";
  // The step is what the clocks read: the log's date is the fixed clock's.
  EXPECT_NE(first.log.find("Log date: 2000-01-01"), std::string::npos);

  // Another step is another run.
  const Outcome slower = runOnce("0.05");
  EXPECT_NE(firstDifference(first.log, slower.log), "");
}

}  // namespace

}  // namespace FixedStepRunTest
