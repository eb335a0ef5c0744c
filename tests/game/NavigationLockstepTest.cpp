// Enemies moved by their navigators in a solo game: the server's and the
// client's copies chain the same commands and compute the same poses.
#include <gtest/gtest.h>

#include <cmath>

#include "support/game/GameSessionHarness.h"
#include "support/game/PathEnemy.h"
#include "nav/BezierPath.h"
#include "enemies/Enemy.h"
#include "nav/NavCommand.h"
#include "nav/Navigator.h"

namespace NavigationLockstepTest {

namespace {

TEST(NavigationLockstep, AnEnemyLoopingRoundAPathMovesAlikeOnServerAndClient) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  BezierPath path;
  buildLoopingPath(path, 3);
  Enemy* enemy = spawnPathEnemy(h, path, 12, 100.0f);
  const int32_t uid = enemy->objectUID;
  float farthest = 0.0f;
  int chainChanges = 0;
  const NavCommand* lastCurrent = nullptr;
  for (int frame = 0; frame < 600; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << frame << ": " << h.firstDifference.describe();
    Enemy* copy = h.onClient<Enemy>(0, uid);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->navigator, nullptr);
    const Navigator& s = *enemy->navigator;
    const Navigator& c = *copy->navigator;
    // Half precision keeps 11 significant bits of the points it carries.
    const float tolerance = 2.0f * std::ldexp(std::fmax(std::fabs(s.position.x), std::fabs(s.position.y)), -11);
    EXPECT_NEAR(c.position.x, s.position.x, tolerance) << frame;
    EXPECT_NEAR(c.position.y, s.position.y, tolerance) << frame;
    EXPECT_NEAR(c.heading, s.heading, 4e-3f) << frame;
    EXPECT_EQ(copy->position, c.position) << frame;
    farthest = std::fmax(farthest, std::hypot(s.position.x, s.position.y));
    if (s.currentCommand != lastCurrent) ++chainChanges;
    lastCurrent = s.currentCommand;
  }
  // It went round the path, command after command, more than once.
  EXPECT_GT(farthest, 100.0f);
  EXPECT_GT(chainChanges, 12);
  EXPECT_EQ(enemy->navigator->loopMode, 1);
}

}  // namespace

}  // namespace NavigationLockstepTest
