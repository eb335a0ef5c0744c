// Waves whose generators keep their next members back while optional enemies
// (barriers, bombs) stand in play: a player who kills every counting enemy
// as it comes and never shoots an optional one still sees the wave end, the
// optional ones vanishing, and the worlds agree on the way.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "support/game/SoloWaveGame.h"
#include "world/GameWorld.h"

namespace UnshotOptionalEnemiesTest {

namespace {

struct HeldWave {
  int32_t wave;
  // Every counting enemy that comes into play: the creatures, and in wave 28
  // the 42 of the columns and the wreck each of its 6 saucers leaves.
  int32_t creatures;
};

void PrintTo(const HeldWave& c, std::ostream* os) { *os << "wave " << c.wave; }

class UnshotOptionalEnemies : public ::testing::TestWithParam<HeldWave> {};

TEST_P(UnshotOptionalEnemies, TheWaveEndsWithEveryCountingEnemyKilledAndTheRestVanished) {
  const HeldWave c = GetParam();
  constexpr double kStep = 0.1;
  SoloWaveGame game(c.wave, kStep, true, true);
  ASSERT_TRUE(game.toPlay()) << game.left();
  const bool bEnded = game.h.runUntil(
      [&] { return game.server->wave == c.wave + 1 && game.server->state == GameWorld::GAMESTATE_WAVE_DONE; },
      int(60.0 / kStep));
  EXPECT_FALSE(game.h.firstDifference) << game.h.firstDifference.describe();
  ASSERT_TRUE(bEnded) << game.left() << "; counted " << game.server->requiredEnemyCount << ", optional "
                      << game.server->optionalEnemyCount;
  EXPECT_EQ(game.server->waveStats.enemiesKilled, c.creatures);
}

INSTANTIATE_TEST_SUITE_P(Waves, UnshotOptionalEnemies,
                         ::testing::Values(HeldWave{18, 128}, HeldWave{28, 66}, HeldWave{95, 330}),
                         [](const ::testing::TestParamInfo<HeldWave>& info) {
                           return "Wave" + std::to_string(info.param.wave);
                         });

}  // namespace

}  // namespace UnshotOptionalEnemiesTest
