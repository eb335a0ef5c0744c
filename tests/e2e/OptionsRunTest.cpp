// A whole headless run from the first run's empty folder through the high
// scores and every options page a new player reaches from the main menu; what
// the pages wrote reaches the configuration record and the user configuration
// at the exit, and nothing resets the device on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"

namespace OptionsRunTest {

namespace {

using namespace e2e;

constexpr uint32_t kOptionsRunConfigurationSize = 3288;

// Space skips the start-up screens, "P" and Return make the first pilot; the
// main menu is on top from about frame 22. Then one click every ten frames.
std::string optionsRunScript() {
  std::string script = keyPress(5, kKeySpace) + keyPress(10, kKeySpace) + keyPress(15, kKeySpace) +
                       "20 char 80\n21 char 13\n";
  const struct {
    double x, y;
  } clicks[] = {
      {0, -100},    // HIGHSCORES
      {257, -200},  // More options...
      {0, 0},       // Reset scores
      {85, -41},    // No
      {0, -200},    // OK
      {-305, -200}, // OK
      {0, -150},    // OPTIONSDOTS
      {0, 100},     // Gameplay
      {0, 75},      // In-game help
      {-305, -200}, // Back
      {0, -50},     // Sound
      {-40, 50},    // Sound volume's left arrow
      {168, 100},   // Audio quality's right arrow: Very high
      {-305, -200}, // Back
      {0, 0},       // Graphics
      {257, -200},  // Advanced Options
      {-305, -200}, // Back
      {-305, -200}, // Back
      {0, 50},      // Controls
      {0, 0},       // Player Controls
      {0, -50},     // Primary fire
  };
  int frame = 30;
  for (const auto& c : clicks) {
    script += clickAt(frame, c.x, c.y, kHeadlessClient);
    frame += 10;
  }
  // A in the capture box, then Back three times to the main menu, whose
  // Escape and Yes end the program.
  script += keyPress(frame, 0x1E);
  frame += 10;
  for (int k = 0; k < 3; ++k, frame += 10) script += clickAt(frame, -305, -200, kHeadlessClient);
  script += keyPress(frame, kKeyEscape) + clickAt(frame + 10, -85, -41, kHeadlessClient);
  return script;
}

class OptionsRun : public Zk5Run {};

TEST_F(OptionsRun, TheHighScoresAndEveryOptionsPageWriteTheRecordAndTheSettings) {
  const std::string script = data.path() + "/script.txt";
  writeFile(script, optionsRunScript());
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "600"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.") << "Yes on the main menu ended the run";
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("Restarting to apply configuration."), std::string::npos) << line;

  const std::vector<uint8_t> record = readRecord(dataFolder(), "ZK5.hst", kOptionsRunConfigurationSize);
  ASSERT_EQ(record.size(), kOptionsRunConfigurationSize);
  const auto int32At = [&](size_t at) {
    int32_t value = 0;
    std::memcpy(&value, &record[at], 4);
    return value;
  };
  EXPECT_EQ(record[3097], 0) << "In-game help unticked";
  EXPECT_EQ(int32At(3068), 23) << "one press on Sound volume";
  EXPECT_EQ(int32At(3064), 2) << "Audio quality Very high";
  EXPECT_EQ(int32At(3216), 30) << "player 1 fire on A";
  EXPECT_EQ(int32At(3188), 0) << "player 2 left lost A";

  const std::string settings = readFile(dataFolder() + "ZK5.cfg");
  EXPECT_NE(settings.find("frequency=44100"), std::string::npos) << settings;
  EXPECT_NE(settings.find("videoModeWidth=-1"), std::string::npos) << "the safe run's mode stays unstored";
}

} // namespace

}  // namespace OptionsRunTest
