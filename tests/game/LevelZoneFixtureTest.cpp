// The test level of the whole-program run on planet 3 (tests/e2e/levels/
// water.lev), written by the level writer of the tests: a straight rail up
// the y axis, a lead-in node and eleven wave starts 1000 units apart from the
// origin on, slow enough that the first wave's trigger 80 units past its
// start fires two seconds into the wave, linking a danger zone of radius 100
// above the rail. The kept file must be what the
// code writes today; ZK5_BLESS=1 writes it again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTrigger.h"
#include "editor/EditorZone.h"
#include "support/game/LevelRecord.h"
#include "support/gfx/GfxCore.h"

namespace LevelZoneFixtureTest {

const std::string kFixture = std::string(ZK5_SOURCE_DATA) + "/../tests/e2e/levels/water.lev";

std::vector<uint8_t> writeZoneLevel() {
  EditorLevel level;
  for (int32_t i = 0; i < 12; ++i) {
    auto* node = level.addCameraRailNode(new EditorCameraRailNode());
    node->editorObjectUID = i;
    node->position = V3(0.0f, 1000.0f * float(i - 1), 0.0f);
    node->nodeType = i > 0 ? EditorCameraRailNode::NODE_WAVE_START : EditorCameraRailNode::NODE_PASS;
    node->cameraSpeed = 40.0f;
    node->cameraAcceleration = 100.0f;
    node->updateXform();
  }
  auto* zone = new EditorZone();
  zone->editorObjectUID = 100;
  zone->position = V3(0.0f, 150.0f, 0.0f);
  zone->zoneRadius = 100.0f;
  zone->bIsSafeZone = false;
  zone->updateXform();
  level.miscList->addChild(zone);
  auto* trigger = new EditorTrigger();
  trigger->editorObjectUID = 200;
  trigger->position = V3(0.0f, 80.0f, 0.0f);
  trigger->railActivationLength = 1080.0f;
  trigger->pSpawned[0].set(zone);
  trigger->updateXform();
  level.triggerList->addChild(trigger);
  return writeLevelRecord(&level);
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
  ASSERT_EQ(level->getCameraRailNodeCount(), 12);
  EXPECT_EQ(level->findCameraRailNodeForWave(10)->waveIndex, 10) << "eleven wave starts";
  EditorTrigger* trigger = level->findTriggerPointByUID(200);
  EXPECT_EQ(trigger->railActivationLength, 1080.0f);
  EXPECT_EQ(level->findCameraRailNodeForWave(0)->railDistance, 1000.0f);
  auto* zone = dynamic_cast<EditorZone*>(trigger->pSpawned[0].get());
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->zoneRadius, 100.0f);
  EXPECT_FALSE(zone->bIsSafeZone);
}

}  // namespace LevelZoneFixtureTest
