// The campaign's waves in turn: in one network game the wave before each of
// a few built waves ends, and the state machine sets up, builds and plays
// that wave next on both sides, with its class and variant, and it holds
// the play (its enemies or their generators count).

#include <gtest/gtest.h>

#include <string>

#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"
#include "world/Wave.h"

namespace WaveSequenceTest {

namespace {

TEST(WaveSequence, EachWaveFollowsTheOneBeforeItWithItsClassAndVariant) {
  const struct {
    int32_t wave;
    const char* cls;
    int32_t variant;
  } cases[] = {{3, "WaveAmphitheatre", 0},    {8, "Wave2GridSpin", 0},            {10, "Wave2SquareSwap", 0},
               {13, "Wave4CyclicGroups", 0},   {19, "WaveBossSpecialForces", 0}, {45, "Wave4CardinalDirections", 0},
               {88, "Wave4CyclicGroups", 1},   {89, "WaveBossSpecialBoth", 0},   {93, "WaveClassic2x2E", 0},
               {113, "WaveClassic2x2D", 1},    {116, "Wave2GridSpin", 1}};
  const double step = 0.05;
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  const auto playing = [&](int32_t wave) {
    return server->wave == wave && client->wave == wave && server->state == GameWorld::GAMESTATE_WAVE_PLAY &&
           client->state == GameWorld::GAMESTATE_WAVE_PLAY;
  };
  ASSERT_TRUE(h.runUntil([&] { return playing(0); }, int(20 / step))) << h.firstDifference.describe();
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    // The wave before ends as the end test ends it.
    h.asServer([&] {
      GameController* gc = h.serverRoot()->getGameController();
      gc->setWave(c.wave - 1);
      gc->gotoState(GameWorld::GAMESTATE_WAVE_DONE, 0.0);
    });
    ASSERT_EQ(server->wave, c.wave);
    // A chapter's first wave comes after the flight to its planet.
    ASSERT_TRUE(h.runUntil([&] { return playing(c.wave); }, int(40 / step))) << h.firstDifference.describe();
    for (GameWorld* gc : {server, client}) {
      const Wave* w = gc->getCurrentWave();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(WaveBuild::classNameOf(*w), c.cls);
      EXPECT_EQ(w->variant, c.variant);
    }
    ASSERT_FALSE(h.runFrames(int(1 / step))) << h.firstDifference.describe();
    EXPECT_TRUE(playing(c.wave)) << "the wave ended at once";
  }
}

}  // namespace

}  // namespace WaveSequenceTest
