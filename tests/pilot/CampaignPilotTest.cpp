// The campaign flown chapter by chapter by the scripted pilot as a player
// flies it, at the game's own lives and difficulty, at the fixed step of
// 1/60 s with no drawing: every wave of the chapter is won, each with a hit
// at least, and the table of the waves is printed.
//
// A chapter runs here once the pilot wins all its waves at the first flight;
// until then its test is disabled, and --gtest_also_run_disabled_tests flies
// it and prints how far it gets, a wave lost flown again from its save.
// Where they stop now (the wave, and how it went at its first flight and
// from its save):
//   2: wave 19, lost both times (waves 15 and 18 were won from their saves)
//   3: wave 23, lost both times (wave 21 was won from its save)
//   4: every wave won, wave 39 only from its save
//   5: wave 49, lost both times (wave 43, 600 s without a hit at first, was
//      won from its save)
//   7: wave 60, lost with no save to fly it from
//   8: every wave won, but wave 79 moves on after 30 s with no hit
//   9: wave 83, lost both times
//   10: wave 95, lost both times
//   11: wave 100, 600 s with 9 hits and no save
//   12: wave 113, lost both times

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <vector>

#include "support/pilot/CampaignRun.h"
#include "world/ProfileData.h"

namespace CampaignPilotTest {

void expectChapterWon(int32_t chapter) {
  CampaignRun run(chapter);
  ASSERT_EQ(run.profile().difficulty, 0) << "Rookie";
  const std::vector<CampaignRun::WaveReport> reports = run.flyChapter();
  std::cout << CampaignRun::table(reports);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.size(), 10u);
  for (const CampaignRun::WaveReport& r : reports) {
    EXPECT_TRUE(r.bWon) << "wave " << r.wave << (r.bRetry ? " lost again from its save" : " lost");
    EXPECT_GT(r.shotsHit, 0) << "wave " << r.wave << " passed without a hit";
  }
}

TEST(CampaignPilot, Chapter1) { expectChapterWon(1); }
TEST(CampaignPilot, DISABLED_Chapter2) { expectChapterWon(2); }
TEST(CampaignPilot, DISABLED_Chapter3) { expectChapterWon(3); }
TEST(CampaignPilot, DISABLED_Chapter4) { expectChapterWon(4); }
TEST(CampaignPilot, DISABLED_Chapter5) { expectChapterWon(5); }
TEST(CampaignPilot, Chapter6) { expectChapterWon(6); }
TEST(CampaignPilot, DISABLED_Chapter7) { expectChapterWon(7); }
TEST(CampaignPilot, DISABLED_Chapter8) { expectChapterWon(8); }
TEST(CampaignPilot, DISABLED_Chapter9) { expectChapterWon(9); }
TEST(CampaignPilot, DISABLED_Chapter10) { expectChapterWon(10); }
TEST(CampaignPilot, DISABLED_Chapter11) { expectChapterWon(11); }
TEST(CampaignPilot, DISABLED_Chapter12) { expectChapterWon(12); }

}  // namespace CampaignPilotTest
