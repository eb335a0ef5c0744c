// Whole runs and the player's records: a first run leaves the configuration
// record and the profile store, a later run reads them back, the main menu
// saves them when it comes on top, and a damaged store is kept aside without
// ending the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/Zk5Run.h"

namespace UserDataRunTest {

namespace {

using namespace e2e;

bool hasLineContaining(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(Zk5Run, TheRecordsAreWrittenByTheFirstRunAndReadByTheNext) {
  plat::ProcessResult first = run({{"ZK5_MAX_FRAMES", "10"}});
  ASSERT_TRUE(first.exited) << first.errorOutput;
  EXPECT_EQ(first.exitStatus, 0) << first.errorOutput;
  const std::string hst = readFile(dataFolder() + "ZK5.hst");
  const std::string pro = readFile(dataFolder() + "ZK5.pro");
  ASSERT_GT(hst.size(), 68u);
  ASSERT_GT(pro.size(), 68u);
  EXPECT_EQ(hst.compare(0, 4, std::string("ZK5\0", 4)), 0);

  plat::ProcessResult second = run({{"ZK5_MAX_FRAMES", "10"}});
  ASSERT_TRUE(second.exited) << second.errorOutput;
  EXPECT_EQ(second.exitStatus, 0) << second.errorOutput;
  const std::vector<std::string> lines = log();
  EXPECT_FALSE(hasLineContaining(lines, "does not unpack"));
  EXPECT_TRUE(hasLineContaining(lines, "ProfileManager::onCurrentProfileChanged(): Changing profile to ''..."));
  EXPECT_FALSE(fs::exists(dataFolder() + "ZK5.pro.damaged"));
}

TEST_F(Zk5Run, TheMainMenuComingOnTopSavesTheRecords) {
  const std::string saving = "Global::saveUserData(): Saving.";
  // Ten frames end among the start-up screens: no save of the user data yet
  // (the records are written only as the program ends).
  ASSERT_EQ(run({{"ZK5_MAX_FRAMES", "10"}}).exitStatus, 0);
  EXPECT_FALSE(hasLineContaining(log(), saving));

  // Space skips the intro, the logo and the splash screens, so the main menu
  // comes on top and saves, once, while the program runs.
  const std::string script = data.path() + "/script.txt";
  writeFile(script, "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n15 key down 0x39\n16 key up 0x39\n");
  fs::remove(dataFolder() + "ZK5.hst");
  fs::remove(dataFolder() + "ZK5.pro");
  plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", "40"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  const std::vector<std::string> lines = log();
  const auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(std::count(lines.begin(), lines.end(), saving), 1);
  EXPECT_LT(at("Global::initPostLoader(): Global initialization complete"), at(saving));
  EXPECT_LT(at(saving), at("Qel::~Qel(): Initiating shutdown..."));
  EXPECT_EQ(readFile(dataFolder() + "ZK5.hst").compare(0, 4, std::string("ZK5\0", 4)), 0);
  EXPECT_GT(readFile(dataFolder() + "ZK5.pro").size(), 68u);
}

TEST_F(Zk5Run, ATruncatedProfileStoreIsKeptAsDamagedAndTheRunEndsCleanly) {
  ASSERT_EQ(run({{"ZK5_MAX_FRAMES", "10"}}).exitStatus, 0);
  const std::string pro = readFile(dataFolder() + "ZK5.pro");
  const std::string truncated = pro.substr(0, pro.size() / 2);
  writeFile(dataFolder() + "ZK5.pro", truncated);

  plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", "10"}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  EXPECT_TRUE(hasLineContaining(log(), "ZK5.pro does not unpack, or has another version or size; kept as"));
  EXPECT_EQ(readFile(dataFolder() + "ZK5.pro.damaged"), truncated);
  EXPECT_NE(readFile(dataFolder() + "ZK5.pro"), truncated) << "the run's save wrote a fresh store";
}

} // namespace

}  // namespace UserDataRunTest
