// A saved game at wave 4 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 4 and signed
// again as the program signs it. F9 shoots the wave's title, "Satellite
// Fly-by" on the second messenger, and the built wave four seconds on with
// the tip about the safebox. The ship then follows the safebox under the
// pointer and shoots it open; with no other enemies in this variant the wave
// is cleared. The ship waits in the released satellite's drift, catches it
// and holds the satellite fire key, and F9 shoots the docked satellite
// firing. The pause menu's quit and the main menu's Yes end the program
// cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace FlyByRunTest {

using namespace e2e;

// The wave save's first fields for wave 4: planet 0, its fifth wave.
const std::vector<uint8_t> kWave4Fields{0x04, 0x00, 0x04};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run and its build 3 s later, with the tip for 5 s.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;
constexpr double kBuiltShot = kSetupSeconds + 3.0 + 4.0;

// The safebox's crossing: from (-400, 312) at the build through (0, 144) to
// (400, 312) about 20 s later. The ship, under the pointer, keeps below it at
// y = -200 and taps Space (the Hypergun fires a volley on each press).
constexpr double kBuild = kSetupSeconds + 3.0;
constexpr double kCrossing = 20.0;
// The safebox breaks about 11.7 s after the build and its satellite drifts
// down and to the left, through (-177, -88) about 15.7 s after the build: the
// ship waits there, catches it, and holds the satellite fire key from then on.
// The shot shows the docked satellite's rocket leaving the rack.
constexpr double kCatch = kBuild + 15.8;
constexpr double kFiringShot = kBuild + 16.2;
constexpr double kPause = kBuild + 17.0;
// Player 1's satellite fire, the one a solo game reads (0x1D is player 2's).
constexpr int kKeyM = 0x32;

// Where the safebox is across the screen's width (seconds after the build,
// x): fast at the ends of its curve, slow over the middle.
double safeboxX(double seconds) {
  static constexpr std::pair<double, double> kPath[] = {{0.0, -400.0}, {4.5, -156.0}, {10.0, 0.0}, {15.5, 156.0}, {20.0, 400.0}};
  const double t = std::clamp(seconds - kBuild, 0.0, kCrossing);
  size_t i = 1;
  while (i + 1 < std::size(kPath) && kPath[i].first < t) ++i;
  const auto [t0, x0] = kPath[i - 1];
  const auto [t1, x1] = kPath[i];
  return x0 + (x1 - x0) * (t - t0) / (t1 - t0);
}

std::string mouseMove(int frame, double x, double y) {
  return std::to_string(frame) + " mouse move " + std::to_string(int(x + 400.0)) + " " + std::to_string(int(240.0 - y)) +
         "\n";
}

std::string chase(double from, double to) {
  std::string s;
  for (int frame = frameAt(from); frame < frameAt(to); frame += 2) s += mouseMove(frame, safeboxX(frame * kStep), -200.0);
  for (int frame = frameAt(from); frame < frameAt(to); frame += 3) s += keyHold(frame, frame + 1, kKeySpace);
  return s;
}

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; F9 shoots the
// title and the built wave; the chase breaks the safebox and the ship catches
// its satellite and fires it, with F9 shooting the rack in action; Escape opens the pause menu, whose quit button
// (at its centre) ends the game, and Escape, Left and Return answer Yes to
// the main menu's question.
std::string script() {
  std::string s = continueSavedGame();
  s += keyPress(frameAt(kTitleShot), kKeyF9) + keyPress(frameAt(kBuiltShot), kKeyF9);
  s += chase(kBuild + 0.2, kBuild + 12.5);
  for (int frame = frameAt(kBuild + 13.0); frame < frameAt(kCatch); frame += 5) s += mouseMove(frame, -177.0, -88.0);
  s += keyHold(frameAt(kCatch), frameAt(kPause), kKeyM) + keyPress(frameAt(kFiringShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

class FlyByRun : public Zk5Run {};

TEST_F(FlyByRun, AWave4SaveContinuedFromTheMenuPlaysTheFlyByWhoseSafeboxShotOpenGivesASatelliteThatDocksAndFires) {
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave4Fields, script(), kStep, frameAt(kPause + 8.0)));

  // The fly-by left unshot ends about 22 s after the build, after the quit
  // here: its end before the quit is the safebox broken.
  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Wave is now 5", "User requested exit."}), "");
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Finalizing game.") != std::string::npos; }))
      << "no life was lost to the quit";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  for (const auto& [shot, golden] :
       {std::pair{0, "e2e_flyby_title"}, std::pair{1, "e2e_flyby_tip"}, std::pair{2, "e2e_flyby"}}) {
    SCOPED_TRACE(golden);
    const Picture picture = readBmp(readFile(shots[size_t(shot)]));
    ASSERT_EQ(picture.width, 800);
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", golden, tgaOf(picture)));
  }
}

}  // namespace FlyByRunTest
