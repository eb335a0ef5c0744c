// The campaign flown chapter by chapter by the scripted pilot as a player
// flies it, at the game's own lives and difficulty, at the fixed step of
// 1/60 s with no drawing: every wave of the chapter is won, each with a hit
// at least, and the table of the waves is printed.
//
// A chapter runs here once the pilot wins all its waves; until then its test
// is disabled, and --gtest_also_run_disabled_tests flies it and prints how
// far it gets. Where they stop now (the wave lost, the lives gone or the
// time out):
//   2: wave 15, the last life lost 46 s in
//   3: wave 21, 26 s in
//   4: wave 39, the boss, 101 s in
//   5: wave 43, 600 s without a hit
//   7: wave 60, 90 s in
//   8: every wave won, but wave 79 moves on after 30 s with no hit
//   9: wave 83, 82 s in
//   10: wave 95, 25 s in
//   11: wave 100, 600 s with 9 hits
//   12: wave 113, 29 s in

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <vector>

#include "support/pilot/CampaignRun.h"
#include "world/ProfileData.h"

namespace CampaignPilotTest {

void expectChapterWon(int32_t chapter) {
  CampaignRun run(chapter);
  ASSERT_EQ(run.h.profile().difficulty, 0) << "Rookie";
  const std::vector<CampaignRun::WaveReport> reports = run.flyChapter();
  std::cout << CampaignRun::table(reports);
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back().bWon) << "wave " << reports.back().wave << " lost";
  EXPECT_EQ(reports.size(), 10u);
  for (const CampaignRun::WaveReport& r : reports)
    EXPECT_GT(r.shotsHit, 0) << "wave " << r.wave << " passed without a hit";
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
