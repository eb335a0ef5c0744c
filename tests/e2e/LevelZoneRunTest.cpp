// A saved game at wave 30 continued from the main menu, on a copy of the
// program whose level archive holds the test level of planet 3
// (tests/e2e/levels/water.lev: a rail whose first wave's triggers show a
// danger zone and then spawn eight morblings that fly a path). The save is
// the first run's own wave save, moved to wave 30 (planet 3, its first wave)
// and signed again as the program signs it. The first run reads the save and
// the level, the zone's trigger fires two seconds into the wave's travel and
// F9 shoots the zone's warning strip; the second stays until the morblings,
// shot on their path, are gone and the wave ends. The pause menu's quit and
// the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace LevelZoneRunTest {

using namespace e2e;

// The wave save's first fields for wave 30: planet 3, its first wave.
const std::vector<uint8_t> kWave30Fields{0x1E, 0x03, 0x00};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The strip is made about 9.4 s into the run and shows for three seconds.
constexpr double kShotSeconds = 11.0;
// The morblings on their path, the first ones flying, the last still waiting.
constexpr double kMorblingShotSeconds = 15.0;

class LevelZoneRun : public Zk5Run {
 protected:
  // The program and its data beside a level archive of its own: every entry
  // of the built one, water.lev replaced by the test level.
  void makeProgramCopy() {
    const fs::path built = fs::path(ZK5_EXE_PATH).parent_path();
    for (const char* name : {"zk5", "ZK5.dat", "ZK5.dat.1252", "ZK5.dat.language", "ZK5.cfg.static"}) {
      std::error_code ec;
      fs::create_hard_link(built / name, fs::path(program.path()) / name, ec);
      if (ec) fs::copy_file(built / name, fs::path(program.path()) / name);
    }
    const std::string levels = program.path() + "/levels-folder";
    plat::ProcessResult extracted =
        plat::runProcess(WADPACK_PATH, {"extract", (built / "ZK5.dat.levels").string(), levels}, {});
    ASSERT_TRUE(extracted.exited && extracted.exitStatus == 0) << extracted.errorOutput;
    ASSERT_TRUE(fs::exists(levels + "/levels/water.lev"));
    fs::copy_file(ZK5_SOURCE_TESTS "/e2e/levels/water.lev", levels + "/levels/water.lev",
                  fs::copy_options::overwrite_existing);
    plat::ProcessResult packed =
        plat::runProcess(WADPACK_PATH, {"pack", "--prefix", "./", program.path() + "/ZK5.dat.levels", levels}, {});
    ASSERT_TRUE(packed.exited && packed.exitStatus == 0) << packed.errorOutput;
  }

  // Space skips the start-up screens; the start button, the hub's
  // fly-mission button, "Continue mission" and NEXT resume the saved game;
  // F9 shoots; Escape opens the pause menu, whose quit button (at its
  // centre) ends the game, and Escape, Left and Return answer Yes to the
  // main menu's question.
  static std::string script(double shotSeconds, double quitSeconds) {
    std::string s = continueSavedGame();
    s += keyPress(frameAt(shotSeconds), kKeyF9);
    s += pauseMenuQuit(quitSeconds, kStep);
    return s;
  }

  // The program copy, the first run, the save moved to wave 30, then a run
  // of the script to the frame limit; its log.
  std::vector<std::string> runWave30(double shotSeconds, double quitSeconds) {
    makeProgramCopy();
    continueMovedSave(flyFirstRun(data.path()), kWave30Fields, script(shotSeconds, quitSeconds), kStep,
                      frameAt(quitSeconds + 6.0), program.path() + "/zk5");
    return log();
  }

  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  // The one screenshot of the run against its reference.
  void expectShot(const char* golden) {
    const std::vector<std::string> shots = screenshots();
    ASSERT_EQ(shots.size(), 1u);
    const Picture picture = readBmp(readFile(shots[0]));
    ASSERT_EQ(picture.width, 800);
    EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", golden, tgaOf(picture)));
  }

  TempFolder program;
};

TEST_F(LevelZoneRun, AWave30SaveContinuedFromTheMenuReadsTheLevelAndShowsTheDangerZone) {
  const std::vector<std::string> lines = runWave30(kShotSeconds, 13.0);
  EXPECT_TRUE(has(lines, "Found savegame type 0."));
  EXPECT_TRUE(has(lines, "Level loaded in"));
  EXPECT_TRUE(has(lines, "User requested exit."));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  expectShot("e2e_level_zone");
}

// The morblings spawn about 13 s into the run and are gone, the last at
// the end of its path, about 7 s later; the camera has passed wave 31's node
// by then.
TEST_F(LevelZoneRun, TheWave30MorblingsFlyTheirPathAndTheWaveEndsWhenTheyAreGone) {
  const std::vector<std::string> lines = runWave30(kMorblingShotSeconds, 23.0);
  EXPECT_TRUE(has(lines, "Wave is now 31"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  expectShot("e2e_level_wave30");
}

}  // namespace LevelZoneRunTest
