// The editor's keys and drags on level items, fed through the input poll
// and the event dispatcher as in play: the bend quad's B-drag, Ctrl+L links
// (convulsion to bend quad, grid glue to grid, plant, tentacle and thunder to
// a path) and what they refuse, the A and B rail keys of the plant, crystal
// and tentacle, the tentacle's and thunder's editor drawing, and a terrain
// decoration's Ctrl+T focus and typed, repeating Q and A.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/GameRandom.h"
#include "editor/A99Object.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorCrystal.h"
#include "editor/EditorFormationGrid.h"
#include "editor/EditorNavGlueToGrid.h"
#include "editor/EditorSceneryConvulsion.h"
#include "editor/EditorTentacle.h"
#include "editor/EditorTerrain.h"
#include "editor/EditorThunder.h"
#include "editor/SceneryBendQuad.h"
#include "editor/SceneryTerrainDeco.h"
#include "fx/EffectRules.h"
#include "game/EditorInputFixture.h"

namespace EditorItemKeysTest {

using editorinput::EditorInputTest;

constexpr int kA = 0x1E, kB = 0x30, kL = 0x26, kQ = 0x10, kS = 0x1F, kT = 0x14, kW = 0x11;
constexpr float kHalfPi = 1.5707963267948966f;

class EditorItemKeys : public EditorInputTest {
 protected:
  ParallaxLayer* front() const { return level->getLayer(EditorLevel::LAYER_FRONT); }
  // The rail (0, 0) - (100, 0) - (100, 50), numbered.
  void addRail() {
    for (V3 p : {V3(0, 0, 0), V3(100, 0, 0), V3(100, 50, 0)}) add<EditorCameraRailNode>(level->cameraRailNodeList, p);
    level->netPostReplicate();
  }
  // A straight path of one segment at the position.
  EditorBezierPath* addPath(V3 at) {
    auto* path = add<EditorBezierPath>(level->bezierList, at);
    path->appendVertex(V3(0, 0, 0));
    path->appendVertex(V3(0, 120, 0));
    path->refresh();
    return path;
  }
  // Ctrl+L with the mouse over the point.
  void linkAt(V3 point, const Context* screen = nullptr) {
    mouseAt(point, screen);
    frame();
    press({kLeftCtrl, kL});
  }
  // The end points of the one-segment line strips drawn in that colour.
  std::vector<std::pair<V3, V3>> linesIn(uint32_t colour) const {
    std::vector<std::pair<V3, V3>> lines;
    for (const gfxtest::RecordedDraw& d : recorder.draws) {
      if (d.type != plat::GfxPrimitiveType::LineStrip || d.primitives != 1 || d.stream.size() < d.start + 2) continue;
      const plat::GfxVertex &a = d.stream[d.start], &b = d.stream[d.start + 1];
      if (a.diffuse == colour) lines.emplace_back(V3(a.x, a.y, a.z), V3(b.x, b.y, b.z));
    }
    return lines;
  }
  size_t drawsIn(uint32_t colour) const {
    size_t n = 0;
    for (const gfxtest::RecordedDraw& d : recorder.draws)
      if (d.stream.size() > d.start && d.stream[d.start].diffuse == colour) ++n;
    return n;
  }
};

// Clicking the quad gives it the focus; dragging around it with B held turns
// its bend by the angle swept about its position, wrapped into [-pi, pi];
// without B, or with a modifier, the drag leaves the bend.
TEST_F(EditorItemKeys, DraggingAroundABendQuadWithBHeldBendsItByTheSweptAngle) {
  auto* quad = add<SceneryBendQuad>(front(), V3(0, 0, 0));
  mouseAt(V3(10, 0, 0), front());
  frame();
  buttonAt(true, V3(10, 0, 0), front());
  frame();
  ASSERT_EQ(dispatcher().getFocus(), quad);
  const auto dragTo = [&](V3 p, std::initializer_list<int> keys) {
    mouseAt(p, front());
    frame(keys);
  };
  dragTo(V3(0, 10, 0), {kB});
  EXPECT_NEAR(quad->baseBendAngle, kHalfPi, 1e-5f);
  dragTo(V3(-10, 10, 0), {kB});
  EXPECT_NEAR(quad->baseBendAngle, 1.5f * kHalfPi, 1e-5f);
  // Without B the drag moves the quad instead; it goes back to the origin
  // for the next turns.
  const auto moveBack = [&] {
    EXPECT_NE(quad->position.x, 0.0f) << "a drag without B moves the quad";
    quad->moveBy(-quad->position.x, -quad->position.y, 0.0f);
  };
  dragTo(V3(10, 0, 0), {});
  moveBack();
  dragTo(V3(0, 10, 0), {kLeftShift, kB});
  moveBack();
  EXPECT_NEAR(quad->baseBendAngle, 1.5f * kHalfPi, 1e-5f) << "not without B, nor with Shift";
  // A quarter turn more passes pi: 5/4 pi comes back as -3/4 pi.
  dragTo(V3(10, 0, 0), {});
  moveBack();
  dragTo(V3(0, 10, 0), {kB});
  EXPECT_NEAR(quad->baseBendAngle, -1.5f * kHalfPi, 1e-5f);
  buttonAt(false, V3(0, 10, 0), front());
  frame();
  dragTo(V3(-10, 0, 0), {kB});
  EXPECT_NEAR(quad->baseBendAngle, -1.5f * kHalfPi, 1e-5f) << "the button up: no drag";
}

// Ctrl+L over an item that is not a bend quad leaves the convulsion's link;
// over a quad it links it, and a later Ctrl+L over another item keeps it.
TEST_F(EditorItemKeys, ConvulsionCtrlLLinksOnlyABendQuad) {
  auto* quad = add<SceneryBendQuad>(front(), V3(0, 0, 0));
  auto* convulsion = add<EditorSceneryConvulsion>(level->miscList, V3(-200, 100, 0));
  add<A99Object>(level->miscList, V3(150, 100, 0));
  clickAt(V3(-200, 100, 0));
  ASSERT_EQ(dispatcher().getFocus(), convulsion);
  linkAt(V3(150, 100, 0));
  EXPECT_EQ(convulsion->scenery.get(), nullptr);
  linkAt(V3(0, 0, 0), front());
  EXPECT_EQ(convulsion->scenery.get(), quad);
  linkAt(V3(150, 100, 0));
  EXPECT_EQ(convulsion->scenery.get(), quad);
  quad->release();
  EXPECT_EQ(convulsion->scenery.get(), nullptr) << "the deleted quad leaves the link";
}

TEST_F(EditorItemKeys, GridGlueCtrlLLinksOnlyAFormationGrid) {
  auto* grid = add<EditorFormationGrid>(level->miscList, V3(100, -100, 0));
  auto* glue = add<EditorNavGlueToGrid>(level->miscList, V3(-100, -100, 0));
  add<A99Object>(level->miscList, V3(150, 100, 0));
  focus(glue);
  linkAt(V3(150, 100, 0));
  EXPECT_EQ(glue->pGrid.get(), nullptr);
  mouseAt(V3(100, -100, 0));
  frame();
  press({kL});
  EXPECT_EQ(glue->pGrid.get(), nullptr) << "L without Ctrl";
  press({kLeftCtrl, kL});
  EXPECT_EQ(glue->pGrid.get(), grid);
  linkAt(V3(150, 100, 0));
  EXPECT_EQ(glue->pGrid.get(), grid);
}

// Ctrl+L over a path links the plant to it; A gives a new seed, the upper
// 16 bits of the game generator after one step, and regrows the leaves.
TEST_F(EditorItemKeys, CavePlantCtrlLTakesAPathAndANewSeedComesFromTheGameGenerator) {
  EditorBezierPath* path = addPath(V3(120, -80, 0));
  auto* plant = add<EditorCavePlant>(front(), V3(-150, -80, 0));
  focus(plant);
  linkAt(V3(-120, 100, 0));
  EXPECT_EQ(plant->pBezier.get(), nullptr);
  linkAt(V3(120, -80, 0));
  ASSERT_EQ(plant->pBezier.get(), path);
  setGameRandomSeed(4321);
  const int32_t expected = int32_t(gameRandomNext());
  setGameRandomSeed(4321);
  const int32_t before = plant->randomSeed;
  press({kLeftShift, kA});
  EXPECT_EQ(plant->randomSeed, before) << "not with a modifier";
  press({kA});
  EXPECT_EQ(plant->randomSeed, expected);
  EXPECT_NE(plant->randomSeed, before);
}

// A sets the crystal's disappear span, and the tentacle's A and B its appear
// and disappear spans, to the rail distance nearest the mouse.
TEST_F(EditorItemKeys, ARailKeySetsTheSpanToTheRailDistanceNearestTheMouse) {
  addRail();
  auto* crystal = add<EditorCrystal>(level->miscList, V3(-200, -100, 0));
  auto* tentacle = add<EditorTentacle>(level->miscList, V3(-200, 100, 0));
  focus(crystal);
  mouseAt(V3(120, 30, 0));
  press({kA});
  EXPECT_FLOAT_EQ(crystal->disappearRail.activationLength, 130.0f);
  mouseAt(V3(50, -20, 0));
  press({kLeftShift, kA});
  EXPECT_FLOAT_EQ(crystal->disappearRail.activationLength, 130.0f) << "not with a modifier";

  focus(tentacle);
  press({kA});
  press({kB});
  EXPECT_FLOAT_EQ(tentacle->appearRail.activationLength, 50.0f);
  EXPECT_FLOAT_EQ(tentacle->disappearRail.activationLength, 50.0f);
  mouseAt(V3(120, 30, 0));
  press({kB});
  EXPECT_FLOAT_EQ(tentacle->appearRail.activationLength, 50.0f);
  EXPECT_FLOAT_EQ(tentacle->disappearRail.activationLength, 130.0f);
  EXPECT_FLOAT_EQ(crystal->disappearRail.activationLength, 130.0f) << "keys go to the focus only";
}

// The tentacle is dimmed unless the preview is on, draws a red line to each
// span's rail point, and the spans' screen areas only while it is selected;
// Ctrl+L links it to a path.
TEST_F(EditorItemKeys, TheTentacleDrawsItsSpansAndTakesAPathByCtrlL) {
  addRail();
  auto* tentacle = add<EditorTentacle>(level->miscList, V3(-200, 100, 0));
  EditorBezierPath* path = addPath(V3(150, -100, 0));
  focus(tentacle);
  linkAt(V3(150, -100, 0));
  EXPECT_EQ(tentacle->pBezier.get(), path);
  tentacle->appearRail.activationLength = 130.0f;
  tentacle->disappearRail.activationLength = 50.0f;

  // The focus showed it in the panel; emptied, it is not selected.
  ASSERT_EQ(editor().selection.get(), tentacle);
  editor().refreshPropertyPanel(nullptr);
  recorder.draws.clear();
  tentacle->render();
  EXPECT_EQ(tentacle->color, 0x80000000u);
  using Line = std::pair<V3, V3>;
  const V3 at = tentacle->position;
  EXPECT_EQ(linesIn(0xffff0000u), (std::vector<Line>{{at, V3(100, 30, 0)}, {at, V3(50, 0, 0)}}));
  EXPECT_EQ(drawsIn(0x80ff0000u), 0u) << "no span areas unless selected";

  editor().refreshPropertyPanel(tentacle);
  editor().bPreviewAnimations = true;
  recorder.draws.clear();
  tentacle->render();
  EXPECT_EQ(tentacle->color, 0xffffffffu);
  EXPECT_EQ(drawsIn(0x80ff0000u), 2u) << "both spans' areas";
}

// The thunder draws an arrow to its path once Ctrl+L has linked one.
TEST_F(EditorItemKeys, TheThunderDrawsAnArrowToThePathThatCtrlLLinks) {
  auto* thunder = add<EditorThunder>(level->miscList, V3(-100, -50, 0));
  EditorBezierPath* path = addPath(V3(150, 80, 0));
  constexpr uint32_t kArrow = 0xff80ff00u;
  recorder.draws.clear();
  thunder->render();
  EXPECT_TRUE(linesIn(kArrow).empty());
  focus(thunder);
  linkAt(V3(150, 80, 0));
  ASSERT_EQ(thunder->pBezier.get(), path);
  recorder.draws.clear();
  thunder->render();
  const std::vector<std::pair<V3, V3>> lines = linesIn(kArrow);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, thunder->position);
  EXPECT_EQ(lines[0].second, path->position);
}

class DecorationKeys : public EditorItemKeys {
 protected:
  void SetUp() override {
    EditorItemKeys::SetUp();
    strip = add<EditorTerrain>(level->terrainList, V3(0, -100, 0));
    strip->local_resizeTerrain(16, 10);
    for (int32_t i = 0; i < 16; ++i) strip->setHeights(i, 20.0f, -20.0f);
    strip->netPostReplicate();
    deco = new SceneryTerrainDeco();
    front()->addChild(deco);
    deco->local_construct(strip, EffectRules::findSkin(u"kolvenorstudios:0"), 6, 0);
    deco->netPostReplicate();
    deco->netPostReplicateLate();
    focus(deco);
  }
  EditorTerrain* strip = nullptr;
  SceneryTerrainDeco* deco = nullptr;
};

// Ctrl+T shows the terrain in the panel and hands it the focus: the next key
// edits the terrain, not the decoration.
TEST_F(DecorationKeys, CtrlTShowsTheTerrainAndGivesItTheFocus) {
  press({kW});
  EXPECT_EQ(deco->skinNudgeAbs.y, 1.0f);
  press({kLeftCtrl, kT});
  EXPECT_EQ(editor().selection.get(), strip);
  EXPECT_EQ(dispatcher().getFocus(), strip);
  press({kW});
  EXPECT_EQ(deco->skinNudgeAbs.y, 1.0f) << "W went to the terrain";
}

// Q and A act per typed key: once on the press, then after the repeat delay
// (0.25 s) every 0.1 s while held; at 1/16 s a frame, 9 frames type 4 keys.
// W acts on the press only. A never takes the strip below 4 columns.
TEST_F(DecorationKeys, TypedQAndARepeatWhileHeldAndWActsOnThePress) {
  ASSERT_EQ(deco->skinSegmentsX, 6);
  hold({kQ}, 9);
  EXPECT_EQ(deco->skinSegmentsX, 10);
  hold({kQ}, 1);
  EXPECT_EQ(deco->skinSegmentsX, 11);
  hold({kLeftShift, kQ}, 9);
  EXPECT_EQ(deco->skinSegmentsX, 11) << "not with a modifier";
  hold({kA}, 5);
  EXPECT_EQ(deco->skinSegmentsX, 9);
  hold({kA}, 40);
  EXPECT_EQ(deco->skinSegmentsX, 4);
  hold({kW}, 9);
  EXPECT_EQ(deco->skinNudgeAbs.y, 1.0f);
  hold({kS}, 9);
  EXPECT_EQ(deco->skinNudgeAbs.y, 0.0f);
}

}  // namespace EditorItemKeysTest
