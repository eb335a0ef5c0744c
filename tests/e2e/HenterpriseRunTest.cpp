// A saved game at wave 9 continued from the main menu, headless on the fixed
// step: the save is the first run's own wave save moved to wave 9 and
// signed again as the program signs it. The boss wave's title shows on the
// second messenger (F9 shoots it), the boss glides in, charges and fires its
// great beam (F9 shoots the beam), and the pause menu's quit and the main
// menu's Yes end the program cleanly. Then the whole fight: a pilot under
// the boss wears it down with the Hypergun at Rookie, and wave 10 begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/SavedWaveRun.h"

namespace HenterpriseRunTest {

using namespace e2e;

// The wave save's first fields for wave 9: planet 0, its tenth wave.
const std::vector<uint8_t> kWave9Fields{0x09, 0x00, 0x09};

constexpr double kStep = 0.04;
constexpr int frameAt(double seconds) { return int(seconds / kStep + 0.5); }
// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run, the boss 3 s later, and its great beam 6 s after the boss for 4 s.
constexpr double kSetupSeconds = 6.6;

class HenterpriseRun : public SavedWaveRun {};

TEST_F(HenterpriseRun, AWave9SaveContinuedFromTheMenuMeetsTheHenterpriseAndItsGreatBeam) {
  // "Henterprise Hencounter" on the second messenger, then the beam.
  flySavedWave({.fields = kWave9Fields,
                .shots = {{kSetupSeconds + 1.5, "e2e_henterprise_title"},
                          {kSetupSeconds + 3.0 + 7.0, "e2e_henterprise"}},
                .unreachedWave = 10});
}

// A pointer move to a point of the boss wave's play field, in world units
// (twice the screen's at its zoom): sent twice, the first switching the
// input to the mouse.
std::string pointerTo(double seconds, double x, double y) {
  const std::string at = std::to_string(int(400.0 + x / 2.0)) + " " + std::to_string(int(240.0 - y / 2.0));
  return std::to_string(frameAt(seconds)) + " mouse move " + at + "\n" + std::to_string(frameAt(seconds) + 1) +
         " mouse move " + at + "\n";
}

// The fight of a pilot who resumes wave 9 with the Hypergun at power level 0:
// the wave's set-up drops three power-ups for it at the top edge, at x -181,
// -13 and 147, which the ship meets on their way down (to level 3, what the
// boss wave gives a pilot of this chapter); it stays right of the great
// beam's line and left of the innermost cannons' tapered beams, then keeps
// to the bottom of the screen under the centre, which every sweep dives
// through, between the egg lines of the cannons. Space is tapped every
// fourth frame, the Hypergun's quickest fire, from the boss's build to the
// end.
std::string bossFightScript(double end) {
  const double built = kSetupSeconds + 3.0;
  std::string s = continueSavedGame();
  s += pointerTo(built, -13.0, 0.0) + pointerTo(13.3, -181.0, -80.0) + pointerTo(15.2, 147.0, -200.0) +
       pointerTo(21.0, 147.0, -400.0) + pointerTo(28.0, 0.0, -400.0);
  for (int frame = frameAt(built); frame < frameAt(end); frame += 4) s += keyHold(frame, frame + 2, kKeySpace);
  return s;
}

// The first profile's career record of a wave at a difficulty, as the profile
// store keeps it (the first fields in 8-byte slots).
struct WaveRecord {
  int32_t wavesFlown = 0, shotsFired = 0, shotsImpacted = 0, livesLost = 0, enemyDamageDealt = 0;
  int32_t hypergunSeconds = 0, weaponSecondsTotal = 0;
};
WaveRecord waveRecord(const std::vector<uint8_t>& store, int difficulty, int wave) {
  const size_t base = kFirstProfile + kProfileCareerWaveStats + size_t(difficulty * 121 + wave) * kStatsSize;
  const auto at = [&](size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, &store[base + offset], 4);
    return value;
  };
  return {at(32), at(48), at(56), at(80), at(184), at(200 + 4 * 10), at(252)};
}
constexpr size_t kProfileDifficulty = 109988, kProfileSavedPowerLevel = 110008;

TEST_F(HenterpriseRun, APilotUnderTheBossWearsItDownWithTheHypergunAtRookieAndWave10Begins) {
  // Wave 10 begins about 90 s into the run and is saved 6 s later.
  constexpr double kEnd = 100.0;
  ASSERT_NO_FATAL_FAILURE(
      continueMovedSave(flyFirstRun(data.path()), kWave9Fields, bossFightScript(kEnd), kStep, frameAt(kEnd)));

  const std::vector<std::string> lines = log();
  ASSERT_EQ(missingInOrder(lines, {"Found savegame type 0.", "Wave is now 10", "Saving progress: WAVE (10)"}), "");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");

  const std::vector<uint8_t> store = readRecord(dataFolder(), "ZK5.pro", kProfileStoreSize);
  ASSERT_EQ(store.size(), kProfileStoreSize);
  int32_t difficulty = -1, powerLevel = -1;
  std::memcpy(&difficulty, &store[kFirstProfile + kProfileDifficulty], 4);
  std::memcpy(&powerLevel, &store[kFirstProfile + kProfileSavedPowerLevel], 4);
  EXPECT_EQ(difficulty, 0) << "Rookie";
  // The three power-ups taken and no life lost: the boss fell to level 3.
  EXPECT_EQ(powerLevel, 3);
  const WaveRecord wave9 = waveRecord(store, 0, 9);
  EXPECT_EQ(wave9.wavesFlown, 1);
  EXPECT_EQ(wave9.livesLost, 0);
  // The pilot's shots dealt the boss's whole health, all from the Hypergun.
  EXPECT_GE(wave9.enemyDamageDealt, 60000);
  EXPECT_GT(wave9.shotsImpacted, 0);
  EXPECT_GT(wave9.hypergunSeconds, 0);
  EXPECT_EQ(wave9.hypergunSeconds, wave9.weaponSecondsTotal);
}

}  // namespace HenterpriseRunTest
