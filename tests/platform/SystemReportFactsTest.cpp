// The machine's facts behind the start-up report: the release numbers of the
// kernel, the commit figures of /proc/meminfo, one process's /proc stat line,
// and the process list of the running machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plat/System.h"

namespace SystemReportFactsTest {

namespace {

// Reading stops at the first part that is no number: "6.x.3" keeps the 6 and drops the 3, and
// "x6.1" gives three zeros. A part too large for 32 bits is held at 0xFFFFFFFF, and the part after
// it still counts.
TEST(SystemReportFacts, ReleaseNumbersAreTheLeadingDottedNumbers) {
  const struct {
    const char* release;
    uint32_t major, minor, build;
  } cases[] = {
      {"6.1.0-17-amd64", 6, 1, 0}, {"5.10.209", 5, 10, 209}, {"6.8", 6, 8, 0},  {"4", 4, 0, 0},
      {"", 0, 0, 0},               {"x6.1", 0, 0, 0},        {"6.x.3", 6, 0, 0}, {"99999999999.1", 0xFFFFFFFFu, 1, 0},
  };
  for (const auto& c : cases) {
    plat::OsVersion v;
    // Starting from 77 shows that missing parts are written as 0, not left alone: "6.8" must turn
    // build from 77 into 0.
    v.major = v.minor = v.build = 77;
    plat::parseReleaseNumbers(c.release, v);
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
    EXPECT_EQ(v.build, c.build) << c.release;
  }
  plat::OsVersion running;
  ASSERT_TRUE(plat::osVersion(running));
  EXPECT_FALSE(running.release.empty());
  EXPECT_GT(running.major, 0u);
}

TEST(SystemReportFacts, TheCommitFiguresComeFromTheirLinesInBytes) {
  uint64_t limit = 0, unused = 0;
  EXPECT_TRUE(plat::parseCommitFigures("MemTotal: 100 kB\nCommitLimit:     2000 kB\nCommitted_AS:   500 kB\n", limit,
                                       unused));
  EXPECT_EQ(limit, 2000u * 1024u);
  // Unused is the limit less what is committed, 2000 - 500 = 1500 kB, with a kB of 1024 bytes.
  EXPECT_EQ(unused, 1500u * 1024u);
  // 10 - 30 would wrap round to a huge number in 64 unsigned bits, so the result has to stop at 0.
  EXPECT_TRUE(plat::parseCommitFigures("CommitLimit: 10 kB\nCommitted_AS: 30 kB\n", limit, unused));
  EXPECT_EQ(unused, 0u) << "overcommitted: nothing unused";
  // A key counts only as the whole start of its line: XCommitLimit does not stand in for
  // CommitLimit.
  EXPECT_FALSE(plat::parseCommitFigures("MemTotal: 100 kB\nXCommitLimit: 5 kB\nCommitted_AS: 1 kB\n", limit, unused));
  EXPECT_FALSE(plat::parseCommitFigures("CommitLimit: none\nCommitted_AS: 1 kB\n", limit, unused));

  plat::MemoryStatus memory;
  ASSERT_TRUE(plat::memoryStatus(memory));
  EXPECT_GT(memory.totalPhys, 0u);
  EXPECT_LE(memory.availPhys, memory.totalPhys);
  EXPECT_LE(memory.load, 100u);
  EXPECT_GT(memory.totalVirtual, 0u);
}

// A process name may itself hold spaces and parentheses. In "7 (a) b)) R 1 7" the name runs from
// the first "(" to the last ")", giving "a) b)", then come the state R and the parent 1. Control
// characters in a name come back as "?".
TEST(SystemReportFacts, AStatLinesNameEndsAtTheLastParenthesis) {
  const struct {
    const char* text;
    bool ok;
    int64_t pid, parent;
    const char* name;
  } cases[] = {
      {"123 (bash) S 45 123 123 0", true, 123, 45, "bash"},
      {"7 (a) b)) R 1 7", true, 7, 1, "a) b)"},
      {"8 (two words) S 2", true, 8, 2, "two words"},
      {"9 () Z 3", true, 9, 3, ""},
      {"13 (a\r\nb\x7f) S 4", true, 13, 4, "a??b?"},
      {"10 bash S 1", false, 0, 0, ""},
      {"(x) S 1", false, 0, 0, ""},
      {"11 (x) S", false, 0, 0, ""},
      {"12 )x( S 1", false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    plat::ProcessRecord r;
    EXPECT_EQ(plat::parseProcessStat(c.text, r), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(r.pid, c.pid) << c.text;
    EXPECT_EQ(r.parentPid, c.parent) << c.text;
    EXPECT_EQ(r.name, c.name) << c.text;
  }
}

TEST(SystemReportFacts, TheProcessListHoldsThisProcessUnderItsParentInIdOrder) {
  std::vector<plat::ProcessRecord> list;
  ASSERT_TRUE(plat::listProcesses(list));
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& a, auto& b) { return a.pid < b.pid; }));
  const auto self = std::find_if(list.begin(), list.end(), [](auto& r) { return r.pid == getpid(); });
  // Fatal on purpose: the lines below dereference the iterator.
  ASSERT_NE(self, list.end());
  EXPECT_EQ(self->parentPid, getppid());
  // The kernel keeps 15 characters of a name; "test_platform" has 13 and stays whole.
  EXPECT_EQ(self->name, std::string("test_platform").substr(0, 15)) << "the executable's name, no command line";
}

} // namespace

} // namespace SystemReportFactsTest
