// A second run on the data folder of a first run: the main menu greets the
// pilot without a name entry, a new mission starts, and the ship is flown into
// wave 0's formation after each entry until no life is left. The game then
// ends in its game-over sequence, the high-score screen follows, and the
// profile counts the mission and every life lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "e2e/FirstRun.h"
#include "e2e/GameOverScript.h"
#include "e2e/Zk5Run.h"
#include "file/PackedDataFile.h"
#include "support/GoldenImage.h"
#include "support/LineOrder.h"

namespace GameOverRunTest {

namespace {

using namespace e2e;

// The byte layout of the profile store and of the statistics record in it.
constexpr uint32_t kProfileStoreSize = 1100648;
constexpr size_t kFirstProfile = 8;
constexpr size_t kProfileCareerStats = 264;
constexpr size_t kStatsMissionsFlown = 16;
constexpr size_t kStatsMissionsCompleted = 24;
constexpr size_t kStatsLivesLost = 80;
constexpr size_t kProfileSavegameFlags = 110000;
constexpr int32_t kStartingLives = 5;

// Where the picture shows the inside of the greeting's blue glyphs (full blue,
// next to no red): 1 there, 0 elsewhere. The drifting starfield behind the
// text and the glyphs' edges, which blend with it, drop out.
TgaImage textPixelsOf(TgaImage image) {
  for (uint32_t& p : image.pixels) {
    const uint32_t red = (p >> 16) & 0xFFu, blue = p & 0xFFu;
    p = blue >= 0xE0u && red <= 0x10u ? 1u : 0u;
  }
  return image;
}

// The part of the picture inside the rectangle, as an opaque image.
TgaImage cropOf(const TgaImage& image, int left, int top, int right, int bottom) {
  TgaImage crop;
  crop.width = uint32_t(right - left);
  crop.height = uint32_t(bottom - top);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) crop.pixels.push_back(0xFF000000u | image.at(uint32_t(x), uint32_t(y)));
  return crop;
}

class GameOverRun : public Zk5Run {
 protected:
  // The data folder of a first run: the name entry creates "Pilot", then the
  // main menu is closed with Escape and Yes.
  // The first run on the empty folder: the name entry makes "Pilot", who
  // flies and wins wave 0 and quits in wave 1.
  void prepareFirstRunFolder() {
    const plat::ProcessResult result = e2e::flyFirstRun(data.path());
    ASSERT_TRUE(result.exited) << result.errorOutput;
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::vector<std::string> lines = log();
    ASSERT_NE(std::find(lines.begin(), lines.end(), kChangedToPilot), lines.end());
    ASSERT_NO_FATAL_FAILURE(e2e::expectWaveZeroWon(lines));
  }

  // The first profile of the store read back through the packed-file reader;
  // empty when it does not unpack.
  std::vector<uint8_t> firstProfile() const {
    std::vector<uint8_t> store(kProfileStoreSize);
    const UString folder = fromUtf8(dataFolder().substr(0, dataFolder().size() - 1));
    if (!loadDataFile(store.data(), kProfileStoreSize, folder, u"ZK5.pro", u"5.00vkr")) return {};
    return std::vector<uint8_t>(store.begin() + kFirstProfile, store.end());
  }
};

int32_t int32At(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, &bytes[at], 4);
  return value;
}

TEST_F(GameOverRun, TheShipLosesEveryLifeAndTheGameEndsOnTheHighScoreScreen) {
  ASSERT_NO_FATAL_FAILURE(prepareFirstRunFolder());
  for (const std::string& shot : screenshots()) fs::remove(shot);

  writeFile(data.path() + "/second.txt", secondRunScript());
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", std::to_string(kSecondRunStep)},
                                          {"ZK5_MAX_FRAMES", std::to_string(kSecondRunMaxFrames)},
                                          {"ZK5_SCRIPT", data.path() + "/second.txt"}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  // The profile comes from the store as the program starts; no name entry
  // makes it again later.
  const auto initialized = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Global::initPostLoader(): Global initialization complete", 0) == 0;
  });
  EXPECT_EQ(std::count(lines.begin(), initialized, kChangedToPilot), 1);
  EXPECT_EQ(std::count(initialized, lines.end(), kChangedToPilot), 0);

  EXPECT_EQ(firstMissingInOrder(lines, {kNetManagerLine, "MessageViewer::addMessage(): > Play!", kFinalizing,
                                        kGameOverQuit, "ContextNetManager::onStateChange(): State=8", kCleanExit}),
            "");
  // The server's and the client's copy of the controller each enter the
  // game-over state once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kFinalizing), 2);
  EXPECT_EQ(lines.back(), kCleanExit) << "Back on the high-score screen led to the main menu, which Yes closed";

  // Game over, its message 3 s later, the fade-out 10 s after that and the
  // end 2 s on: the session ends with the game-over reason 15 s after the
  // game was finalized.
  const std::vector<TimedLine> timed = timedLogLines(readFile(dataFolder() + "ZK5.log"));
  const auto timeOf = [&](const std::string& text) {
    const auto it = std::find_if(timed.begin(), timed.end(), [&](const TimedLine& l) { return l.text == text; });
    return it == timed.end() ? -1.0 : it->time;
  };
  EXPECT_NEAR(timeOf(kGameOverQuit) - timeOf(kFinalizing), 15.0, 0.1);

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  std::vector<TgaImage> pictures;
  for (const std::string& shot : shots) {
    const Picture picture = readBmp(readFile(shot));
    ASSERT_EQ(picture.width, 800) << shot;
    pictures.push_back(tgaOf(picture));
  }
  // The greeting reads as the first run's did after the name entry.
  TgaImage firstGreeting;
  ASSERT_TRUE(loadPng(firstGreeting, ZK5_SOURCE_TESTS "/e2e/golden/mainmenu_greeting.png"));
  // Only the text's pixels count: the drifting starfield behind it shows
  // another part at another moment of the run.
  const TgaImage expected =
      textPixelsOf(cropOf(firstGreeting, kGreetingLeft, kGreetingTop, kGreetingRight, kGreetingBottom));
  ASSERT_TRUE(std::any_of(expected.pixels.begin(), expected.pixels.end(), [](uint32_t p) { return p != 0u; }))
      << "the band holds the greeting's text";
  const TgaImage greeting =
      textPixelsOf(cropOf(pictures[0], kGreetingLeft, kGreetingTop, kGreetingRight, kGreetingBottom));
  size_t differing = 0, text = 0;
  for (size_t k = 0; k < expected.pixels.size(); ++k) {
    differing += expected.pixels[k] != greeting.pixels[k];
    text += expected.pixels[k] != 0u;
  }
  // A star drifting behind a glyph's antialiased edge may tip one of its edge
  // pixels either way; another text differs in far more.
  EXPECT_LE(differing, text / 100) << "the second run's greeting differs from the first run's (of " << text
                                   << " text pixels)";
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_gameover", pictures[1]));
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_gameover_highscores", pictures[2]));

  const std::vector<uint8_t> profile = firstProfile();
  ASSERT_FALSE(profile.empty()) << "ZK5.pro does not unpack";
  EXPECT_EQ(int32At(profile, kProfileCareerStats + kStatsMissionsFlown), 1);
  EXPECT_EQ(int32At(profile, kProfileCareerStats + kStatsMissionsCompleted), 0);
  EXPECT_EQ(int32At(profile, kProfileCareerStats + kStatsLivesLost), kStartingLives);
  EXPECT_EQ(profile[kProfileSavegameFlags], 0) << "the wave save is gone after a game over";
}

} // namespace

}  // namespace GameOverRunTest
