// A first run from an empty data folder: the name entry opens by itself after
// the start-up screens and ignores Escape, the typed name becomes the first
// profile, which the main menu saves and greets; the start button, the career
// hub and the fly-mission page then lead into a solo session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace FirstRunTest {

namespace {

using namespace e2e;

// The byte layouts of the two records beyond what FirstRun.h names, as the program stores them.
constexpr size_t kProfileStartChapter = 109996;
constexpr uint32_t kConfigurationSize = 3288;
constexpr size_t kConfigurationTutorial = 3097;

class FirstRun : public Zk5Run {
 protected:
  std::vector<uint8_t> record(const char* name, uint32_t size) const { return readRecord(dataFolder(), name, size); }
};

TEST_F(FirstRun, TheNameEntryCreatesThePilotWhomTheMenuGreetsAndTheHubLeadsIntoASoloGame) {
  const std::string script = data.path() + "/script.txt";
  writeFile(script, firstRunScript(kHeadlessClient));
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", "0.01"},
                                          {"ZK5_MAX_FRAMES", std::to_string(kFirstRunFrames)},
                                          {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  const auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  const auto created = at("Changing profile to 'Pilot'...");
  ASSERT_NE(created, lines.end());
  // The main menu saved once as it first came on top, under the name entry;
  // an Escape that closed the entry would have brought it on top again.
  EXPECT_EQ(std::count(lines.begin(), created, "Global::saveUserData(): Saving."), 1);
  EXPECT_NE(std::find(created, lines.end(), "Global::saveUserData(): Saving."), lines.end())
      << "the main menu on top again saves the new profile";
  EXPECT_NE(std::find(created, lines.end(), kNetManagerLine), lines.end());

  const std::vector<uint8_t> store = record("ZK5.pro", kProfileStoreSize);
  ASSERT_EQ(store.size(), kProfileStoreSize);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&store[kFirstProfile])), "Pilot");
  EXPECT_EQ(store[kFirstProfile + kProfileSavegameFlags], 0);
  EXPECT_EQ(store[kFirstProfile + kProfileSavegameFlags + 1], 0);
  int32_t startChapter = 0;
  std::memcpy(&startChapter, &store[kFirstProfile + kProfileStartChapter], 4);
  EXPECT_EQ(startChapter, 1);
  const std::vector<uint8_t> configuration = record("ZK5.hst", kConfigurationSize);
  ASSERT_EQ(configuration.size(), kConfigurationSize);
  EXPECT_EQ(configuration[kConfigurationTutorial], 1) << "a new player gets the in-game help";

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "mainmenu_greeting", tgaOf(picture)));
}

} // namespace

}  // namespace FirstRunTest
