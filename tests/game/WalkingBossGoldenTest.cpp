// Reference picture of the two walking bosses over the program's own
// generated sheets: the special forces in the upper row and the special needs
// in the lower, each at walk phases 0, 0.25, 0.5 and 0.75 (the bob, the
// squash and the limbs' curl), the head at its first frame, the view zoomed
// out by two.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bosses/BossSpecialForces2.h"
#include "bosses/BossSpecialNeeds2.h"
#include "engine/Context.h"
#include "fx/EffectHooks.h"
#include "game/ProgramDataFixture.h"
#include "gfx/Camera.h"
#include "nav/Navigator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace WalkingBossGoldenTest {

namespace {

class WalkingBossGolden : public programdata::ProgramDataTest {};

template <class Boss>
void addRow(Context& screen, float y) {
  const float phases[] = {0.0f, 0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 4; ++i) {
    auto* boss = new Boss();
    boss->local_construct();
    // Upright: heading up in either orientation mode.
    boss->navigator->local_setPosition(V3(-600.0f + 400.0f * float(i), y, 0.0f), 1.5707964f, nullptr);
    boss->walkPhase = phases[i];
    boss->tick(0.0, 0.0);
    screen.addChild(boss);
  }
}

TEST_F(WalkingBossGolden, BothBodiesAtFourWalkPhases) {
  Context screen;
  screen.camera->eye.z *= 2.0f;
  screen.camera->tick(0.0, 0.0);
  addRow<BossSpecialForces2>(screen, 230.0f);
  addRow<BossSpecialNeeds2>(screen, -250.0f);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "walking_bosses", picture(screen, 0xFF101820u)));
}

}  // namespace

}  // namespace WalkingBossGoldenTest
