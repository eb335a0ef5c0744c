#pragma once
// The whole runs that continue the first run's wave save moved to a later
// wave, headless on the fixed step: Space skips the start-up screens, the
// menus resume the saved game, F9 shoots the wave at the given times, and the
// pause menu's quit and the main menu's Yes end the program. The log must
// show the save found, the run's own lines in order, no missing resource and
// a clean exit; each shot must match its reference picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace e2e {

struct SavedWave {
  // The save's first fields (wave, planet, wave within the planet).
  std::vector<uint8_t> fields;
  // Each F9 shot: its time in seconds of the run and its reference picture
  // (none for a shot that the test reads itself).
  std::vector<std::pair<double, std::string>> shots;
  // Lines the log holds after the save is found and before the quit, in
  // that order.
  std::vector<std::string> linesInOrder = {};
  // Where set, the wave that has not begun by the quit (its boss is still
  // there): no "Wave is now <wave>".
  int32_t unreachedWave = -1;
  // More of the script: the pilot's pointer and fire.
  std::string pilot = {};
  // The pause menu's Escape; by default a second after the last shot.
  double pauseAt = -1.0;
  double step = 0.04;
  // Where set, the user configuration that the continued run starts from.
  std::string config = {};
};

class SavedWaveRun : public Zk5Run {
 protected:
  void flySavedWave(const SavedWave& wave) {
    const auto frameAt = [&](double seconds) { return int(seconds / wave.step + 0.5); };
    double pause = wave.pauseAt;
    for (const auto& [at, golden] : wave.shots) pause = std::max(pause, at + 1.0);
    std::string script = continueSavedGame() + wave.pilot;
    for (const auto& [at, golden] : wave.shots) script += keyPress(frameAt(at), kKeyF9);
    script += pauseMenuQuit(pause, wave.step);
    const plat::ProcessResult first = flyFirstRun(data.path());
    if (!wave.config.empty()) writeFile(dataFolder() + "ZK5.cfg", wave.config);
    ASSERT_NO_FATAL_FAILURE(continueMovedSave(first, wave.fields, script, wave.step, frameAt(pause + 8.0)));

    const std::vector<std::string> lines = log();
    const auto has = [](const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; };
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return has(l, "Found savegame type 0."); });
    ASSERT_NE(at, lines.end()) << "the save was not found";
    for (const std::string& text : wave.linesInOrder) {
      at = std::find_if(at, lines.end(), [&](const std::string& l) { return has(l, text); });
      ASSERT_NE(at, lines.end()) << "no \"" << text << "\" in order";
    }
    EXPECT_NE(std::find_if(at, lines.end(), [&](const std::string& l) { return has(l, "User requested exit."); }),
              lines.end());
    for (const std::string& line : lines) EXPECT_FALSE(has(line, "Could not find resource")) << line;
    if (wave.unreachedWave >= 0) {
      const std::string next = "Wave is now " + std::to_string(wave.unreachedWave);
      for (const std::string& line : lines) EXPECT_FALSE(has(line, next)) << "the boss is still there at the quit";
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

    const std::vector<std::string> taken = screenshotsInOrder();
    ASSERT_EQ(taken.size(), wave.shots.size());
    for (size_t i = 0; i < taken.size(); ++i) {
      const Picture picture = readBmp(readFile(taken[i]));
      ASSERT_EQ(picture.width, 800) << wave.shots[i].second;
      if (!wave.shots[i].second.empty()) {
        EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", wave.shots[i].second, tgaOf(picture)));
      }
    }
  }
};

}  // namespace e2e
