// The generated cave level's scenery: two polyp bend quads of the front
// layer per wave, each convulsed three times by an item of the misc list
// that the wave's trigger spawns; a cave plant of the front layer in waves
// 1, 4 and 7 and two crystals of the misc list in waves 2, 5 and 8, each in
// view when its trigger fires and gone from it before the wave holds; none
// of it in the quick files; the level reads back as written; documents that
// misplace them, or whose plant has no scaling, are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BareCore.h"
#include "CaveScenery.h"
#include "LevelGenerator.h"
#include "StubSkins.h"
#include "base/StringUtils.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorCrystal.h"
#include "editor/EditorLevel.h"
#include "editor/EditorSceneryConvulsion.h"
#include "editor/EditorTrigger.h"
#include "editor/ParallaxLayer.h"
#include "editor/SceneryBendQuad.h"
#include "gfx/Skin.h"
#include "language/ResourceManifest.h"

namespace LevelCaveSceneryTest {

namespace {

// Builds generated levels in memory and finds their scenery by walking from each trigger to the
// objects in its spawn slots. One test measures those objects against the view at the trigger and
// at the hold point, one compares a written level with its second writing, and one spoils a good
// level in a single way and looks for the reason in the check's answer. All of them need the
// fixture's core and skins set up first. The 5 is the planet number handed to the generator.
constexpr int32_t kCave = 5;

// Keeps the order of the slots. An empty slot gives a null pointer, which dynamic_cast passes on
// as null, so it is skipped just like an object of another class; an object derived from T counts
// as a T.
template <class T>
std::vector<T*> spawnedBy(const EditorTrigger& trigger) {
  std::vector<T*> out;
  for (const TargetLink& slot : trigger.pSpawned)
    if (auto* item = dynamic_cast<T*>(slot.get())) out.push_back(item);
  return out;
}

// Follows the sibling links from the first child, so the result has the list's order; the first
// test relies on that when it uses the wave number as index. The casts are unchecked, so the list
// must hold nothing but triggers.
std::vector<EditorTrigger*> caveTriggers(const EditorLevel& level) {
  std::vector<EditorTrigger*> out;
  for (BasicLink* link = level.triggerList->pFirstChild; link; link = link->pNext)
    out.push_back(static_cast<EditorTrigger*>(static_cast<QelBase*>(link)));
  return out;
}

bool inList(int32_t wave, std::initializer_list<int32_t> waves) {
  for (int32_t w : waves)
    if (w == wave) return true;
  return false;
}

// The members are destroyed in reverse order: the skins go first, then the manifest they were made
// from, then the core. Reordering the declarations would change that.
class LevelCaveScenery : public ::testing::Test {
 protected:
  void SetUp() override {
    // A core is made only where none exists yet, so one that is already up is used as it is and is
    // not torn down with this fixture.
    if (!qelCore) core.emplace();
    std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UString error;
    // A fatal failure here ends SetUp, and the test body is then not run, so no test meets an
    // empty skins member.
    ASSERT_TRUE(manifest.parse(text, error)) << toUtf8(error);
    skins.emplace(manifest);
  }
  std::optional<BareCore> core;
  ResourceManifest manifest;
  std::optional<StubSkins> skins;
};

TEST_F(LevelCaveScenery, QuadsConvulseInEveryWavePlantsAndCrystalsStandInViewAndGoBeforeTheHold) {
  const float w = LevelGenerator::kViewHalfWidth, h = LevelGenerator::kViewHalfHeight;
  for (bool bQuick : {false, true}) {
    SCOPED_TRACE(bQuick ? "quick" : "played");
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(kCave, bQuick));
    ASSERT_EQ(LevelGenerator::check(*level), "");
    const auto triggers = caveTriggers(*level);
    // The loop below indexes the first nine triggers, so a shorter list has to stop the test here;
    // a longer one is accepted.
    ASSERT_GE(triggers.size(), 9u);
    QelBase* front = level->getLayer(EditorLevel::LAYER_FRONT);
    for (int32_t wave = 0; wave < 9; ++wave) {
      SCOPED_TRACE(wave);
      const EditorTrigger& trigger = *triggers[size_t(wave)];
      const float at = trigger.railActivationLength, hold = LevelGenerator::holdPoint(kCave, wave);
      const auto convulsions = spawnedBy<EditorSceneryConvulsion>(trigger);
      const auto plants = spawnedBy<EditorCavePlant>(trigger);
      const auto crystals = spawnedBy<EditorCrystal>(trigger);
      // Fatal, because the comparison of the two quads further down reads entries 0 and 1 whenever
      // the list is not empty.
      ASSERT_EQ(convulsions.size(), bQuick ? 0u : 2u);
      ASSERT_EQ(plants.size(), !bQuick && inList(wave, {1, 4, 7}) ? 1u : 0u);
      ASSERT_EQ(crystals.size(), !bQuick && inList(wave, {2, 5, 8}) ? 2u : 0u);
      for (const EditorSceneryConvulsion* c : convulsions) {
        EXPECT_EQ(c->getParent(), level->miscList);
        EXPECT_EQ(c->numConvulsions, 3);
        const SceneryBendQuad* quad = c->getScenery();
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->getParent(), front);
        ASSERT_TRUE(quad->pRefQuad);
        // The width is read through the reference quad, so it shows that the quad's skin was
        // resolved and not merely named.
        EXPECT_EQ(quad->pRefQuad->width, 64.0f) << "the manifest's vasePolyp:0";
        // Beside the play band, at the view's upper or lower edge.
        EXPECT_GT(std::fabs(quad->position.y), h - 40.0f);
        // Ahead of the view's centre, within a view's width.
        EXPECT_GT(quad->position.x, at);
        EXPECT_LT(quad->position.x, at + 2.0f * w);
      }
      if (!convulsions.empty()) {
        // Two items sharing one quad would still pass the count and the placement checks above.
        EXPECT_NE(convulsions[0]->getScenery(), convulsions[1]->getScenery());
      }
      for (const EditorCavePlant* p : plants) {
        EXPECT_EQ(p->getParent(), front);
        ASSERT_TRUE(p->getPath());
        EXPECT_EQ(p->getPath()->getParent(), level->bezierList);
        // Wave 4, for example, must carry the base plus 4, so each of the three plants has its own
        // seed and every build repeats it.
        EXPECT_EQ(p->randomSeed, CaveScenery::kSeedBase + wave) << "a fixed seed";
        EXPECT_LT(std::fabs(p->position.x - at), w) << "in view when its trigger fires";
        // The left edge of the view at the hold is hold - w, and the plant's furthest reach to the
        // right must end before it. With a hold of 1000, a half width of 100 and a reach of 50,
        // say, the plant has to stand left of 850.
        EXPECT_LT(p->position.x + CaveScenery::kPlantReach, hold - w) << "out of view at the hold";
      }
      for (const EditorCrystal* c : crystals) {
        EXPECT_EQ(c->getParent(), level->miscList);
        EXPECT_LT(std::fabs(c->position.x - at), w);
        EXPECT_LT(c->position.x + CaveScenery::kCrystalReach, hold - w);
      }
    }
  }
  // The other planets have no cave scenery.
  for (int32_t planet : {3, 7, 10}) {
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(planet, false));
    for (EditorTrigger* trigger : caveTriggers(*level)) {
      EXPECT_TRUE(spawnedBy<EditorSceneryConvulsion>(*trigger).empty());
      EXPECT_TRUE(spawnedBy<EditorCavePlant>(*trigger).empty());
      EXPECT_TRUE(spawnedBy<EditorCrystal>(*trigger).empty());
    }
  }
}

TEST_F(LevelCaveScenery, TheCaveLevelReadsBackWithItsPlantsAndCrystalsAndWritesAlike) {
  std::unique_ptr<EditorLevel> level(LevelGenerator::build(kCave, false));
  const std::vector<uint8_t> bytes = LevelGenerator::write(level.get());
  std::string problem;
  std::unique_ptr<EditorLevel> read(LevelGenerator::read(bytes, problem));
  ASSERT_TRUE(read) << problem;
  // Compares the second writing with the first byte for byte, so a written value that reading
  // drops or changes shows up here even if no check below names it.
  EXPECT_EQ(LevelGenerator::write(read.get()), bytes);
  EXPECT_EQ(LevelGenerator::check(*read), "");
  int plants = 0, crystals = 0, convulsions = 0;
  for (EditorTrigger* trigger : caveTriggers(*read)) {
    for (EditorCavePlant* p : spawnedBy<EditorCavePlant>(*trigger)) {
      ++plants;
      EXPECT_EQ(p->getParent(), read->getLayer(EditorLevel::LAYER_FRONT));
      ASSERT_TRUE(p->getPath());
      // The links to path and skin have to be restored by the reading, since this level was never
      // touched by the generator's build.
      ASSERT_TRUE(p->pRefQuad);
      EXPECT_EQ(p->pRefQuad->width, 128.0f) << "the manifest's cavePlant:0";
    }
    crystals += int(spawnedBy<EditorCrystal>(*trigger).size());
    for (EditorSceneryConvulsion* c : spawnedBy<EditorSceneryConvulsion>(*trigger)) {
      ++convulsions;
      ASSERT_TRUE(c->getScenery());
      ASSERT_TRUE(c->getScenery()->pRefQuad);
      EXPECT_EQ(c->getScenery()->pRefQuad->height, 64.0f);
      EXPECT_EQ(c->convulsionTimeFactor, 0.25);
    }
  }
  EXPECT_EQ(plants, 3);
  EXPECT_EQ(crystals, 6);
  // Two items in each of nine waves make 18; likewise one plant in three waves makes 3 and two
  // crystals in three waves make 6. The counts run over all triggers, so an extra item on a later
  // one would fail too.
  EXPECT_EQ(convulsions, 18);
}

TEST_F(LevelCaveScenery, MisplacedPlantsCrystalsAndConvulsionsAndAPlantWithoutScalingAreRefused) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(EditorLevel&);
    const char* reason;
  };
  // Returns the first match in trigger and slot order, derived classes included, or null when
  // there is none. The cases use the result without testing it, so they depend on the cave level
  // holding at least one object of each class.
  const auto first = [](EditorLevel& l, const ClassInfo* cls) -> EditorObject* {
    for (EditorTrigger* trigger : caveTriggers(l))
      for (const TargetLink& slot : trigger->pSpawned)
        if (slot.get() && slot.get()->getClass()->isKindOf(cls)) return static_cast<EditorObject*>(slot.get());
    return nullptr;
  };
  // A static local can be named inside a lambda without being captured, which lets the captureless
  // cases below call the helper; moveTo exists for the same reason.
  static decltype(first) firstOf = first;
  const auto move = [](QelBase* item, QelBase* to) {
    // The item is taken out of its old parent before the new one links it in, so it must have a
    // parent when this is called.
    item->getParent()->removeChild(item);
    to->addChild(item);
  };
  static decltype(move) moveTo = move;
  const Case cases[] = {
      {"a plant in the misc list",
       [](EditorLevel& l) { moveTo(firstOf(l, EditorCavePlant::staticClass()), l.miscList); },
       "is in none of the level's layers"},
      {"a plant of scaling 0",
       [](EditorLevel& l) { static_cast<EditorCavePlant*>(firstOf(l, EditorCavePlant::staticClass()))->overallScaling = 0.0f; },
       "not above 0"},
      {"a plant far ahead of its trigger",
       [](EditorLevel& l) { firstOf(l, EditorCavePlant::staticClass())->position.x += 900.0f; },
       "outside the view when its trigger fires"},
      {"a crystal in a layer",
       [](EditorLevel& l) { moveTo(firstOf(l, EditorCrystal::staticClass()), l.getLayer(EditorLevel::LAYER_FRONT)); },
       "is not in the level's miscList"},
      {"a crystal still in view at the hold",
       [](EditorLevel& l) {
         // Its trigger and the crystal moved on together, until the crystal
         // reaches into the view at the hold point.
         for (EditorTrigger* trigger : caveTriggers(l))
           if (auto found = spawnedBy<EditorCrystal>(*trigger); !found.empty()) {
             const float at = trigger->railActivationLength;
             // Taken before the trigger moves, as the lookup depends on the trigger's position.
             const float hold = LevelGenerator::holdPointAfter(l, at);
             // Solves for the shift that puts the crystal's right reach 10 past the view's left
             // edge at the hold. With a hold of 1000, a half width of 100, a reach of 20 and the
             // crystal at 700, d is 190: the crystal lands at 890 and reaches 910, past the edge
             // at 900. Trigger and crystal shift by the same d, so their distance stays as it was
             // and the rule about the view at firing is not the one broken.
             const float d = hold - LevelGenerator::kViewHalfWidth - CaveScenery::kCrystalReach - found[0]->position.x + 10.0f;
             trigger->railActivationLength += d;
             found[0]->position.x += d;
             return;
           }
       },
       "hold the wave for ever"},
      {"a convulsion item in the collision list",
       [](EditorLevel& l) { moveTo(firstOf(l, EditorSceneryConvulsion::staticClass()), l.collisionList); },
       "is not in the level's miscList"},
      {"a convulsion item without its quad",
       [](EditorLevel& l) {
         // Only the link is cleared; the quad itself stays in its layer.
         static_cast<EditorSceneryConvulsion*>(firstOf(l, EditorSceneryConvulsion::staticClass()))->scenery.set(nullptr);
       },
       "links no bend quad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh level for each case, so that one spoiling does not carry over into the next.
    std::unique_ptr<EditorLevel> level(LevelGenerator::build(kCave, false));
    // An empty answer before the spoiling ties the reason found afterwards to that one change.
    ASSERT_EQ(LevelGenerator::check(*level), "");
    c.spoil(*level);
    // The reason need only occur somewhere in the answer. A level that is wrongly accepted gives
    // an empty string, in which nothing is found, so that fails as well.
    EXPECT_NE(LevelGenerator::check(*level).find(c.reason), std::string::npos) << LevelGenerator::check(*level);
  }
}

}  // namespace

}  // namespace LevelCaveSceneryTest
