// Saved games at the water, cave and storm planets' boss waves (39, 59, 79)
// continued from the main menu, headless on the fixed step, on the level
// files that the build generates: each save is the first run's own wave save
// moved to the boss wave and signed again as the program signs it. The
// wave's title shows on the messengers (F9 shoots it), the camera reaches the
// boss trigger and the boss comes in and fights (F9 shoots it), and the
// pause menu's quit and the main menu's Yes end the program cleanly, the
// boss still there.
#include <gtest/gtest.h>

#include "e2e/SavedWaveRun.h"

namespace LevelBossesRunTest {

using namespace e2e;

// The wave's set-up (its title for 3 s) comes about kSetupSeconds into the
// run.
constexpr double kSetupSeconds = 6.6;
constexpr double kTitleShot = kSetupSeconds + 1.5;

class LevelBossesRun : public SavedWaveRun {};

// Planet 3, its tenth wave: "Wave 40" and "Terror from the Deep", then the
// jellyfish boss reaching out with its tentacles over the ship.
TEST_F(LevelBossesRun, AWave39SaveContinuedFromTheMenuMeetsTheJellyfishBoss) {
  flySavedWave({.fields = {0x27, 0x03, 0x09},
                .shots = {{kTitleShot, "e2e_water_boss_title"}, {18.0, "e2e_water_boss"}},
                .linesInOrder = {"Level loaded in"},
                .unreachedWave = 40});
}

// Planet 5, its tenth wave: its title, then the cave boss risen into the view
// among its pollen.
TEST_F(LevelBossesRun, AWave59SaveContinuedFromTheMenuMeetsTheCaveBoss) {
  flySavedWave({.fields = {0x3B, 0x05, 0x09},
                .shots = {{kTitleShot, "e2e_cave_boss_title"}, {22.0, "e2e_cave_boss"}},
                .linesInOrder = {"Level loaded in"},
                .unreachedWave = 60});
}

// Planet 7, its tenth wave (79 takes two bytes): "Wave 80" and "Ice Cubed",
// then the ice boss's cubes swirling in around their core.
TEST_F(LevelBossesRun, AWave79SaveContinuedFromTheMenuMeetsTheIceBossCubesSwirlingIn) {
  flySavedWave({.fields = {0x8F, 0x01, 0x07, 0x09},
                .shots = {{kTitleShot, "e2e_storm_wave79_title"}, {16.0, "e2e_storm_wave79"}},
                .linesInOrder = {"Level loaded in"},
                .unreachedWave = 80});
}

}  // namespace LevelBossesRunTest
