// The career pages in the program, headless on the fixed step: the pilot
// "Pilot" (written by the game's own store) has 40 keys and a career record.
// From the hub the statistics page is shot with F9 and left by BACK; on the
// unlockables page nine clicks on the next arrow bring "Superstar hero" to
// the centre and UNLOCK buys it; the fly-mission page then takes the top
// difficulty; on the customisation page Base and its first swatch paint the
// hull. BACK leads to the main menu, where Escape and Yes end the program,
// which writes the store with the purchase and the paint.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"

namespace CareerPagesRunTest {

using namespace e2e;

constexpr double kStep = 0.04;
// The profile's fields in the store.
constexpr size_t kKeys = 99272, kPurchasedHero = 109832 + 10, kEnabledHero = 109864 + 4 * 10, kDifficulty = 109988,
                 kBaseColour = 110016, kCareerScore = 264;
// The hub's rows and the pages' BACK.
constexpr double kHubStatisticsY = -150, kHubUnlockablesY = -50, kHubFlyMissionY = 100, kHubCustomizeY = 0;
constexpr double kBackX = -305, kBackY = -200;

std::string careerScript() {
  std::string s;
  for (int frame : {5, 10, 15}) s += keyPress(frame, kKeySpace);
  s += clickAt(40, 0, -50, kHeadlessClient);
  s += clickAt(50, 0, kHubStatisticsY, kHeadlessClient) + keyPress(62, kKeyF9) + clickAt(70, kBackX, kBackY, kHeadlessClient);
  s += clickAt(90, 0, kHubUnlockablesY, kHeadlessClient);
  int frame = 105;
  for (int k = 0; k < 9; ++k, frame += 12) s += clickAt(frame, 128, kBackY, kHeadlessClient);
  // Panel 10's UNLOCK, 100 below the panel's centre at y 20.
  s += clickAt(frame + 10, 0, -80, kHeadlessClient) + clickAt(frame + 25, kBackX, kBackY, kHeadlessClient);
  frame += 45;
  // The fly-mission page's top difficulty, then BACK.
  s += clickAt(frame, 0, kHubFlyMissionY, kHeadlessClient) + clickAt(frame + 15, -48, -105, kHeadlessClient) +
       clickAt(frame + 30, kBackX, kBackY, kHeadlessClient);
  frame += 50;
  // Base, then the grid's first swatch (0xFF7F0000), then BACK twice to the main menu.
  s += clickAt(frame, 0, kHubCustomizeY, kHeadlessClient) + clickAt(frame + 15, 80 - 385, 125, kHeadlessClient) +
       clickAt(frame + 30, 111, 125, kHeadlessClient) + clickAt(frame + 45, kBackX, kBackY, kHeadlessClient) +
       clickAt(frame + 60, kBackX, kBackY, kHeadlessClient);
  frame += 90;
  return s + keyPress(frame, kKeyEscape) + keyPress(frame + 20, kKeyLeft) + keyPress(frame + 30, kKeyReturn);
}

class CareerPagesRun : public Zk5Run {};

TEST_F(CareerPagesRun, KeysBuyAFeatureThatOpensTheTopDifficultyAndTheHullTakesItsPaint) {
  const auto withKeysAndRecord = [](const std::string& folder) {
    ASSERT_TRUE(editFirstProfile(folder, [](uint8_t* profile) {
      const int32_t keys = 40, score = 4567, billions = 3;
      std::memcpy(profile + kKeys, &keys, 4);
      std::memcpy(profile + kCareerScore, &score, 4);
      std::memcpy(profile + kCareerScore + 8, &billions, 4);
    }));
  };
  ASSERT_NO_FATAL_FAILURE(runAsPilotWhoReached(0, careerScript(), kStep, 700, withKeysAndRecord));
  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  EXPECT_EQ(screenshots().size(), 1u) << "the statistics page's shot";

  const std::vector<uint8_t> store = readRecord(dataFolder(), "ZK5.pro", kProfileStoreSize);
  ASSERT_EQ(store.size(), kProfileStoreSize);
  const auto int32At = [&](size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, &store[kFirstProfile + offset], 4);
    return v;
  };
  EXPECT_EQ(int32At(kKeys), 0) << "the 40 keys spent";
  EXPECT_EQ(store[kFirstProfile + kPurchasedHero], 1);
  EXPECT_EQ(int32At(kEnabledHero), 1);
  EXPECT_EQ(int32At(kDifficulty), 2) << "the top difficulty, which the feature opens";
  EXPECT_EQ(uint32_t(int32At(kBaseColour)), 0xFF7F0000u) << "the swatch's colour";
}

}  // namespace CareerPagesRunTest
