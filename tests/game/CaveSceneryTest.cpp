// The cave's scenery items: the bend quad's mesh, its convulsions and its
// editor preview, the polyp spawner's timing, and the cave plant's stem and
// seeded leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "editor/EditorSceneryConvulsion.h"
#include "editor/ParallaxLayer.h"
#include "editor/SceneryBendQuad.h"
#include "enemies/PolypSpawner.h"
#include "fx/EffectHooks.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "object/ChildIterator.h"
#include "support/file/TestCore.h"
#include "support/game/ServicesOverride.h"

namespace CaveSceneryTest {

namespace {

// Builds bend quads, spawners and plants by hand, runs the post-replication calls that give them
// their meshes and leaves, and reads the results back from their fields; nothing is drawn. Time
// passes only through explicit tick(time, step) calls, so each expected moment follows from the
// step length. The detail level reaches the items through one global, which CaveDetailScope puts
// behind the EffectHooks setting, so a scope has to be open before the item is built. Tests that
// need the editor active install an EditedLevel; the spawner and plant tests use plain levels
// instead.
int g_caveDetail = 1;
int caveTestDetail() { return g_caveDetail; }

// The detail setting for one scope.
struct CaveDetailScope {
  // The hook takes a function, not a number, so the number travels through the global. Only the
  // hook is saved and put back, not g_caveDetail; the scopes here follow one another and do not
  // nest.
  explicit CaveDetailScope(int detail) : saved(EffectHooks::detailSetting) {
    g_caveDetail = detail;
    EffectHooks::detailSetting = caveTestDetail;
  }
  ~CaveDetailScope() { EffectHooks::detailSetting = saved; }
  EffectHooks::DetailFunction saved;
};

// A 64 x 64 picture frame.
struct Frame : Quad {
  Frame(float w = 64.0f, float h = 64.0f) {
    width = w;
    height = h;
  }
};

// A bend quad over the frame, built as a loaded level builds it.
void buildQuad(SceneryBendQuad& quad, Frame& frame) {
  // The frame has to be set first: netPostReplicate is the call that creates the mesh.
  quad.pRefQuad = &frame;
  quad.netPostReplicate();
}

TEST(BendQuad, ItsMeshHas16By4KnotsOr8By2AtDetail0AndStartsStraight) {
  TestCore core;
  Frame frame;
  // Detail 2 is listed to show that the grid stops growing at 16 by 4.
  for (auto [detail, columns, rows] : {std::tuple{0, 8, 2}, std::tuple{1, 16, 4}, std::tuple{2, 16, 4}}) {
    CaveDetailScope scope(detail);
    SceneryBendQuad quad;
    EXPECT_EQ(quad.pSkin, nullptr) << "no mesh before netPostReplicate";
    buildQuad(quad, frame);
    ASSERT_TRUE(quad.getMeshSkin());
    EXPECT_EQ(quad.getMeshSkin()->knotsX, columns);
    EXPECT_EQ(quad.getMeshSkin()->knotsY, rows);
    EXPECT_TRUE(quad.bOwnsSkin);
    // Straight: the first row's knots on one line.
    const MeshSkin& m = *quad.getMeshSkin();
    // Knots are stored row by row, so the indices below knotsX are the first row. No bend angle
    // was set, hence the straight line.
    for (int i = 1; i < m.knotsX; ++i) EXPECT_FLOAT_EQ(m.knots[i].y, m.knots[0].y) << i;
  }
}

TEST(BendQuad, ARate025ConvulsionIsReleasedOnTheFirstTickAfter4Seconds) {
  TestCore core;
  Frame frame;
  SceneryBendQuad quad;
  buildQuad(quad, frame);
  quad.addConvulsion(0.5f, 0.25);
  // Each tick adds 0.5 * 0.25 = 0.125 to the progress, which is exact in binary, so eight ticks
  // give exactly 1. Reaching 1 does not yet release the record; the ninth tick does.
  for (int t = 1; t <= 8; ++t) {
    quad.tick(0.5 * t, 0.5);
    ASSERT_EQ(quad.convulsionCount(), 1) << t * 0.5 << " s";
  }
  EXPECT_FLOAT_EQ(static_cast<ConvulsionRecord*>(quad.convulsions.pFirstChild)->progress, 1.0f);
  quad.tick(4.5, 0.5);
  EXPECT_EQ(quad.convulsionCount(), 0);
}

TEST(BendQuad, TwoConvulsionsMultiplyIntoTheScalesAndAddIntoTheOffsets) {
  TestCore core;
  CaveDetailScope scope(1);
  Frame frame;
  // Shapes a fresh quad with the given (intensity, progress) records and copies its column arrays
  // out, because the quad dies with the call.
  const auto shaped = [&](std::vector<std::pair<float, float>> records, std::vector<float>& scales,
                          std::vector<float>& offsets) {
    SceneryBendQuad quad;
    buildQuad(quad, frame);
    for (auto [intensity, progress] : records) {
      quad.addConvulsion(intensity, 0.25);
      // addConvulsion appends, so the last child is the new record. Its progress is written
      // directly instead of ticking up to it, which is why the mesh is rebuilt by hand afterwards.
      static_cast<ConvulsionRecord*>(quad.convulsions.pLastChild)->progress = progress;
    }
    quad.rebuildMesh();
    const MeshSkin& m = *quad.getMeshSkin();
    scales.assign(m.firstRowScale, m.firstRowScale + m.knotsX);
    offsets.assign(m.columnOffset, m.columnOffset + m.knotsX);
    for (int i = 0; i < m.knotsX; ++i) EXPECT_EQ(m.firstRowScale[i], m.lastRowScale[i]);
  };
  std::vector<float> sa, oa, sb, ob, sab, oab;
  shaped({{0.5f, 0.4f}}, sa, oa);
  shaped({{0.8f, 0.5f}}, sb, ob);
  shaped({{0.5f, 0.4f}, {0.8f, 0.5f}}, sab, oab);
  bool bSwollen = false;
  for (size_t i = 0; i < sa.size(); ++i) {
    // Scales of 1.2 and 1.1 in one column must give 1.32, not 1.3.
    EXPECT_NEAR(sab[i], sa[i] * sb[i], 1e-5f) << i;
    EXPECT_NEAR(oab[i], oa[i] + ob[i], 1e-6f) << i;
    // Where only one bump swells a column, multiplying and adding the swelling give the same
    // result. The product is proved only if some column is swollen by both.
    bSwollen = bSwollen || (sa[i] > 1.0f && sb[i] > 1.0f);
  }
  EXPECT_TRUE(bSwollen) << "the two bumps overlap somewhere";
  // Before it enters (progress 0: the bump centred on -0.25) nothing swells.
  std::vector<float> s0, o0;
  shaped({{0.5f, 0.0f}}, s0, o0);
  for (float s : s0) EXPECT_FLOAT_EQ(s, 1.0f);
}

TEST(BendQuad, TheBendWrapsIntoMinusPiToPiByWholeTurns) {
  // The long literal is the float nearest to 2 pi. 3.2 lies between half of it and twice it, so
  // the float subtraction is exact (about -3.083) and plain equality holds.
  EXPECT_EQ(SceneryBendQuad::wrapBendAngle(3.2f), 3.2f - 6.2831854820251465f);
  EXPECT_EQ(SceneryBendQuad::wrapBendAngle(-3.2f), -3.2f + 6.2831854820251465f);
  EXPECT_EQ(SceneryBendQuad::wrapBendAngle(1.0f), 1.0f);
  EXPECT_EQ(SceneryBendQuad::wrapBendAngle(NAN), 0.0f);
  // Floats near 1e30 lie much farther apart than one turn, so only the range can be checked.
  // Taking off one turn at a time would never change the value, let alone finish.
  const float far = SceneryBendQuad::wrapBendAngle(1e30f);
  EXPECT_LE(std::fabs(far), 3.1415927f);
}

// A level being edited: its editor is active while the override lasts.
struct EditedLevel : ServicesOverride {
  EditedLevel() { edited.local_construct(); }
  SceneryLevel* currentLevel() override { return &edited; }
  EditorLevel edited;
};

TEST(BendQuad, WhileEditedItsHomeIsTheFrontLayerAndThePreviewKeepsAConvulsionRunning) {
  TestCore core;
  Frame frame;
  EditedLevel editing;
  ASSERT_TRUE(EditorObject::isEditorActive());
  auto* quad = new SceneryBendQuad();
  editing.edited.getLayer(EditorLevel::LAYER_FRONT)->addChild(quad);
  buildQuad(*quad, frame);
  EXPECT_EQ(quad->homeList, editing.edited.getLayer(EditorLevel::LAYER_FRONT));
  quad->tick(0.0, 0.5);
  EXPECT_EQ(quad->convulsionCount(), 0) << "no preview";
  editing.edited.editor->bPreviewAnimations = true;
  // Ten seconds of half-second ticks: exactly one record after each means the preview replaces a
  // finished convulsion at once and never stacks a second.
  for (int t = 1; t <= 20; ++t) {
    quad->tick(0.5 * t, 0.5);
    EXPECT_EQ(quad->convulsionCount(), 1) << t;
  }
  // Neither path nor frame is set, as only the home list is looked at. The convulsion item below
  // belongs to the misc list, not to a layer.
  EditorCavePlant plant;
  plant.netPostReplicate();
  EXPECT_EQ(plant.homeList, editing.edited.getLayer(EditorLevel::LAYER_FRONT));
  EditorSceneryConvulsion item;
  item.netPostReplicate();
  EXPECT_EQ(item.homeList, editing.edited.miscList);
}

// The spawner's convulsions against the clock, off any server.
std::vector<double> convulsionTimes(int32_t count, double initialDelay, double separationDelay) {
  EditorLevel level;
  Frame frame;
  auto* quad = new SceneryBendQuad();
  level.getLayer(EditorLevel::LAYER_FRONT)->addChild(quad);
  buildQuad(*quad, frame);
  auto* item = new EditorSceneryConvulsion();
  level.miscList->addChild(item);
  item->scenery.set(quad);
  item->numConvulsions = count;
  item->initialDelay = initialDelay;
  item->separationDelay = separationDelay;
  item->convulsionTimeFactor = 0.01;
  PolypSpawner spawner;
  spawner.source.set(item);
  // The spawner is made by hand, so its countdown has to be loaded with the initial delay here.
  spawner.timer = initialDelay;
  std::vector<double> times;
  constexpr double dt = 0.125;
  // 80 steps of an eighth of a second cover 10 s, well past the last expected convulsion, so a
  // surplus one would show. The step is exact in binary, so the times can be compared with ==.
  for (int step = 1; step <= 80; ++step) {
    // The quad itself is never ticked, so its records are never released and a higher count can
    // only mean a new convulsion.
    const int32_t before = quad->convulsionCount();
    spawner.tick(step * dt, dt);
    if (quad->convulsionCount() > before) times.push_back(step * dt);
  }
  // A step that started two convulsions would be recorded as one time; this comparison would catch
  // it.
  EXPECT_EQ(spawner.convulsionCount, int32_t(times.size()));
  return times;
}

TEST(PolypSpawner, ThreeConvulsionsComeAt2And3And4SecondsAndZeroMakesNone) {
  TestCore core;
  EXPECT_EQ(convulsionTimes(3, 2.0, 1.0), (std::vector<double>{2.0, 3.0, 4.0}));
  EXPECT_TRUE(convulsionTimes(0, 2.0, 1.0).empty());
}

TEST(PolypSpawner, ASourceWhoseQuadIsGoneConvulsesNothing) {
  TestCore core;
  EditorSceneryConvulsion item;
  item.numConvulsions = 2;
  EXPECT_FALSE(item.convulseScenery());
  PolypSpawner spawner;
  spawner.source.set(&item);
  // Four ticks for two convulsions: a failed attempt uses up its turn, and the limit still holds.
  for (int step = 1; step <= 4; ++step) spawner.tick(step * 1.0, 1.0);
  EXPECT_EQ(spawner.convulsionCount, 2) << "counted, nothing to convulse";
}

// A plant on a straight path of the length along +y.
struct PlantFixture {
  explicit PlantFixture(float length, int32_t seed = 1234, float scaling = 1.0f) {
    path = new EditorBezierPath();
    path->appendVertex(V3(0.0f, 0.0f, 0.0f));
    path->appendVertex(V3(0.0f, length, 0.0f));
    // The length is taken from the refreshed path, so this follows the last vertex and comes
    // before the plant is built on it.
    path->refresh();
    level.bezierList->addChild(path);
    plant = new EditorCavePlant();
    level.getLayer(EditorLevel::LAYER_FRONT)->addChild(plant);
    plant->pRefQuad = &frame;
    plant->pBezier.set(path);
    plant->randomSeed = seed;
    plant->overallScaling = scaling;
    plant->netPostReplicate();
    plant->netPostReplicateLate();
  }
  struct Leaf {
    V3 position, rotation, scale;
    const Skin* skin;
    // Exact comparison, floats included, with the skin compared by address: equal leaves are
    // identical, not merely close.
    bool operator==(const Leaf&) const = default;
  };
  std::vector<Leaf> leaves() const {
    std::vector<Leaf> out;
    for (ChildIterator it(&plant->leaves, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      const auto* r = it.get<Renderable>();
      out.push_back({r->position, r->rotation, r->scale, r->pSkin});
    }
    return out;
  }
  EditorLevel level;
  Frame frame{128.0f, 64.0f};
  EditorBezierPath* path = nullptr;
  EditorCavePlant* plant = nullptr;
};

TEST(CavePlant, TheStemOfAPath200Has6By2KnotsAtDetail0And8By3Otherwise) {
  TestCore core;
  for (auto [detail, columns, rows] : {std::tuple{0, 6, 2}, std::tuple{1, 8, 3}}) {
    CaveDetailScope scope(detail);
    PlantFixture f(200.0f);
    ASSERT_FLOAT_EQ(f.path->totalLength, 200.0f);
    ASSERT_TRUE(f.plant->getMeshSkin());
    EXPECT_EQ(f.plant->getMeshSkin()->knotsX, columns);
    EXPECT_EQ(f.plant->getMeshSkin()->knotsY, rows);
  }
}

TEST(CavePlant, OneSeedGrowsIdenticalLeavesAndANewSeedChangesOnlyThem) {
  TestCore core;
  PlantFixture a(800.0f), b(800.0f), c(800.0f, 98765);
  const auto leaves = a.leaves();
  // With a single leaf the front and back comparisons at the end would say nothing.
  ASSERT_GE(leaves.size(), 2u);
  EXPECT_EQ(leaves, b.leaves());
  EXPECT_NE(leaves, c.leaves());
  const MeshSkin &sa = *a.plant->getMeshSkin(), &sc = *c.plant->getMeshSkin();
  // Both knot arrays are walked with one index, so their sizes must agree first.
  ASSERT_EQ(sa.knotsX * sa.knotsY, sc.knotsX * sc.knotsY);
  for (int k = 0; k < sa.knotsX * sa.knotsY; ++k) EXPECT_EQ(sa.knots[k].x, sc.knots[k].x) << "the stem stays";
  EXPECT_EQ(a.plant->head.position, c.plant->head.position);
  // Leaves nearer the start are larger; each turned within pi / 8 of the
  // stem (heading pi / 2 up the path).
  for (size_t i = 0; i < leaves.size(); ++i) {
    EXPECT_NEAR(leaves[i].rotation.z, 1.5707964f, 0.3927f) << i;
    EXPECT_GE(leaves[i].scale.x, 0.5f) << i;
    EXPECT_LE(leaves[i].scale.x, 1.25f) << i;
    // The y scale may be negative, which mirrors the leaf without changing its size.
    EXPECT_EQ(std::fabs(leaves[i].scale.y), leaves[i].scale.x) << i;
  }
  // Leaves are listed from the tip down: the front one is nearest the head, the back one nearest
  // the start.
  EXPECT_LT(leaves.front().scale.x, 0.64f) << "the first leaf, 100 below the tip, is small";
  EXPECT_GT(leaves.back().scale.x, leaves.front().scale.x);
}

TEST(CavePlant, AStemOf100TimesTheScalingOrLessHasNoLeavesAndNoScalingGrowsNothing) {
  TestCore core;
  EXPECT_EQ(PlantFixture(100.0f).plant->leafCount(), 0);
  // The limit grows with the scaling: 100 * 2 = 200, and a stem of exactly that length still gets
  // none.
  EXPECT_EQ(PlantFixture(200.0f, 1, 2.0f).plant->leafCount(), 0);
  EXPECT_GT(PlantFixture(101.0f).plant->leafCount(), 0);
  // NAN compares false with everything, so a plain "scaling <= 0" test would let it through.
  for (float scaling : {0.0f, -1.0f, NAN}) {
    PlantFixture f(800.0f, 1, scaling);
    EXPECT_EQ(f.plant->leafCount(), 0) << scaling;
    EXPECT_EQ(f.plant->head.pSkin, nullptr);
  }
}

}  // namespace

}  // namespace CaveSceneryTest
