// The campaign flown chapter by chapter by the scripted pilot as a player
// flies it, at the game's own lives and difficulty: every wave of the chapter
// is won, and the table of the waves is printed.
//
// Chapter 1 at the fixed step of 1/60 s with no drawing: every wave is won,
// the boss of wave 9 (its great beam dodged from its charge on, its sweeps
// and eggs outlasted) in about three minutes of game time.

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "support/pilot/CampaignRun.h"
#include "world/ProfileData.h"

namespace CampaignPilotTest {

TEST(CampaignPilot, Chapter1) {
  CampaignRun run(1);
  ASSERT_EQ(run.h.profile().difficulty, 0) << "Rookie";
  const std::vector<CampaignRun::WaveReport> reports = run.flyChapter();
  std::cout << CampaignRun::table(reports);
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back().bWon) << "wave " << reports.back().wave << " lost";
  EXPECT_EQ(reports.size(), 10u);
  for (const CampaignRun::WaveReport& r : reports)
    EXPECT_GT(r.shotsHit, 0) << "wave " << r.wave << " passed without a hit";
}

}  // namespace CampaignPilotTest
