// The generated levels' boss and formation waves in lockstep: a solo game
// with one client, its ship flown and firing by a scripted pilot, compared
// field by field after every net tick through wave 34's grid and its twelve
// morblets, the first 40 s of the ice boss's fight (wave 79), and the coop
// boss flown in by its list through its first 40 s of creature bursts and
// corn, cobs shot or rammed by the ship on their way bursting alike on both
// sides (wave 109).
#include <gtest/gtest.h>

#include <functional>

#include "bosses/BossCoop2.h"
#include "bosses/BossIce2.h"
#include "bosses/IceCube.h"
#include "enemies/Enemy.h"
#include "enemies/FormationGrid.h"
#include "enemies/MorblingFrozen.h"
#include "world/HitSphere.h"
#include "object/ChildIterator.h"
#include "ship/Dock.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/IceBossPictures.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"

namespace LevelBossesLockstepTest {

namespace {

constexpr double kStep = 1.0 / 20;

// The number of objects under the node for which the test holds.
int countWhere(QelBase* node, const std::function<bool(QelBase*)>& test) {
  int n = 0;
  for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += (test(it.get<QelBase>()) ? 1 : 0) + countWhere(it.get<QelBase>(), test);
  return n;
}

}  // namespace

TEST(LevelBossesLockstep, TheFormationAndBossWavesStayInStepFieldByField) {
  const struct {
    int32_t chapter;
    int32_t wave;
    double seconds;
    bool (*isWatched)(QelBase*);
  } cases[] = {{4, 34, 25.0, [](QelBase* o) { return dynamic_cast<FormationGrid*>(o) != nullptr; }},
               {8, 79, 40.0, [](QelBase* o) { return dynamic_cast<BossIce2*>(o) != nullptr; }},
               {11, 109, 40.0, [](QelBase* o) { return dynamic_cast<BossCoop2*>(o) != nullptr; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = true});
    h.profile().startChapter = c.chapter;
    // Each drawing machine's own: a cube's turn and frame, the coop boss's
    // hit wobble, the docking aid's look, a frozen morbling's spin.
    h.comparer.ignoredOfClass[IceCube::staticClass()] = {"rotation.z", "pSkin", "(state bytes)"};
    h.comparer.ignoredOfClass[BossCoop2::staticClass()] = {"scale.x", "scale.y", "(state bytes)"};
    h.comparer.ignoredOfClass[Dock::staticClass()] = {"pSkin", "(state bytes)"};
    h.comparer.ignoredOfClass[MorblingFrozen::staticClass()] = {"rotation.z", "(state bytes)"};
    h.comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
    h.ignoredProperties.insert("color");
    h.start();
    IceBossPictures cubes;
    GameController* gc = h.serverRoot()->getGameController();
    h.asServer([&] { gc->setWave(c.wave); });
    WavePilot pilot(h);
    bool bSeen = false;
    int frames = 0;
    const bool bDone = pilot.flyUntil([&] {
      bSeen = bSeen || countWhere(gc->enemyLayer, c.isWatched) > 0 || countWhere(gc->pendingObjects.get(), c.isWatched) > 0;
      return ++frames > int(c.seconds / kStep) || gc->wave != c.wave;
    }, int(c.seconds / kStep) + 2);
    EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
    EXPECT_TRUE(bDone);
    EXPECT_TRUE(bSeen) << "the wave's grid or boss came";
  }
}

}  // namespace LevelBossesLockstepTest
