// A saved game at wave 33 continued from the main menu, headless on the
// fixed step, on the level files that the build generates: the save is the
// first run's own wave save moved to wave 33 (planet 3, its fourth wave) and
// signed again as the program signs it. The wave's trigger sends the
// morblings, the jellyfish and the submarine across the view's upper part;
// the ship, its gun powered up as a player's would be by chapter 4, holds the
// submarine's lane and sinks it, and F9 shoots the wreck's burst, bubbles and
// drop. After that the camera reaches wave 34's node and the wave ends. The
// pause menu's quit and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace SubmarineRunTest {

using namespace e2e;

// The wave save's first fields for wave 33: planet 3, its fourth wave.
const std::vector<uint8_t> kWave33Fields{0x21, 0x03, 0x03};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The Hypergun at power level 20 (the save's weapon and the profile's saved
// level), Space tapped from when the ship is in play; the pointer, which the
// ship follows, holds it at the left just over the submarines' lane, clear of
// their torpedoes. The wave's trigger fires about 13 s into the run; the
// submarine, coming from the right, sinks under the fire about 18 s in, and
// F9 shoots it sinking.
constexpr int32_t kHypergun = 10, kLevel = 20;
constexpr int kPilotX = 20, kPilotY = 60;
constexpr double kFireFrom = 10.0, kFireTo = 30.0, kShotSeconds = 18.0;
// The wave ends about 38 s into the run; the quit comes during wave 34's title.
constexpr double kPauseSeconds = 41.0;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; the pointer
// holds the ship in the lane and Space is tapped (held, the gun soon
// overheats); F9 shoots; Escape opens the pause menu, whose quit button ends
// the game, and Escape, Left and Return answer Yes to the main menu's
// question.
std::string script() {
  std::string s = continueSavedGame();
  for (int frame = 80; frame < frameAt(kFireTo); frame += 5)
    s += std::to_string(frame) + " mouse move " + std::to_string(kPilotX) + " " + std::to_string(kPilotY) + "\n";
  for (int frame = frameAt(kFireFrom); frame < frameAt(kFireTo); frame += 15) s += keyHold(frame, frame + 3, kKeySpace);
  s += keyPress(frameAt(kShotSeconds), kKeyF9);
  s += pauseMenuQuit(kPauseSeconds, kStep);
  return s;
}

class SubmarineRun : public Zk5Run {};

TEST_F(SubmarineRun, AWave33SaveWithAPoweredGunContinuedFromTheMenuSinksTheSubmarineAndTheWaveEndsAfterIt) {
  const plat::ProcessResult first = flyFirstRun(data.path());
  ASSERT_TRUE(first.exited && first.exitStatus == 0) << first.errorOutput;
  ASSERT_TRUE(setSavedPowerLevel(dataFolder(), kLevel));
  const SaveEdit edit = [](std::vector<uint8_t>& payload) {
    ASSERT_NO_FATAL_FAILURE(withWeapon(kHypergun, kLevel)(payload));
    ASSERT_NO_FATAL_FAILURE(movedTo(kWave33Fields)(payload));
  };
  ASSERT_NO_FATAL_FAILURE(continueEditedSave(first, edit, script(), kStep, frameAt(kPauseSeconds + 8.0)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Level loaded in", "Wave is now 34",
                                   "User requested exit."}),
            "");
  for (const std::string& line : lines) EXPECT_EQ(line.find("Corrupted saved game"), std::string::npos) << line;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_submarine", tgaOf(picture)));
}

}  // namespace SubmarineRunTest
