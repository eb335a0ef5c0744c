// Wave 30 of the test level of planet 3 in lockstep games (solo, and a LAN
// game of two clients): the trigger at 1250 builds its eight morblings on
// every side without a spawn command, each flies its list (a delay, the
// shared 3-segment path, the removal), the worlds stay equal field by field
// throughout, and the wave ends once the morblings are gone and the camera
// has reached wave 31's node.

#include <gtest/gtest.h>

#include <memory>

#include "editor/EditorLevel.h"
#include "editor/EditorTrigger.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/LevelRecord.h"
#include "support/game/ServicesOverride.h"
#include "support/game/WaterTestLevel.h"
#include "world/GameController.h"
#include "world/ProfileData.h"

namespace LevelPlaceholdersLockstepTest {

// Chapter 4 is planet 3, whose first wave is wave 30.
constexpr int32_t kLevelChapter = 4;

// Every side loads the test level from the bytes the level writer makes.
struct WaterLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    std::unique_ptr<EditorLevel> written(WaterTestLevel::make());
    auto* level = dynamic_cast<EditorLevel*>(readLevelRecord(writeLevelRecord(written.get())));
    return std::unique_ptr<SceneryLevel>(level);
  }
};

int morblingsIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<MorblingEnemy*>(it.get<QelBase>()) != nullptr;
  return n;
}

void playWave30(GameSessionHarness::Options options) {
  WaterLevels levels;
  GameSessionHarness h(options);
  h.profile().startChapter = kLevelChapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* gc = h.serverRoot()->getGameController();
  auto spawned = [&] {
    auto* level = dynamic_cast<EditorLevel*>(gc->level.get());
    return level && level->findTriggerPointByUID(WaterTestLevel::kMorblingTriggerUID)->fired;
  };
  const int perSecond = int(1.0 / options.timeStep + 0.5);
  ASSERT_TRUE(h.runUntil(spawned, 60 * perSecond)) << h.firstDifference.describe();
  EXPECT_EQ(gc->wave, 30);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(morblingsIn(gc->enemyLayer), WaterTestLevel::kMorblings);
  for (int i = 0; i < h.clientCount(); ++i)
    EXPECT_EQ(morblingsIn(h.clientRoot(i)->getGameController()->enemyLayer), WaterTestLevel::kMorblings) << i;

  // Half way through, the first morbling is on its path.
  ASSERT_FALSE(h.runFrames(3 * perSecond)) << h.firstDifference.describe();
  bool bOnPath = false;
  for (ChildIterator it(gc->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* morbling = dynamic_cast<MorblingEnemy*>(it.get<QelBase>()))
      bOnPath = bOnPath || dynamic_cast<NavGotoBezier*>(morbling->getNavigator()->currentCommand);
  EXPECT_TRUE(bOnPath);

  // The wave ends: the morblings removed by their lists and the camera on.
  ASSERT_TRUE(h.runUntil([&] { return gc->wave == 31; }, 30 * perSecond)) << h.firstDifference.describe();
  EXPECT_EQ(morblingsIn(gc->enemyLayer), 0);
  EXPECT_GE(gc->railDistance, 2000.0f) << "wave 31's node";
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (int i = 0; i < h.clientCount(); ++i) EXPECT_EQ(morblingsIn(h.clientRoot(i)->getGameController()->enemyLayer), 0);
}

TEST(LevelPlaceholdersLockstep, SoloWave30sMorblingsFlyTheirPathAndTheWaveEnds) {
  playWave30({.gameType = 0, .timeStep = 1.0 / 60});
}

// A frame per net tick, as in the other LAN runs.
TEST(LevelPlaceholdersLockstep, LanTwoClientsBuildTheSameMorblingsAndEndTheWaveAlike) {
  playWave30({.gameType = 2, .clients = 2, .timeStep = 0.05});
}

}  // namespace LevelPlaceholdersLockstepTest
