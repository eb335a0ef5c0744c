// The first run's wave save continued from the main menu with the riddler at
// power level 10, headless on the fixed step: the save's weapon is made type
// 11 at level 10 and signed again as the program signs it, and the profile's
// saved power level, which caps a loaded weapon's, is raised to match. With
// the fire key held the ship's rays hit the formation above it, each tracer
// drawn from its hit back toward the gun; F9 shoots them, and the pause
// menu's quit and the main menu's Yes end the program cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "base/StringUtils.h"
#include "file/PackedDataFile.h"
#include "support/GoldenImage.h"

namespace RiddlerRunTest {

using namespace e2e;
namespace fs = std::filesystem;

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// Wave 1 is set up about 6.6 s into the run and its formations have flown
// in by 11 s; the fire key is held from then, the shot taken while the rays
// hit the formation on the right (later the heat stops the gun in turns).
constexpr double kFireFrom = 11.0, kShot = 11.6, kPause = 12.6;
constexpr int32_t kRiddler = 11, kLevel = 10;

// The wave save's fields up to the player's record: wave, planet, wave in
// planet, difficulty; two raw floats and the cheat count; the 31 switches'
// bits in four bytes; two progress tallies and two statistics records.
constexpr size_t kPlayerRecord = 4 + 8 + 1 + 4 + 2 * 176 + 2 * 272;

// A varint at `at` as the program writes it (six bits, the sign and the
// continuation in the first byte, then groups of seven), or an unsigned one
// (groups of seven); `at` moves past it.
int32_t readVarInt(const std::vector<uint8_t>& p, size_t& at, bool bSigned) {
  uint32_t value = 0;
  int shift = 0;
  bool bNegative = false;
  if (bSigned) {
    const uint8_t first = p.at(at++);
    value = first & 0x3F;
    bNegative = (first & 0x40) != 0;
    shift = 6;
    if (!(first & 0x80)) return bNegative ? -int32_t(value) : int32_t(value);
  }
  for (;;) {
    const uint8_t group = p.at(at++);
    value |= uint32_t(group & 0x7F) << shift;
    shift += 7;
    if (!(group & 0x80)) break;
  }
  return bNegative ? -int32_t(value) : int32_t(value);
}

class RiddlerRun : public Zk5Run {
 protected:
  // The first run's wave save with the ship's weapon made the type at the
  // level (one byte each), signed again; and the profile store's saved power
  // level set to the level.
  void armTheSave(int32_t type, int32_t level) {
    static constexpr uint32_t kSavegameCheck = 0x5A4B3553u;
    std::string saveFile;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder()))
      if (entry.path().filename().string().rfind("ZK5.pro.W", 0) == 0) saveFile = entry.path().string();
    ASSERT_FALSE(saveFile.empty()) << "no wave save in " << dataFolder();
    const std::string bytes = readFile(saveFile);
    ASSERT_GT(bytes.size(), 16u + kPlayerRecord);
    std::vector<uint8_t> payload(bytes.begin() + 16, bytes.end());
    // The player's record: its index, score, lives, food, next extra life,
    // its step and the missiles; then the ship's index, the weapon's type
    // and level.
    size_t at = kPlayerRecord;
    readVarInt(payload, at, false);
    for (int i = 0; i < 6; ++i) readVarInt(payload, at, true);
    readVarInt(payload, at, false);
    const size_t typeAt = at;
    const int32_t savedType = readVarInt(payload, at, true);
    const size_t levelAt = at;
    const int32_t savedLevel = readVarInt(payload, at, true);
    // The first run saves the hypergun it flew wave 0 with.
    ASSERT_EQ(savedType, 10);
    ASSERT_EQ(levelAt, typeAt + 1);
    ASSERT_EQ(at, levelAt + 1) << "level " << savedLevel;
    payload[typeAt] = uint8_t(type);
    payload[levelAt] = uint8_t(level);
    uint8_t digest[16];
    md5OfBuffer(digest, kSavegameCheck, payload.data(), uint32_t(payload.size()));
    writeFile(saveFile, std::string(reinterpret_cast<const char*>(digest), 16) +
                            std::string(reinterpret_cast<const char*>(payload.data()), payload.size()));

    std::vector<uint8_t> store = readRecord(dataFolder(), "ZK5.pro", kProfileStoreSize);
    ASSERT_EQ(store.size(), kProfileStoreSize);
    std::memcpy(&store[kFirstProfile + kProfileSavedPowerLevel], &level, 4);
    std::string folder = dataFolder();
    if (folder.back() == '/') folder.pop_back();
    ASSERT_TRUE(saveDataFile(store.data(), kProfileStoreSize, fromUtf8(folder), u"ZK5.pro", u"5.00vkr"));
    for (const std::string& shot : screenshots()) fs::remove(shot);
  }

  static constexpr size_t kProfileSavedPowerLevel = 110008;
};

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT resume the saved game; Space, the fire
// key, is held from the ship's entry to the pause; F9 shoots; Escape opens
// the pause menu, whose quit button ends the game, and Escape, Left and
// Return answer Yes to the main menu's question.
std::string script() {
  std::string s = continueSavedGame();
  s += keyHold(frameAt(kFireFrom), frameAt(kPause), kKeySpace);
  s += keyPress(frameAt(kShot), kKeyF9);
  s += pauseMenuQuit(kPause, kStep);
  return s;
}

TEST_F(RiddlerRun, AWaveSaveWithTheRiddlerAtLevelTenFiresItsFanOfSevenRaysAndQuitsCleanly) {
  const plat::ProcessResult first = flyFirstRun(data.path());
  ASSERT_TRUE(first.exited) << first.errorOutput;
  ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
  ASSERT_NO_FATAL_FAILURE(armTheSave(kRiddler, kLevel));
  const std::string scriptFile = data.path() + "/continue-script.txt";
  writeFile(scriptFile, script());
  const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", std::to_string(kStep)},
                                          {"ZK5_MAX_FRAMES", std::to_string(frameAt(kPause + 8.0))},
                                          {"ZK5_SCRIPT", scriptFile}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "User requested exit."}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 1u);
  const Picture picture = readBmp(readFile(shots[0]));
  ASSERT_EQ(picture.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_riddler", tgaOf(picture)));
}

}  // namespace RiddlerRunTest
