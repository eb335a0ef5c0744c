/*
 * Checks the system report in the engine's log and the process tree that ends it. The first test
 * walks the lines behind the version line in order and compares them with what the platform
 * reports now. The others pass made-up process records to buildTree and read the dumped tree back
 * out of the log. They need the fixture's engine, whose logger takes the marker line that treeOf
 * then searches for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "engine/Qel.h"
#include "engine/QelProcessEntry.h"
#include "plat/System.h"
#include "support/EngineTestSupport.h"

namespace SystemReportTest {

namespace {

constexpr const char* kReport = "Qel::dumpSystemInfo(): ";
constexpr const char* kDump = "QelProcessEntry::dump(): ";

class SystemReportTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Qel>(); }
  void TearDown() override { engine.reset(); }

  // The dump of the tree of these processes, each line without its prefix.
  std::vector<std::string> treeOf(const std::vector<plat::ProcessRecord>& processes) {
    engine->pLogger->log(u"-- tree");
    std::unique_ptr<QelProcessEntry> root(QelProcessEntry::buildTree(processes));
    root->dump(UString());
    std::vector<std::string> lines = data.logLinesFrom("-- tree");
    // The first line found is the marker itself, not part of the tree.
    lines.erase(lines.begin());
    for (std::string& line : lines) {
      // rfind with position 0 tests for a prefix. An ASSERT would not compile here, as it can only
      // return from a void function.
      EXPECT_EQ(line.rfind(kDump, 0), 0u) << line;
      line = line.substr(std::string(kDump).size());
    }
    return lines;
  }

  TestDataFolder data;
  std::unique_ptr<Qel> engine;
};

TEST_F(SystemReportTest, TheReportFollowsTheVersionLineWithTheKernelMemoryAndProcessTree) {
  const std::vector<std::string> log = data.logLines();
  const auto version = std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("Version: ", 0) == 0; });
  ASSERT_NE(version, log.end());
  // The expected numbers are read from the running system, so the test is not tied to one kernel.
  plat::OsVersion os;
  ASSERT_TRUE(plat::osVersion(os));
  char hex[3][16];
  // Eight hex digits with leading zeros: a major version of 6 becomes 00000006.
  std::snprintf(hex[0], 16, "%08x", os.major);
  std::snprintf(hex[1], 16, "%08x", os.minor);
  std::snprintf(hex[2], 16, "%08x", os.build);
  const std::vector<std::string> expected = {
      "Operating system version : <unknown>",
      std::string("dwMajorVersion: ") + hex[0],
      std::string("dwMinorVersion: ") + hex[1],
      std::string("dwBuildNumber: ") + hex[2],
      "szCSDVersion: " + os.release,
      "Memory information:",
  };
  auto at = version + 1;
  for (const std::string& line : expected) {
    ASSERT_NE(at, log.end());
    EXPECT_EQ(*at++, kReport + line);
  }
  EXPECT_EQ(engine->osName, u"<unknown>") << "no version name of the table names a kernel release";
  for (const char* figure : {"dwMemoryLoad: ", "dwTotalPhys: ", "dwAvailPhys: ", "dwTotalPageFile: ",
                             "dwAvailPageFile: ", "dwTotalVirtual: ", "dwAvailVirtual: "}) {
    ASSERT_NE(at, log.end());
    EXPECT_EQ(at->rfind(kReport + std::string(figure), 0), 0u) << *at;
    const std::string value = at->substr(std::string(kReport).size() + std::string(figure).size());
    EXPECT_TRUE(!value.empty() && std::isdigit(static_cast<unsigned char>(value[0]))) << *at;
    // The load must end without a K, the six sizes with one.
    EXPECT_EQ(value.back() == 'K', std::string(figure) != "dwMemoryLoad: ") << *at;
    ++at;
  }
  ASSERT_NE(at, log.end());
  EXPECT_EQ(*at++, kReport + std::string("Process tree:"));
  ASSERT_NE(at, log.end());
  EXPECT_EQ(*at++, kDump + std::string("|_ ")) << "the root, no process";
  // This very program is in the tree by its name.
  const auto self = std::find_if(at, log.end(), [](auto& l) {
    // 11 is the length of test_engine. The size check comes first because size() - 11 would wrap
    // round on a shorter line.
    return l.rfind(kDump, 0) == 0 && l.size() >= 11 && l.compare(l.size() - 11, 11, "test_engine") == 0;
  });
  EXPECT_NE(self, log.end());
  for (const std::string& line : log) EXPECT_EQ(line.find("Platform ID"), std::string::npos);
}

TEST_F(SystemReportTest, AProcessGoesUnderItsParentWhicheverTheSystemListsFirst) {
  // C (parent B), A (parent not running), B (parent A).
  EXPECT_EQ(treeOf({{30, 20, "C"}, {10, 5, "A"}, {20, 10, "B"}}),
            (std::vector<std::string>{"|_ ", "  |_ A", "    |_ B", "      |_ C"}));
  // A bar runs beside T1 because S2 still follows S1 on that level; below S2, the last there, are
  // blanks.
  EXPECT_EQ(treeOf({{1, 0, "S1"}, {3, 1, "T1"}, {2, 0, "S2"}, {4, 2, "T2"}}),
            (std::vector<std::string>{"|_ ", "  |_ S1", "  | |_ T1", "  |_ S2", "    |_ T2"}));
}

TEST_F(SystemReportTest, AForgedCycleOrAProcessOfItsOwnParentEndsOnTheTopLevel) {
  // Each names the other as its parent; one names itself.
  EXPECT_EQ(treeOf({{1, 2, "A"}, {2, 1, "B"}, {3, 3, "S"}}),
            (std::vector<std::string>{"|_ ", "  |_ B", "  | |_ A", "  |_ S"}));
  // A reused id: the second 5 finds its parent, the first 5, under itself.
  EXPECT_EQ(treeOf({{5, 6, "P"}, {6, 5, "Q"}, {5, 6, "R"}}).size(), 4u);
}

} // namespace

} // namespace SystemReportTest
