// The test level of the whole-program runs on planet 3 (tests/e2e/levels/
// water.lev), written by the level writer of the tests (WaterTestLevel): a
// straight rail up the y axis with eleven wave starts, the first wave's
// danger zone and its eight morblings on their path. The kept file must be
// what the code writes today; ZK5_BLESS=1 writes it again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorBezierPath.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorNavGotoBezier.h"
#include "editor/EditorTrigger.h"
#include "editor/EditorZone.h"
#include "support/game/LevelRecord.h"
#include "support/game/WaterTestLevel.h"
#include "support/gfx/GfxCore.h"

namespace LevelZoneFixtureTest {

const std::string kFixture = std::string(ZK5_SOURCE_DATA) + "/../tests/e2e/levels/water.lev";

std::vector<uint8_t> writeZoneLevel() {
  std::unique_ptr<EditorLevel> level(WaterTestLevel::make());
  return writeLevelRecord(level.get());
}

TEST(LevelZoneFixture, TheKeptTestLevelIsWhatTheWriterMakesAndReadsAsAPlayableLevel) {
  GfxCore core;
  const std::vector<uint8_t> bytes = writeZoneLevel();
  const char* bless = std::getenv("ZK5_BLESS");
  if (bless && std::string(bless) == "1") {
    std::ofstream(kFixture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::ifstream in(kFixture, std::ios::binary);
  const std::vector<uint8_t> kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(kept, bytes) << kFixture << " (ZK5_BLESS=1 writes it)";

  std::unique_ptr<QelBase> read(readLevelRecord(kept));
  auto* level = dynamic_cast<EditorLevel*>(read.get());
  ASSERT_TRUE(level);
  ASSERT_EQ(level->getCameraRailNodeCount(), 13);
  EXPECT_EQ(level->findCameraRailNodeForWave(10)->waveIndex, 10) << "eleven wave starts";
  EXPECT_EQ(level->findCameraRailNodeForWave(1)->railDistance, 2000.0f) << "the pass node counts no wave";
  EditorTrigger* trigger = level->findTriggerPointByUID(WaterTestLevel::kZoneTriggerUID);
  EXPECT_EQ(trigger->railActivationLength, 1080.0f);
  EXPECT_EQ(level->findCameraRailNodeForWave(0)->railDistance, 1000.0f);
  auto* zone = dynamic_cast<EditorZone*>(trigger->pSpawned[0].get());
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->zoneRadius, 100.0f);
  EXPECT_FALSE(zone->bIsSafeZone);

  // The morblings' trigger, each placeholder with its own list of a delay,
  // the shared path command and the removal.
  EditorTrigger* morblings = level->findTriggerPointByUID(WaterTestLevel::kMorblingTriggerUID);
  EXPECT_EQ(morblings->railActivationLength, WaterTestLevel::kMorblingTrigger);
  for (int32_t i = 0; i < WaterTestLevel::kMorblings; ++i) {
    auto* morbling = dynamic_cast<EditorMorbling*>(morblings->pSpawned[size_t(i)].get());
    ASSERT_TRUE(morbling) << i;
    auto* list = dynamic_cast<EditorNavCommandList*>(morbling->pNavigator.get());
    ASSERT_TRUE(list) << i;
    EXPECT_TRUE(list->bAddKillCommandAtEnd);
    auto* delay = dynamic_cast<EditorNavDelay*>(list->pCommand[0].get());
    ASSERT_TRUE(delay) << i;
    EXPECT_FLOAT_EQ(float(delay->delay), 0.4f * float(i)) << "stored in single precision";
    auto* fly = dynamic_cast<EditorNavGotoBezier*>(list->pCommand[1].get());
    ASSERT_TRUE(fly) << i;
    auto* path = dynamic_cast<EditorBezierPath*>(fly->pBezier.get());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->getSegmentCount(), 3);
  }
}

}  // namespace LevelZoneFixtureTest
