// The hazards in a two-player game on one machine, both clients compared with
// the server field by field after every net tick: an egg shell holding a
// Morblet, shot off-centre until it spins and then broken, a safebox broken
// into its satellites, a bomb shot down and a portal that grows in. Only the
// bomb's tilt is each machine's own.
#include <gtest/gtest.h>

#include "enemies/Bomb.h"
#include "enemies/EggShell2.h"
#include "enemies/Morblet.h"
#include "enemies/Portal.h"
#include "enemies/Safebox.h"
#include "enemies/Shockwave.h"
#include "ship/Satellite.h"
#include "HazardGame.h"

namespace HazardsLockstepTest {

using hazardtest::childrenOf;

class HazardsLockstep : public hazardtest::HazardGameOf<1> {};

TEST_F(HazardsLockstep, ShellSafeboxBombAndPortalStayAlikeOnEverySide) {
  h.comparer.ignoredOfClass[Bomb::staticClass()] = {"rotation.z", "(state bytes)"};
  ASSERT_EQ(h.clientCount(), 2);
  setPlanet(3);
  h.clientRoot(1)->getGameWorld()->planet = 3;

  EggShell* shell = spawn<EggShell2>([](EggShell& s) { s.construct(0.8f, 0); }, V3(-100.0f, 50.0f, 0.0f));
  Morblet* held = spawn<Morblet>([](Morblet& m) { m.construct(); }, V3(), 0.0f, true);
  h.asServer([&] { shell->setContents(held); });
  Safebox* box = spawn<Safebox>([](Safebox& s) { s.construct(); }, V3(100.0f, 50.0f, 0.0f));
  Bomb* bomb = spawn<Bomb>([](Bomb& b) { b.construct(120.0f); }, V3(0.0f, -50.0f, 0.0f));
  Portal* portal = spawn<Portal>([](Portal& p) { p.construct(); }, V3(0.0f, 150.0f, 0.0f));
  GameObject* bullet = shot(0.0f);
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();

  for (int i = 0; i < 4; ++i) {
    hit(shell, bullet, 50, shell->position + V3(3.0f, 17.0f, 0.0f));
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  }
  EXPECT_NE(shell->spin, 0.0f);
  hit(shell, bullet, 100000, shell->position + V3(-5.0f, 9.0f, 0.0f));
  hit(box, bullet, 100000, box->position);
  hit(bomb, bullet, 10, bomb->position);
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();

  EXPECT_FALSE(held->bHarmless);
  EXPECT_EQ(held->getParent(), server->enemyLayer);
  EXPECT_EQ(childrenOf<Satellite>(server->satelliteLayer), 2);
  EXPECT_NE(h.onServer<Portal>(portal->objectUID), nullptr);
  EXPECT_EQ(h.onClient<Portal>(1, portal->objectUID)->scale.x, 1.0f);
  ASSERT_FALSE(h.compare()) << h.compare().describe();
}

}  // namespace HazardsLockstepTest
