// The generated levels' path-bound hazards: water's tentacles in waves 2, 5
// and 7 rise from the ocean floor under the view into it, appear after their
// trigger and go before their wave holds; storm's three thunder strikes in
// waves 3 and 6 run from above the view's top to its bottom; none in the
// quick files; both read back as written; the documents whose hazards lack
// a path, sit outside the misc list or would hold their wave are refused.
// A thunder item spawned in play strikes along its path in play
// coordinates 1.1 s after its trigger.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BareCore.h"
#include "HazardPlacements.h"
#include "LevelGenerator.h"
#include "StubSkins.h"
#include "base/StringUtils.h"
#include "language/ResourceManifest.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTentacle.h"
#include "editor/EditorThunder.h"
#include "editor/EditorTrigger.h"
#include "enemies/Thunder.h"
#include "MorblingGame.h"

namespace LevelHazardsTest {

namespace {

// Collects the trigger's spawned items of type T in the order of pSpawned. The cast does the
// filtering: an empty slot or an item of another type gives null and is skipped. The pointers are
// borrowed from the level, so they are good only while it lives.
template <class T>
std::vector<T*> spawnedOf(const EditorTrigger& trigger) {
  std::vector<T*> out;
  for (const TargetLink& slot : trigger.pSpawned)
    if (auto* item = dynamic_cast<T*>(slot.get())) out.push_back(item);
  return out;
}

// Walks the trigger list's sibling links in order. The tests use the index in the result as the
// wave number, counted from 0.
std::vector<EditorTrigger*> triggersOf(const EditorLevel& level) {
  std::vector<EditorTrigger*> out;
  // The casts below are static, so nothing checks at run time that the list holds only triggers.
  for (BasicLink* link = level.triggerList->pFirstChild; link; link = link->pNext)
    out.push_back(static_cast<EditorTrigger*>(static_cast<QelBase*>(link)));
  return out;
}

class LevelHazards : public ::testing::Test {
 protected:
  // A core is made only when none exists yet. One made here lives in the fixture's optional and so
  // goes with the fixture, after each test.
  void SetUp() override {
    if (!qelCore) core.emplace();
  }
  // The data folder's resource manifest, which the stand-in skins are sized by.
  static ResourceManifest readManifest() {
    ResourceManifest manifest;
    std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UString error;
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
    // After a failed parse the manifest is still returned and the test runs on.
    EXPECT_TRUE(manifest.parse(text, error)) << toUtf8(error);
    return manifest;
  }
  std::optional<BareCore> core;
};

TEST_F(LevelHazards, WatersTentaclesRiseIntoTheViewAndGoBeforeTheirWaveHolds) {
  const float h = LevelGenerator::kViewHalfHeight, w = LevelGenerator::kViewHalfWidth;
  for (bool bQuick : {false, true}) {
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(3, bQuick));
    const auto triggers = triggersOf(*level);
    for (int32_t wave = 0; wave < int32_t(triggers.size()); ++wave) {
      SCOPED_TRACE(wave);
      const auto tentacles = spawnedOf<EditorTentacle>(*triggers[wave]);
      const bool expected = !bQuick && (wave == 2 || wave == 5 || wave == 7);
      // This has to stop the test on a mismatch, because tentacles[0] is read below.
      ASSERT_EQ(tentacles.size(), expected ? 1u : 0u);
      EXPECT_TRUE(spawnedOf<EditorThunder>(*triggers[wave]).empty());
      if (!expected) continue;
      const EditorTentacle& t = *tentacles[0];
      const float at = triggers[wave]->railActivationLength;
      EXPECT_EQ(t.getParent(), level->miscList);
      EXPECT_FLOAT_EQ(t.getAppearRail(), at + 300.0f);
      EXPECT_LT(t.getAppearRail(), t.getDisappearRail());
      // With the two checks above, this fixes the order along the rail: trigger, appearance 300
      // further on, disappearance, hold point. For a trigger at 1000 the tentacle appears at 1300
      // and must be gone before the wave holds.
      EXPECT_LT(t.getDisappearRail(), LevelGenerator::holdPoint(3, wave));
      // Under the view once it appears, ahead of its middle.
      EXPECT_FLOAT_EQ(t.position.y, -h);
      EXPECT_GT(t.position.x, t.getAppearRail());
      EXPECT_LT(t.position.x, t.getAppearRail() + w);
      const EditorBezierPath* path = t.getPath();
      ASSERT_TRUE(path);
      EXPECT_EQ(path->getParent(), level->bezierList);
      EXPECT_EQ(path->position, t.position);
      // Vertices are relative to the path's position, so a zero first vertex puts the path's start
      // at the tentacle's own position.
      EXPECT_EQ(path->getVertex(0)->vertex, V3());
      // The last vertex's height above the root. As the root is at -h, a rise greater than h puts
      // the tip above y = 0, the view's middle.
      const float rise = path->getVertex(path->getVertexCount() - 1)->vertex.y;
      EXPECT_GE(path->totalLength, 350.0f);
      EXPECT_LE(rise, 500.0f);
      EXPECT_GT(rise, h) << "well into the view";
      // 21 times 24 is 504, so together with the lower bound above the length must lie between 350
      // and 504.
      EXPECT_LE(path->totalLength / 24.0f, 21.0f) << "at most 21 knots along";
    }
  }
}

TEST_F(LevelHazards, StormsThunderRunsFromAboveTheViewToItsBottomAtTheTriggersPoint) {
  const float h = LevelGenerator::kViewHalfHeight, w = LevelGenerator::kViewHalfWidth;
  for (bool bQuick : {false, true}) {
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(7, bQuick));
    const auto triggers = triggersOf(*level);
    for (int32_t wave = 0; wave < int32_t(triggers.size()); ++wave) {
      SCOPED_TRACE(wave);
      const auto thunders = spawnedOf<EditorThunder>(*triggers[wave]);
      const bool expected = !bQuick && (wave == 3 || wave == 6);
      ASSERT_EQ(thunders.size(), expected ? 3u : 0u);
      const float at = triggers[wave]->railActivationLength;
      for (const EditorThunder* thunder : thunders) {
        const EditorBezierPath* path = thunder->getPath();
        ASSERT_TRUE(path && path->getSegmentCount() >= 1);
        // Path position plus vertex gives level coordinates, which can be compared with the view's
        // edges and the trigger's rail point.
        const V3 top = path->position + path->getVertex(0)->vertex;
        const V3 bottom = path->position + path->getVertex(path->getVertexCount() - 1)->vertex;
        EXPECT_GT(top.y, h);
        EXPECT_FLOAT_EQ(bottom.y, -h);
        EXPECT_LT(std::abs(top.x - at), w);
        EXPECT_LT(std::abs(bottom.x - at), w);
      }
    }
  }
  // Two further planets, built in full rather than quick, must have neither kind of hazard in any
  // wave.
  for (int32_t planet : {5, 10}) {
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, false));
    for (EditorTrigger* trigger : triggersOf(*level)) {
      EXPECT_TRUE(spawnedOf<EditorThunder>(*trigger).empty());
      EXPECT_TRUE(spawnedOf<EditorTentacle>(*trigger).empty());
    }
  }
}

TEST_F(LevelHazards, TheHazardsReadBackAsWritten) {
  const ResourceManifest manifest = readManifest();
  // Declared before the levels so that it outlives them. The tentacle's quad width checked below
  // comes from the manifest it is given.
  StubSkins skins(manifest);
  for (int32_t planet : {3, 7}) {
    SCOPED_TRACE(planet);
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, false));
    const std::vector<uint8_t> bytes = LevelGenerator::write(level.get());
    std::string problem;
    std::unique_ptr<EditorLevel> read(LevelGenerator::read(bytes, problem));
    ASSERT_TRUE(read) << problem;
    // Comparing the bytes of a second write covers everything the writer puts out, without naming
    // the fields one by one.
    EXPECT_EQ(LevelGenerator::write(read.get()), bytes);
    EXPECT_EQ(LevelGenerator::check(*read), "");
    int tentacles = 0, thunders = 0;
    for (EditorTrigger* trigger : triggersOf(*read)) {
      for (EditorTentacle* t : spawnedOf<EditorTentacle>(*trigger)) {
        ++tentacles;
        ASSERT_TRUE(t->getPath());
        EXPECT_GT(t->getAppearRail(), 0.0f);
        EXPECT_GT(t->getDisappearRail(), t->getAppearRail());
        ASSERT_TRUE(t->pRefQuad);
        EXPECT_FLOAT_EQ(t->pRefQuad->width, 256.0f) << "the manifest's tentacle:0";
      }
      for (EditorThunder* t : spawnedOf<EditorThunder>(*trigger)) {
        ++thunders;
        EXPECT_TRUE(t->getPath());
      }
    }
    // One tentacle in each of waves 2, 5 and 7 makes three; three thunders in each of waves 3 and
    // 6 make six.
    EXPECT_EQ(tentacles, planet == 3 ? 3 : 0);
    EXPECT_EQ(thunders, planet == 7 ? 6 : 0);
  }
}

TEST_F(LevelHazards, HazardsWithoutAPathOutsideTheMiscListOrHoldingTheirWaveAreRefused) {
  // Each case spoils one thing in a freshly built level and names a piece of the message that
  // check must then give. As spoil is a plain function pointer, its lambdas can't capture
  // anything.
  struct Case {
    const char* what;
    int32_t planet;
    void (*spoil)(EditorLevel&);
    const char* reason;
  };
  const auto firstTentacle = [](EditorLevel& l) {
    for (EditorTrigger* trigger : triggersOf(l))
      if (auto found = spawnedOf<EditorTentacle>(*trigger); !found.empty()) return found[0];
    // The cast gives both returns the same type, which the lambda's deduced return type requires.
    // The cases use the result unchecked, so planet 3 must have a tentacle.
    return static_cast<EditorTentacle*>(nullptr);
  };
  // A static can be used inside the captureless lambdas below, where the local firstTentacle could
  // not be called without a capture.
  static decltype(firstTentacle) tentacleOf = firstTentacle;
  const Case cases[] = {
      {"a tentacle without a path", 3, [](EditorLevel& l) { tentacleOf(l)->pBezier.set(nullptr); }, "pBezier!=NULL"},
      {"a thunder without a path", 7,
       [](EditorLevel& l) {
         for (EditorTrigger* trigger : triggersOf(l))
           for (EditorThunder* t : spawnedOf<EditorThunder>(*trigger)) t->pBezier.set(nullptr);
       },
       "pBezier!=NULL"},
      {"a tentacle in another list", 3,
       [](EditorLevel& l) {
         EditorTentacle* t = tentacleOf(l);
         // A link has a single pNext and so fits in one list at a time; it leaves the old list
         // before joining the new one.
         l.miscList->removeChild(t);
         l.collisionList->addChild(t);
       },
       "is not in the level's miscList"},
      {"a tentacle appearing after its wave holds", 3,
       [](EditorLevel& l) { tentacleOf(l)->appearRail.activationLength = 1.0e6f; }, "hold the wave for ever"},
      {"a tentacle appearing after it disappears", 3,
       [](EditorLevel& l) {
         EditorTentacle* t = tentacleOf(l);
         // One unit is enough to reverse the order: appearing at 1300 would mean disappearing at
         // 1299.
         t->disappearRail.activationLength = t->appearRail.activationLength - 1.0f;
       },
       "hold the wave for ever"},
  };
  // The decorations' skins are looked up while the levels are built.
  const ResourceManifest manifest = readManifest();
  StubSkins skins(manifest);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(c.planet, false));
    // The unspoilt level must pass first, or the refusal below could have another cause than the
    // spoiling.
    ASSERT_EQ(LevelGenerator::check(*level), "");
    c.spoil(*level);
    EXPECT_NE(LevelGenerator::check(*level).find(c.reason), std::string::npos) << LevelGenerator::check(*level);
  }
}

// A solo game in which a level's thunder item is spawned as its trigger
// spawns it.
class ThunderItemGame : public MorblingGame {
 protected:
  // At 20 frames a second, 1.1 s is exactly 22 frames, the count the test below expects.
  ThunderItemGame() : MorblingGame(false, 1.0 / 20.0) {}
};

TEST_F(ThunderItemGame, ItsBoltRunsAlongThePathInPlayCoordinatesAndStrikesAfterOnePointOneSeconds) {
  // Server and client worlds each get their own level with the same contents and the same UIDs.
  // The bolt's path runs from (2000, 250) to (2020, -250), as its vertices are relative to the
  // path's position.
  for (GameWorld* world : {gc, clientGC}) {
    auto* level = new EditorLevel();
    auto* path = new EditorBezierPath();
    path->editorObjectUID = 1;
    path->position = V3(2000.0f, 250.0f, 0.0f);
    path->appendVertex(V3(0.0f, 0.0f, 0.0f));
    path->appendVertex(V3(20.0f, -500.0f, 0.0f));
    path->refresh();
    level->bezierList->addChild(path);
    auto* item = new EditorThunder();
    item->editorObjectUID = 2;
    item->pBezier.set(path);
    level->miscList->addChild(item);
    level->setCamera(2000.0f, 0.0f, 0.0f);
    world->level = level;
  }
  auto* item = dynamic_cast<EditorThunder*>(gc->level->findItemByUID(2));
  ASSERT_TRUE(item);
  Thunder* thunder = nullptr;
  h.asServer([&] {
    int32_t sequence = 0;
    thunder = dynamic_cast<Thunder*>(item->spawnInGameObject(sequence));
    ASSERT_TRUE(thunder);
    gc->enemyLayer->sendAddChild(thunder);
  });
  // Repeated because a failed ASSERT inside the lambda leaves only the lambda, not the test.
  ASSERT_TRUE(thunder);
  // Kept because the thunder is expected to be gone later; the loop asks by UID and never touches
  // the old pointer.
  const int32_t uid = thunder->objectUID;
  ASSERT_EQ(thunder->boltPath.getSegmentCount(), 1);
  V3 start, end;
  thunder->boltPath.evaluate(&start, nullptr, 0.0f, false, false);
  thunder->boltPath.evaluate(&end, nullptr, thunder->boltPath.length, false, false);
  const V3 expectedStart = item->toPlayCoordinates(V3(2000.0f, 250.0f, 0.0f));
  EXPECT_NEAR(start.x, expectedStart.x, 0.01f);
  EXPECT_NEAR(start.y, expectedStart.y, 0.01f);
  // Taken as a difference, the drop doesn't depend on where play coordinates have their origin.
  EXPECT_NEAR(end.y - start.y, -500.0f, 1.0f);
  EXPECT_EQ(item->runtime_findSpawnedObject(0), thunder);
  // Stays -1 if the bolt is still there after 30 frames, so the test fails instead of looping on.
  // The strike is taken to be the first frame after which the server no longer finds the object.
  int strikeFrame = -1;
  for (int frame = 1; frame <= 30 && strikeFrame < 0; ++frame) {
    h.frame();
    if (h.onServer<QelBase>(uid) == nullptr) strikeFrame = frame;
  }
  // A tenth of a second is 2 frames and the one-second warning 20, together 22.
  EXPECT_EQ(strikeFrame, 22) << "a tenth, then the second's warning";
  for (GameWorld* world : {gc, clientGC}) world->level = nullptr;
}

}  // namespace

}  // namespace LevelHazardsTest
