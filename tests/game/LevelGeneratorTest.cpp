// The level generator: the build's level archives hold exactly the four
// scenery levels, each the generator's bytes; every level read back has the
// rail of eleven wave starts after a lead-in node and writes back to the same
// bytes; a document with a short rail, a bad UID, a terrain array of another
// length or a trigger link that cannot spawn is refused with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BareCore.h"
#include "LevelGenerator.h"
#include "StubSkins.h"
#include "TerrainDecorations.h"
#include "base/StringUtils.h"
#include "editor/BezierSegment.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierOffsetter.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorBezierSkin.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorEnemyGenerator.h"
#include "editor/EditorFormationGrid.h"
#include "editor/EditorMorblet.h"
#include "editor/EditorNavGlueToGrid.h"
#include "editor/EditorIceRocks.h"
#include "editor/EditorBossCave.h"
#include "editor/EditorBossCoop.h"
#include "editor/EditorBossIceCube.h"
#include "editor/EditorBossJellyfish.h"
#include "editor/EditorJellyfish.h"
#include "editor/EditorLevel.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorNavGotoBezier.h"
#include "editor/EditorTerrain.h"
#include "editor/EditorTrigger.h"
#include "editor/ParallaxLayer.h"
#include "editor/SceneryRotator.h"
#include "editor/MeshSkinAnimated.h"
#include "editor/SceneryTerrainDeco.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "net/PointerPacket.h"
#include "enemies/IceRock.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "gfx/BandQuad.h"
#include "gfx/Skin.h"
#include "object/EngineHooks.h"
#include "language/ResourceManifest.h"
#include "base/SystemUtils.h"
#include "support/file/TestCore.h"
#include "world/PlanetData.h"

namespace LevelGeneratorTest {

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

// Read and parsed at the first call and shared by all tests after it. A parse failure is reported
// but does not stop the caller, which then goes on with whatever the manifest holds.
const ResourceManifest& manifest() {
  static const ResourceManifest parsed = [] {
    ResourceManifest m;
    std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them C++ would take the
    // line for the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UString error;
    EXPECT_TRUE(m.parse(text, error)) << toUtf8(error);
    return m;
  }();
  return parsed;
}

// Every entry of one archive of the build, by name.
Files readArchive(const std::string& suffix) {
  // The core lives until the function returns, so the files are copied into plain vectors that do
  // not depend on it.
  TestCore core;
  const UString path = getProgramFolder() + fromUtf8(std::string(LevelGenerator::kLevelArchive) + suffix);
  core.pFileManager->useWad(path);
  Files files;
  for (const auto& [name, entry] : core.pFileManager->wadEntries) {
    // Keeps the entries that come from this archive. Entries of another WAD are passed over, and
    // so is the one whose name is the archive's own path.
    if (entry.wadName != path || name == path) continue;
    MemoryFile file(name, 0);
    // Copies the bytes out while the memory file still exists; it goes away at the end of this
    // pass.
    files[toUtf8(name)].assign(file.block.data, file.block.data + file.block.size);
  }
  return files;
}

// Turns the generator's list into a map by name, so that it can be compared with readArchive's
// result without regard to the order of the list. A failed build is reported with its problem, and
// the comparison then works on what was built.
Files generated(bool bQuick) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> list;
  std::string problem;
  EXPECT_TRUE(LevelGenerator::buildAll(manifest(), bQuick, list, problem)) << problem;
  return Files(list.begin(), list.end());
}

// Walks i links from the first child, counting from 0. It gives null when the list is shorter or
// when the item there is no rail node.
EditorCameraRailNode* nodeOf(QelBase* list, int32_t i) {
  BasicLink* link = list->pFirstChild;
  while (link && i-- > 0) link = link->pNext;
  return dynamic_cast<EditorCameraRailNode*>(static_cast<QelBase*>(link));
}

// Looks at direct children, in their order, and accepts classes derived from T too. It gives null
// when there is no such item, so it also serves to show that a list has none.
template <class T>
T* firstOf(QelBase* list) {
  for (BasicLink* link = list->pFirstChild; link; link = link->pNext)
    if (auto* item = dynamic_cast<T*>(static_cast<QelBase*>(link))) return item;
  return nullptr;
}

// The first terrain decoration of the level's front layer.
SceneryTerrainDeco* frontDeco(EditorLevel& level) {
  // The decoration that the refusal cases below spoil. Every planet used there must have one in
  // its front layer.
  return firstOf<SceneryTerrainDeco>(level.getLayer(EditorLevel::LAYER_FRONT));
}

// The items built and read need an engine state.
class LevelGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes a core only when no engine state exists yet. The optional then ends it with the
    // fixture, while a core that was already there is left alone.
    if (!qelCore) core.emplace();
  }
  std::optional<BareCore> core;
};

}  // namespace

// Uses no fixture: readArchive sets up a core of its own and gives it up before the generator is
// called for the comparison.
TEST(LevelGenerator, TheBuildsArchivesHoldExactlyTheFourLevelsAsTheGeneratorWritesThem) {
  std::vector<std::string> names;
  for (int32_t planet : LevelGenerator::kPlanets) names.push_back(toUtf8(PlanetData::getLevelFile(planet)));
  // Sorted because the names read from the archive come out of a map in sorted order, and the two
  // vectors are compared position by position.
  std::sort(names.begin(), names.end());
  for (bool bQuick : {false, true}) {
    SCOPED_TRACE(bQuick ? "quick" : "played");
    const Files built = readArchive(bQuick ? LevelGenerator::kQuickSuffix : "");
    std::vector<std::string> builtNames;
    for (const auto& [name, bytes] : built) builtNames.push_back(name);
    EXPECT_EQ(builtNames, names);
    // Compared as a truth value, so a difference gives one line and not a print of every byte of
    // the levels.
    EXPECT_TRUE(built == generated(bQuick)) << "the build's bytes are the generator's";
  }
  // Guards the loop above: if the quick flag had no effect, both archives could match the
  // generator and still be the same files.
  EXPECT_FALSE(generated(false) == generated(true));
}

TEST_F(LevelGeneratorTest, EachLevelReadBackHasElevenWaveStartsAfterALeadInAndWritesTheSameBytes) {
  // Has to exist before a level is read, because the decorations' skins are looked up by name on
  // the way. The stub skins answer those lookups.
  StubSkins skins(manifest());
  for (bool bQuick : {false, true})
    for (const auto& [name, bytes] : generated(bQuick)) {
      SCOPED_TRACE(name + (bQuick ? " quick" : ""));
      std::string problem;
      std::unique_ptr<EditorLevel> level(LevelGenerator::read(bytes, problem));
      // The reason of a failed read is printed; the test stops there, as everything below reads
      // through the level.
      ASSERT_TRUE(level) << problem;
      // One lead-in node and eleven wave starts. The loop below expects wave i - 1 at node i: -1
      // at the lead-in, 0 at node 1 and 10 at node 11.
      ASSERT_EQ(level->getCameraRailNodeCount(), 12);
      for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(level->getCameraRailNode(i)->waveIndex, i - 1) << i;
        EXPECT_EQ(level->getCameraRailNode(i)->cameraSpeed, 100.0f);
        EXPECT_EQ(level->getCameraRailNode(i)->cameraAcceleration, 100.0f);
      }
      // The lead-in is a fixed 1000 long, so the camera has that way to go before wave 0 starts.
      EXPECT_EQ(level->getCameraRailNode(1)->railDistance - level->getCameraRailNode(0)->railDistance, 1000.0f);
      for (int32_t k = 0; k <= 10; ++k) {
        EXPECT_EQ(level->findCameraRailNodeForWave(k), level->getCameraRailNode(k + 1)) << k;
        // Wave k starts at node k + 1. For k = 1 the gap runs from node 1 to node 2, the length of
        // wave 0. For k = 0 it would be the lead-in, which at 1000 lies outside these bounds.
        if (k > 0) {
          const float gap = level->getCameraRailNode(k + 1)->railDistance - level->getCameraRailNode(k)->railDistance;
          EXPECT_GE(gap, 2000.0f);
          EXPECT_LE(gap, 3000.0f);
        }
      }
      // An empty string means that the document can be played; anything else is the reason for
      // refusing it.
      EXPECT_EQ(LevelGenerator::check(*level), "");
      // Writes the level that was read, so the file survives a full round: a value lost or changed
      // in reading would show as other bytes.
      EXPECT_TRUE(LevelGenerator::write(level.get()) == bytes) << "write, read, write";
    }
}

TEST_F(LevelGeneratorTest, TheWavesTriggersSpawnTheirGeneratorsAndTheQuickListsOnlyWaitAndRemove) {
  for (bool bQuick : {false, true}) {
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(3, bQuick));
    // A level from build has not been through the reader, so its rail has to be numbered here.
    // Without this, findCameraRailNodeForWave would have no wave numbers to go by.
    level->netPostReplicate();
    int32_t triggers = 0;
    // There is one trigger a wave, in wave order, so the counter serves both as the number of
    // triggers and as the number of the wave.
    for (BasicLink* link = level->triggerList->pFirstChild; link; link = link->pNext, ++triggers) {
      auto* trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(link));
      // The loop's increment still runs on continue, so the boss trigger is counted although its
      // links are not looked at here. That is how the played file reaches 10.
      if (triggers == 9) continue;  // the boss wave's
      const float start = level->findCameraRailNodeForWave(triggers)->railDistance;
      // The trigger fires 100 to 300 units past the start of its own wave, well before the next
      // one, which is at least 2000 away.
      EXPECT_GE(trigger->railActivationLength - start, 100.0f) << triggers;
      EXPECT_LE(trigger->railActivationLength - start, 300.0f) << triggers;
      // Follows the chain that a wave is made of: the trigger spawns a generator, the generator
      // holds the enemy, the enemy has a command list, and the list's first command says how it
      // moves. A break at one link would leave the wave without its enemies.
      auto* generator = dynamic_cast<EditorEnemyGenerator*>(trigger->pSpawned[0].get());
      ASSERT_TRUE(generator) << triggers;
      auto* morbling = dynamic_cast<EditorEnemy*>(generator->pContainedEnemy.get());
      ASSERT_TRUE(morbling);
      auto* list = dynamic_cast<EditorNavCommandList*>(morbling->pNavigator.get());
      ASSERT_TRUE(list);
      EXPECT_TRUE(list->bAddKillCommandAtEnd);
      // The quick enemies stay where they are for 5 seconds; the played ones follow a path, and
      // the command must have that path linked.
      if (bQuick) {
        auto* wait = dynamic_cast<EditorNavDelay*>(list->pCommand[0].get());
        ASSERT_TRUE(wait);
        EXPECT_EQ(wait->delay, 5.0);
      } else {
        auto* fly = dynamic_cast<EditorNavGotoBezier*>(list->pCommand[0].get());
        ASSERT_TRUE(fly);
        EXPECT_TRUE(fly->pBezier.get());
      }
      // The list holds a single command. The removal is not a second entry; it comes from the flag
      // checked above.
      EXPECT_FALSE(list->pCommand[1].get());
    }
    EXPECT_EQ(triggers, bQuick ? 9 : 10) << "waves 0 to 8, and the boss wave in the played files";
  }
  // Earth's quick file has its rail and its hill strip, which nothing
  // collides with.
  std::unique_ptr<EditorLevel> earth(LevelGenerator::build(10, true));
  // Earth's quick file has no waves at all: no trigger, and no item in the misc list that a
  // trigger could spawn.
  EXPECT_FALSE(earth->triggerList->pFirstChild);
  EXPECT_FALSE(earth->miscList->pFirstChild);
  ASSERT_TRUE(earth->terrainList->pFirstChild);
  // The first strip has no sibling, so there is exactly one.
  EXPECT_FALSE(earth->terrainList->pFirstChild->pNext);
  EXPECT_FALSE(firstOf<EditorTerrain>(earth->terrainList)->bUseForCollisions);
}

// Water's triggers of waves 2 to 4 also send one jellyfish across the view
// on a path of its own, removed at its end (the quick files: a wait and the
// removal); the other waves and the other planets have none.
TEST_F(LevelGeneratorTest, WatersWavesTwoToFourSendAJellyfishAcrossTheViewToBeRemovedAtItsEnd) {
  for (int32_t planet : {3, 5, 7})
    for (bool bQuick : {false, true}) {
      SCOPED_TRACE(planet);
      std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, bQuick));
      // The list is not sorted again here; the order in which the generator adds the triggers is
      // taken as the order of the waves.
      int32_t wave = 0, jellyfish = 0;
      for (BasicLink* link = level->triggerList->pFirstChild; link; link = link->pNext, ++wave) {
        auto* trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(link));
        EditorJellyfish* found = nullptr;
        for (const TargetLink& spawned : trigger->pSpawned)
          if (auto* j = dynamic_cast<EditorJellyfish*>(spawned.get())) {
            // found is still null at the first jellyfish. A second one in the same trigger would
            // find it set and fail.
            EXPECT_EQ(found, nullptr) << "one a wave";
            found = j;
          }
        // Waves 2, 3 and 4 of planet 3. For every other pair of planet and wave the search must
        // come back empty.
        const bool expected = planet == 3 && wave >= 2 && wave <= 4;
        ASSERT_EQ(found != nullptr, expected) << wave;
        // The waves without a jellyfish end here; the wave counter goes on in the loop's header.
        if (!found) continue;
        ++jellyfish;
        auto* list = dynamic_cast<EditorNavCommandList*>(found->pNavigator.get());
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->bAddKillCommandAtEnd);
        // One command and then the removal, so the jellyfish does not stay on the level after its
        // way across.
        EXPECT_FALSE(list->pCommand[1].get());
        if (bQuick) {
          EXPECT_TRUE(dynamic_cast<EditorNavDelay*>(list->pCommand[0].get()));
          continue;
        }
        auto* fly = dynamic_cast<EditorNavGotoBezier*>(list->pCommand[0].get());
        ASSERT_TRUE(fly);
        auto* path = dynamic_cast<EditorBezierPath*>(fly->pBezier.get());
        ASSERT_TRUE(path);
        // From beyond the view's right edge to beyond its left, inside its height.
        const float at = trigger->railActivationLength;
        const int32_t n = path->getVertexCount();
        EXPECT_GT(path->getVertex(0)->vertex.x - at, LevelGenerator::kViewHalfWidth);
        EXPECT_LT(path->getVertex(n - 1)->vertex.x - at, -LevelGenerator::kViewHalfWidth);
        // The jellyfish is placed at the start of its path, so it does not have to jump there when
        // it spawns.
        EXPECT_EQ(found->position, path->getVertex(0)->vertex);
        for (int32_t i = 0; i < n; ++i) EXPECT_LT(std::abs(path->getVertex(i)->vertex.y), LevelGenerator::kViewHalfHeight);
      }
      EXPECT_EQ(jellyfish, planet == 3 ? 3 : 0);
    }
}

// Wave 9's trigger, 100 to 300 past its node, spawns the planet's boss
// placeholder alone; the quick files have no boss. The coop boss's list flies
// it in from above the view to its place high in the middle and sways it
// there for good.
TEST_F(LevelGeneratorTest, TheBossWavesTriggerSpawnsThePlanetsBossAndTheQuickFilesHaveNone) {
  // The expected class is compared with getClass, so a class derived from the right boss would not
  // pass for it.
  const struct {
    int32_t planet;
    const ClassInfo* boss;
  } cases[] = {{3, EditorBossJellyfish::staticClass()},
               {5, EditorBossCave::staticClass()},
               {7, EditorBossIceCube::staticClass()},
               {10, EditorBossCoop::staticClass()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planet);
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(c.planet, false));
    level->netPostReplicate();
    EditorTrigger* trigger = nullptr;
    // Runs to the end without a break and keeps the last trigger, which is wave 9's because the
    // triggers are in rail order.
    for (BasicLink* link = level->triggerList->pFirstChild; link; link = link->pNext)
      trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(link));
    ASSERT_TRUE(trigger);
    const float start = level->findCameraRailNodeForWave(9)->railDistance;
    EXPECT_GE(trigger->railActivationLength - start, 100.0f);
    EXPECT_LE(trigger->railActivationLength - start, 300.0f);
    auto* boss = dynamic_cast<EditorEnemy*>(trigger->pSpawned[0].get());
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->getClass(), c.boss);
    // The boss comes alone: slots 1 and up must be empty, so no generator or thrower joins it.
    for (size_t i = 1; i < trigger->pSpawned.size(); ++i) EXPECT_FALSE(trigger->pSpawned[i].get()) << i;
    auto* list = dynamic_cast<EditorNavCommandList*>(boss->pNavigator.get());
    // The lists of the other three are expected to be missing, not empty. The block below
    // therefore runs for planet 10 alone.
    EXPECT_EQ(list != nullptr, c.planet == 10) << "only the coop boss is flown by a list";
    if (list) {
      // No removal at the end and a loop mode other than 0: the list repeats, and the boss stays
      // until it is beaten.
      EXPECT_FALSE(list->bAddKillCommandAtEnd);
      EXPECT_NE(list->loopMode, 0);
      auto* entry = dynamic_cast<EditorNavGotoBezier*>(list->pCommand[0].get());
      ASSERT_TRUE(entry);
      auto* path = dynamic_cast<EditorBezierPath*>(entry->pBezier.get());
      ASSERT_TRUE(path);
      const float at = trigger->railActivationLength, h = LevelGenerator::kViewHalfHeight;
      EXPECT_GT(path->getVertex(0)->vertex.y, h) << "from above the view";
      // Placed at the start of the entry path, which lies above the view, so it comes into sight
      // by flying in.
      EXPECT_EQ(boss->position, path->getVertex(0)->vertex);
      // The entry ends at the x of the trigger, the middle of the view, and 35 percent of the half
      // height above it.
      EXPECT_EQ(path->getVertex(path->getVertexCount() - 1)->vertex, V3(at, 0.35f * h, 0.0f));
      EXPECT_TRUE(list->pCommand[1].get()) << "then the sway";
    }
    std::unique_ptr<EditorLevel> quick(LevelGenerator::build(c.planet, true));
    // Searches the placeholders as well as the triggers, so a boss that is present but not linked
    // would be found too.
    for (QelBase* l : {quick->miscList, quick->triggerList})
      for (BasicLink* link = l->pFirstChild; link; link = link->pNext) {
        const QelBase* item = static_cast<QelBase*>(link);
        EXPECT_FALSE(dynamic_cast<const EditorBossJellyfish*>(item) || dynamic_cast<const EditorBossCave*>(item) ||
                     dynamic_cast<const EditorBossIceCube*>(item) || dynamic_cast<const EditorBossCoop*>(item));
      }
  }
}

// Wave 4's trigger of water, cave and storm spawns a 4 x 3 grid held on the
// screen for a while and then removed, then a generator of twelve morblets that fly in and glue to it,
// each planet in its own order; the quick files and earth have none.
TEST_F(LevelGeneratorTest, WaveFoursTriggerSpawnsAGridThenTwelveMorbletsGluedToIt) {
  for (int32_t planet : {3, 5, 7, 10})
    for (bool bQuick : {false, true}) {
      SCOPED_TRACE(std::to_string(planet) + (bQuick ? " quick" : ""));
      std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, bQuick));
      int32_t grids = 0;
      // The counter follows the triggers in their order and is compared with 4 where a grid turns
      // up, so a grid in another wave fails as well as a missing one.
      int32_t wave = 0;
      for (BasicLink* link = level->triggerList->pFirstChild; link; link = link->pNext, ++wave) {
        auto* trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(link));
        for (size_t i = 0; i < trigger->pSpawned.size(); ++i) {
          auto* grid = dynamic_cast<EditorFormationGrid*>(trigger->pSpawned[i].get());
          if (!grid) continue;
          ++grids;
          EXPECT_EQ(wave, 4);
          // 4 by 3 knots make twelve places, the same number as the morblets that the generator
          // below sends.
          EXPECT_EQ(grid->knotsX, 4);
          EXPECT_EQ(grid->knotsY, 3);
          auto* held = dynamic_cast<EditorNavCommandList*>(grid->pNavigator.get());
          ASSERT_TRUE(held);
          auto* hold = dynamic_cast<EditorNavDelay*>(held->pCommand[0].get());
          ASSERT_TRUE(hold);
          // The grid stays for the formation's time and is then removed by its list's flag.
          // Without that the morblets would hold their places for the rest of the level.
          EXPECT_EQ(hold->delay, LevelGenerator::kFormationSeconds);
          EXPECT_TRUE(held->bAddKillCommandAtEnd) << "the formation leaves";
          // Checked before slot i + 1 is read, since the grid could stand in the last slot.
          ASSERT_LT(i + 1, trigger->pSpawned.size());
          // The order of the slots matters: a morblet is glued to the grid, so the grid has to be
          // spawned first. The generator's own check refuses the other order.
          auto* generator = dynamic_cast<EditorEnemyGenerator*>(trigger->pSpawned[i + 1].get());
          ASSERT_TRUE(generator) << "the generator follows its grid";
          EXPECT_EQ(generator->instancesToSpawn, 12);
          auto* morblet = dynamic_cast<EditorMorblet*>(generator->pContainedEnemy.get());
          ASSERT_TRUE(morblet);
          auto* list = dynamic_cast<EditorNavCommandList*>(morblet->pNavigator.get());
          ASSERT_TRUE(list);
          // Two commands in sequence: the first flies the morblet in, the second glues it to the
          // grid.
          EXPECT_TRUE(dynamic_cast<EditorNavGotoBezier*>(list->pCommand[0].get())) << "an entry path";
          auto* glue = dynamic_cast<EditorNavGlueToGrid*>(list->pCommand[1].get());
          ASSERT_TRUE(glue);
          // It must be the very grid of this trigger, not merely one of the same size.
          EXPECT_EQ(glue->pGrid.get(), grid);
          // Planet 3 takes pattern 2, planet 7 pattern 1 and planet 5 pattern 0. Planet 5 differs
          // from the others by spawning in opposite pairs.
          EXPECT_EQ(glue->spawnPattern, planet == 3 ? 2 : planet == 7 ? 1 : 0);
          EXPECT_EQ(glue->bSpawnOppositePairs, planet == 5);
        }
      }
      // The condition is the whole of "bQuick || planet == 10", since ?: binds less tightly than
      // ||. Planets 3, 5 and 7 have one grid each in the played files.
      EXPECT_EQ(grids, bQuick || planet == 10 ? 0 : 1);
    }
}

TEST_F(LevelGeneratorTest, TheWaterFloorsUpperEdgeKeepsToTheViewsLowestFortyUnitsAlongTheRail) {
  std::unique_ptr<EditorLevel> level(LevelGenerator::build(3, false));
  auto* floor = firstOf<EditorTerrain>(level->terrainList);
  ASSERT_TRUE(floor);
  const float bottom = -LevelGenerator::kViewHalfHeight;
  for (int32_t i = 0; i < floor->segments; ++i) {
    // The heights are relative to the terrain's own place, so its y is added. Row 0 is the upper
    // edge.
    const float y = floor->position.y + floor->heights[0][size_t(i)];
    // From the view's lower border up to the band's height above it. A point below would leave a
    // gap in the floor, one above would reach into the space for the ships.
    ASSERT_GE(y, bottom) << i;
    ASSERT_LE(y, bottom + LevelGenerator::kFloorBand) << i;
  }
  // The terrain's x is its middle, so half of the width goes to each side.
  const float left = floor->position.x - floor->totalWidth / 2.0f, right = floor->position.x + floor->totalWidth / 2.0f;
  EXPECT_LE(left, -LevelGenerator::kViewHalfWidth);
  // The strip has to reach half a view beyond the start of wave 10, the last node. At the other
  // end it begins half a view before x 0, so the floor shows no end along the rail.
  EXPECT_GE(right, LevelGenerator::waveStart(3, 10) + LevelGenerator::kViewHalfWidth);
}

// Every path read back keeps its length, the sum of its segments'; storm's
// throwers throw from a stretch across the view low enough that the fastest,
// steepest rock turns under the view's top (one that leaves it rising is
// removed at once); the quick files throw none.
TEST_F(LevelGeneratorTest, PathsKeepTheirLengthsAndStormsRocksAreThrownFromAcrossTheViewToTurnInIt) {
  StubSkins skins(manifest());
  const Files files = generated(false);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    std::string problem;
    std::unique_ptr<EditorLevel> level(LevelGenerator::read(bytes, problem));
    ASSERT_TRUE(level) << problem;
    for (BasicLink* link = level->bezierList->pFirstChild; link; link = link->pNext) {
      auto* path = static_cast<EditorBezierPath*>(static_cast<QelBase*>(link));
      float sum = 0.0f;
      // Added up in the order of the segments. The comparison below is exact, and adding floats in
      // another order may round differently.
      for (int32_t i = 0; i < path->getSegmentCount(); ++i) sum += path->getSegment(i)->length;
      EXPECT_GT(path->totalLength, 0.0f) << path->editorObjectUID;
      EXPECT_EQ(path->totalLength, sum) << path->editorObjectUID;
    }
  }
  std::string problem;
  std::unique_ptr<EditorLevel> storm(LevelGenerator::read(files.at(toUtf8(PlanetData::getLevelFile(7))), problem));
  ASSERT_TRUE(storm) << problem;
  // The upward part of the fastest throw: the highest speed times the sine of the steepest angle.
  const float up = (EditorIceRocks::kMinSpeed + EditorIceRocks::kSpeedRange) * std::sin(EditorIceRocks::kMaxAngle);
  // The height a rock gains before it turns is its upward speed squared over twice the gravity. An
  // upward speed of 200 with a gravity of 100, for example, would give 40000 / 200 = 200.
  const float rise = up * up / (2.0f * IceRock::kGravity);
  int32_t throwers = 0;
  for (BasicLink* link = storm->triggerList->pFirstChild; link; link = link->pNext) {
    auto* trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(link));
    // The boss wave has no thrower. It is recognized by the boss in slot 0.
    if (dynamic_cast<EditorBossIceCube*>(trigger->pSpawned[0].get())) continue;
    // Slot 0 of a storm wave belongs to its enemies, slot 1 to the thrower.
    auto* thrower = dynamic_cast<EditorIceRocks*>(trigger->pSpawned[1].get());
    ASSERT_TRUE(thrower) << trigger->editorObjectUID;
    ++throwers;
    auto* path = dynamic_cast<EditorBezierPath*>(thrower->pSpawnBezier.get());
    ASSERT_TRUE(path);
    for (int32_t i = 0; i < path->getVertexCount(); ++i) {
      const V3 p = path->getVertex(i)->vertex;
      // The vertices are measured from the trigger's place on the rail, so the rocks start between
      // the left and the right border of the view.
      EXPECT_LT(std::abs(p.x - trigger->railActivationLength), LevelGenerator::kViewHalfWidth) << i;
      EXPECT_GT(p.y, -LevelGenerator::kViewHalfHeight) << i;
      // Even the highest throw, started from this vertex, must turn below the view's top. A vertex
      // that is too high fails although it lies inside the view itself.
      EXPECT_LT(p.y + rise, LevelGenerator::kViewHalfHeight) << i;
    }
  }
  // Waves 0 to 8 have one each; with the boss wave left out, that makes nine.
  EXPECT_EQ(throwers, 9);
  // The quick storm level, flown by an idle ship, throws nothing at it.
  std::unique_ptr<EditorLevel> quick(LevelGenerator::build(7, true));
  EXPECT_FALSE(firstOf<EditorIceRocks>(quick->miscList));
}

TEST_F(LevelGeneratorTest, ADocumentThatCannotBePlayedIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    int32_t planet;
    // A plain function pointer is enough, since none of the lambdas below captures anything. Each
    // gets the finished level and makes one change to it.
    void (*spoil)(EditorLevel&);
    const char* reason;
  };
  // Each case starts from a level that can be played and breaks one rule. In the first, node 11 is
  // the last of the twelve, so making it a pass node leaves ten wave starts. The reasons are parts
  // of the full message, which may also name the item.
  const Case cases[] = {
      {"a rail of ten waves", 10,
       [](EditorLevel& l) { nodeOf(l.cameraRailNodeList, 11)->nodeType = EditorCameraRailNode::NODE_PASS; },
       "its rail has 10 wave-start nodes, fewer than 11"},
      {"a negative UID", 5, [](EditorLevel& l) { nodeOf(l.cameraRailNodeList, 3)->editorObjectUID = -4; },
       "an item has the negative UID -4"},
      {"a UID twice", 5, [](EditorLevel& l) { firstOf<EditorTrigger>(l.triggerList)->editorObjectUID = 2; },
       "the UID 2 is used twice"},
      {"a terrain array short", 3, [](EditorLevel& l) { firstOf<EditorTerrain>(l.terrainList)->normals[1].pop_back(); },
       "its normals[1] holds"},
      {"a trigger linking a rail node", 7,
       [](EditorLevel& l) { firstOf<EditorTrigger>(l.triggerList)->pSpawned[5].set(nodeOf(l.cameraRailNodeList, 2)); },
       "links item 2, which cannot spawn"},
      {"a morbling's path gone", 5,
       [](EditorLevel& l) { firstOf<EditorNavGotoBezier>(l.miscList)->pBezier.set(nullptr); },
       "which cannot spawn"},
      {"a grid glue without its grid", 3,
       [](EditorLevel& l) { firstOf<EditorNavGlueToGrid>(l.miscList)->pGrid.set(nullptr); },
       "a grid glue without its grid"},
      {"a grid glue before its grid", 5,
       [](EditorLevel& l) {
         // Finds the first trigger that spawns a grid and swaps the grid with the generator behind
         // it. Both stay linked, so only their order is wrong.
         for (BasicLink* link = l.triggerList->pFirstChild; link; link = link->pNext) {
           auto* trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(link));
           for (size_t i = 0; i + 1 < trigger->pSpawned.size(); ++i)
             if (QelBase* grid = trigger->pSpawned[i].get(); dynamic_cast<EditorFormationGrid*>(grid)) {
               // Kept before slot i is overwritten, because the next line already puts it there.
               QelBase* generator = trigger->pSpawned[i + 1].get();
               trigger->pSpawned[i].set(generator);
               trigger->pSpawned[i + 1].set(grid);
               // One swap is enough. Going on would meet the same grid again in the next slot and
               // carry it further along.
               return;
             }
         }
       },
       "whose grid the trigger does not spawn before it"},
      {"a grid glue divider of 0", 7,
       [](EditorLevel& l) { firstOf<EditorNavGlueToGrid>(l.miscList)->gridSpawnSequenceDivider = 0; },
       "a grid glue with a divider below 1"},
      {"a grid divider of 0", 7,
       [](EditorLevel& l) { firstOf<EditorFormationGrid>(l.miscList)->spawnSequenceDivider = 0; },
       "a grid with a spawn sequence divider below 1"},
      {"a grid outside the misc list", 3,
       [](EditorLevel& l) {
         // Removed from one list before it is added to the other, since an item has one parent.
         // Its links stay, so the grid itself is whole and only its place is wrong.
         QelBase* grid = firstOf<EditorFormationGrid>(l.miscList);
         l.miscList->removeChild(grid);
         l.collisionList->addChild(grid);
       },
       "a grid outside the misc list"},
      {"a coop boss without its list", 10,
       [](EditorLevel& l) { firstOf<EditorBossCoop>(l.miscList)->pNavigator.set(nullptr); }, "which cannot spawn"},
      {"a coop boss removed at its list's end", 10,
       [](EditorLevel& l) { firstOf<EditorNavCommandList>(l.miscList)->bAddKillCommandAtEnd = true; },
       "which cannot spawn"},
      {"a decoration without a terrain", 3, [](EditorLevel& l) { frontDeco(l)->pTerrain.set(nullptr); },
       "has no terrain"},
      {"a decoration without a skin", 5, [](EditorLevel& l) { frontDeco(l)->pSkinRefQuad = nullptr; },
       "has no skin (pSkinRefQuad!=NULL)"},
      {"a decoration of three columns", 7, [](EditorLevel& l) { frontDeco(l)->skinSegmentsX = 3; },
       "has 3 columns, fewer than 4"},
      {"a decoration of one row", 10, [](EditorLevel& l) { frontDeco(l)->skinSegmentsY = 1; },
       "has 1 rows, fewer than 2"},
      {"a decoration on a terrain of one point", 5, [](EditorLevel& l) { frontDeco(l)->getTerrain()->resizeTerrain(1, 32); },
       "stands on a terrain of 1 points, fewer than 2"},
      {"an offsetter missing a path", 7,
       [](EditorLevel& l) { firstOf<EditorBezierOffsetter>(l.bezierList)->pBezier2.set(nullptr); },
       "lacks two paths of one vertex count above 1"},
      {"an offsetter batching by 0", 7,
       [](EditorLevel& l) { firstOf<EditorBezierOffsetter>(l.bezierList)->offsetterBatching = 0; },
       "has a batching below 1"},
      {"a path skin without its picture", 3,
       [](EditorLevel& l) { firstOf<EditorBezierSkin>(l.getLayer(EditorLevel::LAYER_FRONT))->pRefQuad = nullptr; },
       "has no picture or no segment"},
      {"a rotator outside the layers", 3,
       [](EditorLevel& l) {
         // Moves the fan out of its layer in the same way: taken from its old parent first, then
         // added to a list that belongs to no layer.
         QelBase* fan = firstOf<SceneryRotator>(l.getLayer(EditorLevel::LAYER_FRONT));
         l.getLayer(EditorLevel::LAYER_FRONT)->removeChild(fan);
         l.miscList->addChild(fan);
       },
       "is in none of the level's layers"},
  };
  // The decorations' skins are looked up while the levels are built.
  StubSkins skins(manifest());
  // A new level is built for each case, so no change carries over into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(c.planet, false));
    // Shows that the level was accepted before the change. The refusal below can then come from
    // nothing but the change.
    ASSERT_EQ(LevelGenerator::check(*level), "");
    c.spoil(*level);
    // Looks for the reason anywhere in the message. An empty message, which means that the level
    // was accepted, does not contain it and fails.
    EXPECT_NE(LevelGenerator::check(*level).find(c.reason), std::string::npos) << LevelGenerator::check(*level);
  }
}

TEST_F(LevelGeneratorTest, StubSkinsAreSizedAsTheManifestsAndAnUnknownNameIsRecorded) {
  // A name is a sheet and an index with a colon between them. Refused are an index the sheet does
  // not have, an unknown sheet, a name without an index and an index that is no number.
  EXPECT_TRUE(StubSkins::isInManifest(manifest(), u"editor_icons:19"));
  EXPECT_TRUE(StubSkins::isInManifest(manifest(), u"iceRocks:0"));
  for (const char16_t* name : {u"editor_icons:999", u"noSuchSheet:0", u"editor_icons", u"editor_icons:x"})
    EXPECT_FALSE(StubSkins::isInManifest(manifest(), name)) << toUtf8(UString(name));
  StubSkins skins(manifest());
  // While skins exists, the engine's lookup by name is answered from the manifest.
  QelBase* icon = EngineHooks::findResource(u"editor_icons:19");
  ASSERT_TRUE(icon);
  // The second lookup must give the same object. Skins are compared and named by their address, so
  // a new object each time would break the way back from skin to name.
  EXPECT_EQ(EngineHooks::findResource(u"editor_icons:19"), icon);
  EXPECT_EQ(EngineHooks::resourceNameOf(icon), u"editor_icons:19");
  EXPECT_EQ(static_cast<Skin*>(icon)->width, 32.0f);
  // Asked before the unknown name below is looked up, so that the list of unknown names is shown
  // to begin empty.
  EXPECT_TRUE(skins.unknownNames().empty());
  // An unknown name still gets a skin, so a build can run on to its end; the name is remembered
  // and can be reported then.
  EXPECT_TRUE(EngineHooks::findResource(u"noSuchSheet:3"));
  EXPECT_EQ(skins.unknownNames(), (std::set<UString>{u"noSuchSheet:3"}));
}

namespace {

// The bytes of one item alone, written as the level files write their trees.
std::vector<uint8_t> recordOf(QelBase* item) {
  // Set up like the packet of a level file, with the whole object and not its state alone, so two
  // items can be compared by their bytes.
  PointerPacket packet(PACKET_PERSISTENT);
  packet.bStateOnly = false;
  packet.startWriting();
  // Takes the address of the local parameter, because the same call would set the pointer when
  // reading. Here it writes the item behind it.
  packet.doPointer2(&item);
  // Copies the written part of the buffer, as the packet goes away when the function returns.
  return std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength());
}

std::string skinName(QelBase* skin) { return toUtf8(EngineHooks::resourceNameOf(skin)); }

}  // namespace

TEST_F(LevelGeneratorTest, EachPlanetReadBackHoldsItsDecorationsOnTheirStripsAndTwoTurningFans) {
  StubSkins skins(manifest());
  // What the first decoration of a planet must look like: its skin's name, whether it is the
  // animated class, and its exact set of flags.
  struct Expected {
    int32_t planet;
    const char16_t* skin;
    bool bAnimated;
    int32_t flags;
  };
  // The first decoration of each planet's front layer.
  const Expected planets[] = {
      {3, u"seaweed:0", true, MeshSkinAnimated::SKIN_TAPER_START | MeshSkinAnimated::SKIN_TAPER_END},
      {5, u"caveTrims:0", false,
       MeshSkinAnimated::SKIN_NEGATE | MeshSkinAnimated::SKIN_LOWER_EDGE | MeshSkinAnimated::SKIN_TERRAIN_U},
      {7, u"iceTrims:0", false, MeshSkinAnimated::SKIN_TERRAIN_U},
      {10, u"grass:0", true, MeshSkinAnimated::SKIN_TAPER_START | MeshSkinAnimated::SKIN_TAPER_END},
  };
  for (const Expected& e : planets) {
    SCOPED_TRACE(e.planet);
    std::unique_ptr<EditorLevel> built(LevelGenerator::build(e.planet, true));
    std::string problem;
    // Goes through the file form, because the strips are laid out and the anchors resolved when a
    // document is read.
    std::unique_ptr<EditorLevel> level(LevelGenerator::read(LevelGenerator::write(built.get()), problem));
    ASSERT_TRUE(level) << problem;
    int32_t decos = 0, animated = 0, fans = 0;
    for (BasicLink* link = level->getLayer(EditorLevel::LAYER_FRONT)->pFirstChild; link; link = link->pNext) {
      auto* item = static_cast<QelBase*>(link);
      if (auto* deco = dynamic_cast<SceneryTerrainDeco*>(item)) {
        ++decos;
        // The comparison counts as 1 or 0, so this adds the animated ones among all decorations.
        animated += dynamic_cast<SceneryTerrainDecoAnimated*>(item) != nullptr;
        const EditorTerrain* terrain = deco->getTerrain();
        ASSERT_TRUE(terrain);
        // The linked terrain must be the one in this document's terrain list, so the reference was
        // resolved inside the copy that was read.
        EXPECT_EQ(terrain->getParent(), level->terrainList);
        // The read-back's refresh found the point the generator anchored it on.
        ASSERT_TRUE(deco->getStripSkin());
        EXPECT_EQ(deco->getStripSkin()->knotsX, 0) << "no frame in a stub skin, so no grid";
        // Edge 1 is the lower edge of the terrain and edge 0 the upper one. A decoration that
        // hangs from a ceiling has the flag and takes edge 1.
        const int edge = (deco->skinFlags & MeshSkinAnimated::SKIN_LOWER_EDGE) ? 1 : 0;
        // The decoration stands exactly on the terrain point where its strip starts, not merely
        // near it.
        EXPECT_EQ(deco->position, terrain->getPoint(edge, deco->skinStartingSegmentX));
        if (decos == 1) {
          EXPECT_EQ(skinName(deco->pSkinRefQuad), toUtf8(UString(e.skin)));
          // At this point one decoration has been counted, so the total of animated ones says
          // whether that first one is animated.
          EXPECT_EQ(animated == 1, e.bAnimated);
          EXPECT_EQ(deco->skinFlags, e.flags);
          // An editor copy of a read decoration writes the same record.
          std::unique_ptr<EditorObject> copy(deco->reportTimings());
          ASSERT_TRUE(copy);
          // Equal records mean that the copy carries over everything the file would hold,
          // including the links and the skin.
          EXPECT_TRUE(recordOf(copy.get()) == recordOf(deco)) << "the copy's record";
        }
      }
      if (auto* fan = dynamic_cast<SceneryRotator*>(item)) {
        ++fans;
        EXPECT_EQ(skinName(fan->pRefQuad), "fan:0");
        EXPECT_EQ(fan->rotationRate, 1.0f);
      }
    }
    // Two or more strips a planet, and animated ones just where the first decoration is animated.
    EXPECT_GE(decos, 2);
    EXPECT_EQ(animated > 0, e.bAnimated);
    EXPECT_EQ(fans, 2);
    // The strips of the cave, storm and earth keep out of the collisions.
    for (BasicLink* link = level->terrainList->pFirstChild; link && e.planet != 3; link = link->pNext) {
      // The loop's condition skips planet 3 altogether, since its floor is not one of these
      // strips.
      EXPECT_FALSE(static_cast<EditorTerrain*>(static_cast<QelBase*>(link))->bUseForCollisions);
    }
  }
  // Water's two rock stretches meet at a point and continue one texture.
  std::unique_ptr<EditorLevel> water(LevelGenerator::build(3, false));
  // Collected in the order of the layer, so rocks[0] is the stretch that comes first.
  std::vector<const SceneryTerrainDeco*> rocks;
  for (BasicLink* link = water->getLayer(EditorLevel::LAYER_FRONT)->pFirstChild; link; link = link->pNext)
    if (auto* deco = dynamic_cast<const SceneryTerrainDeco*>(static_cast<QelBase*>(link));
        deco && skinName(deco->pSkinRefQuad) == "underwaterRockTrims:0")
      rocks.push_back(deco);
  ASSERT_EQ(rocks.size(), 2u);
  // The last column of the first stretch and the first column of the second share one terrain
  // point. Five columns from point 10, for example, cover 10 to 14, so the next stretch must start
  // at 10 + 5 - 1 = 14.
  EXPECT_EQ(rocks[0]->skinStartingSegmentX + rocks[0]->skinSegmentsX - 1, rocks[1]->skinStartingSegmentX);
  // With this flag the texture runs by the place along the terrain, so it goes on at the joint and
  // does not start again with the second stretch.
  EXPECT_TRUE(rocks[0]->skinFlags & MeshSkinAnimated::SKIN_TERRAIN_U);
}

// Storm's wave 2 morblings fly an offsetter at a random fraction per spawn
// (mode 3, step 0.25) between two 4-vertex paths, both under the ships'
// place; no other wave or planet has one, nor do the quick files. Water's
// front layer holds a kelp path skin on "seaweed:0", which lays its band
// out when read back.
TEST_F(LevelGeneratorTest, StormsWaveTwoFliesAnOffsetterAndWaterHasAKelpSkin) {
  StubSkins skins(manifest());
  for (int32_t planet : LevelGenerator::kPlanets)
    for (bool bQuick : {false, true}) {
      // The planet and the quick flag as one number: 70 is storm's played file, 71 its quick one.
      SCOPED_TRACE(planet * 10 + bQuick);
      std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, bQuick));
      std::vector<const EditorBezierOffsetter*> offsetters;
      for (BasicLink* link = level->bezierList->pFirstChild; link; link = link->pNext)
        if (auto* o = dynamic_cast<const EditorBezierOffsetter*>(static_cast<QelBase*>(link))) offsetters.push_back(o);
      // One offsetter in storm's played file and none in the other seven builds. The test stops on
      // a wrong count, because the next lines use the first entry.
      ASSERT_EQ(offsetters.size(), planet == 7 && !bQuick ? 1u : 0u);
      if (offsetters.empty()) continue;
      const EditorBezierOffsetter& o = *offsetters[0];
      EXPECT_EQ(o.offsetterMode, 3);
      EXPECT_EQ(o.offsetterStep, 0.25f);
      EXPECT_EQ(o.offsetterBatching, 1);
      // Both paths must be linked before their vertices are read. The level check has the same
      // rule: two paths of one vertex count above 1.
      ASSERT_TRUE(o.getPath1() && o.getPath2());
      EXPECT_EQ(o.getPath1()->getVertexCount(), 4);
      EXPECT_EQ(o.getPath2()->getVertexCount(), 4);
      // Both dive under the view's middle, the second deeper.
      const float low1 = o.getPath1()->getVertex(1)->vertex.y, low2 = o.getPath2()->getVertex(1)->vertex.y;
      EXPECT_LT(low1, -0.4f * LevelGenerator::kViewHalfHeight);
      EXPECT_LT(low2, low1);
      // The offsetter is what wave 2's morblings fly.
      auto* trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(level->triggerList->pFirstChild));
      // Goes kOffsetterWave links on from the first trigger. The triggers stand in wave order, so
      // this is the trigger of that wave.
      for (int32_t k = 0; k < LevelGenerator::kOffsetterWave; ++k)
        trigger = static_cast<EditorTrigger*>(static_cast<QelBase*>(trigger->pNext));
      auto* generator = dynamic_cast<EditorEnemyGenerator*>(trigger->pSpawned[0].get());
      ASSERT_TRUE(generator);
      auto* enemy = dynamic_cast<EditorEnemy*>(generator->pContainedEnemy.get());
      auto* list = dynamic_cast<EditorNavCommandList*>(enemy->pNavigator.get());
      auto* fly = dynamic_cast<EditorNavGotoBezier*>(list->pCommand[0].get());
      ASSERT_TRUE(fly);
      // Compared by address: the command must fly this offsetter, not one of the two paths that it
      // lies between.
      EXPECT_EQ(fly->pBezier.get(), &o);
    }

  std::unique_ptr<EditorLevel> built(LevelGenerator::build(3, false));
  std::string problem;
  // Written and read back because the band is laid out on reading; the level straight from build
  // is used only as the source.
  std::unique_ptr<EditorLevel> water(LevelGenerator::read(LevelGenerator::write(built.get()), problem));
  ASSERT_TRUE(water) << problem;
  auto* kelp = firstOf<EditorBezierSkin>(water->getLayer(EditorLevel::LAYER_FRONT));
  ASSERT_TRUE(kelp);
  EXPECT_EQ(skinName(kelp->pRefQuad), "seaweed:0");
  EXPECT_EQ(kelp->getVertexCount(), 4);
  EXPECT_GT(kelp->totalLength, 600.0f);
  // Without a band there is nothing to draw, and the next two lines read from it.
  ASSERT_TRUE(kelp->getBand());
  // The band has the number of columns that the decorations' code asks for.
  EXPECT_EQ(kelp->getBand()->segments, TerrainDecorations::kKelpColumns);
  EXPECT_EQ(kelp->getBand()->pSourceSkin, nullptr) << "a stand-in skin is no picture";
  for (int32_t planet : {5, 7, 10}) {
    std::unique_ptr<EditorLevel> other(LevelGenerator::build(planet, false));
    // Checked in the played files, which hold more than the quick ones. The front layers of the
    // other three planets have no path skin.
    EXPECT_FALSE(firstOf<EditorBezierSkin>(other->getLayer(EditorLevel::LAYER_FRONT))) << planet;
  }
}

}  // namespace LevelGeneratorTest
