// The path skin and the path offsetter of a level document: a skin made by
// its construct call lays its band over the picture along its own path (the
// bulge thins both ends, the off-centre share splits it), a skin without a
// picture shows nothing, its record keeps both construct calls; the
// offsetter's fraction by spawn sequence in each mode, its blend of two paths
// as an in-game path (the shorter one bounds it, a missing link builds
// nothing), its seed drawn once from the session's generator, Ctrl+L linking
// both paths and the faint drawing of the blended paths in the editor.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierOffsetter.h"
#include "editor/EditorBezierSkin.h"
#include "game/EditorInputFixture.h"
#include "gfx/BandQuad.h"
#include "gfx/Quad.h"
#include "nav/BezierPath.h"
#include "net/NetRole.h"
#include "object/PropertyContainer.h"
#include "support/game/LevelRecord.h"

namespace EditorBezierSkinTest {

using editorinput::EditorInputTest;

constexpr int kL = 0x26;
constexpr uint32_t kPreviewColour = 0x4080ff00u;

// A role in shared code on no connection: what draws from the session's
// generator may run.
class SharedCodeRole : public NetRole {
 public:
  SharedCodeRole() : NetRole(2, true, u"ZK5", 5.0, u"Player", 0.05) {
    bExecutesOnServer = bExecutesOnClient = true;
    netRandom.seed(1234u);
  }
};

class PathSkins : public EditorInputTest {
 protected:
  void SetUp() override {
    EditorInputTest::SetUp();
    // A 200 x 40 picture.
    sheet("kelp", 256, 64, {IntRect{0, 0, 40, 200}}, [](uint32_t, uint32_t) { return 0xff20a040u; });
  }
  Quad* kelp() const { return dynamic_cast<Quad*>(EffectRules::findSkin(u"kelp:0")); }
  // A skin made as the editor makes one: created, read in, constructed.
  EditorBezierSkin* addSkin(Quad* quad) {
    auto* skin = add<EditorBezierSkin>(front(), V3(0, 0, 0));
    skin->local_construct(quad);
    skin->refresh();
    return skin;
  }
  ParallaxLayer* front() const { return level->getLayer(EditorLevel::LAYER_FRONT); }
  // A path of the level through the points, the item at the position.
  EditorBezierPath* addPath(std::initializer_list<V3> points, V3 at = V3(0, 0, 0)) {
    auto* path = add<EditorBezierPath>(level->bezierList, at);
    for (V3 p : points) path->appendVertex(p);
    path->refresh();
    return path;
  }
  // An offsetter between two 3-vertex paths, the second 100 units above.
  EditorBezierOffsetter* addOffsetter(int32_t mode, float step, int32_t batching = 1) {
    auto* o = add<EditorBezierOffsetter>(level->bezierList, V3(0, 0, 0));
    o->pBezier1.set(addPath({V3(0, 0, 0), V3(100, 0, 0), V3(200, 0, 0)}));
    o->pBezier2.set(addPath({V3(0, 100, 0), V3(100, 100, 0), V3(200, 100, 0)}));
    o->offsetterMode = mode;
    o->offsetterStep = step;
    o->offsetterBatching = batching;
    return o;
  }
  // The fraction the in-game path of the sequence shows: its second
  // vertex's height over the 100 between the two paths.
  static float fractionOf(EditorBezierOffsetter& o, int32_t sequence) {
    BezierPath path;
    o.buildBezierPath(sequence, &path, true);
    V3 p;
    path.getVertex(1, &p, nullptr);
    return p.y / 100.0f;
  }
  // The thickness of column k of the band.
  static float thicknessAt(const BandQuad& band, int k) {
    const Vertex* pair = band.vertexBuffer.pVertices + 2 * k;
    return std::hypot(pair[0].x - pair[1].x, pair[0].y - pair[1].y);
  }
  size_t drawsIn(uint32_t colour) const {
    size_t n = 0;
    for (const gfxtest::RecordedDraw& d : recorder.draws)
      if (d.stream.size() > d.start && d.stream[d.start].diffuse == colour) ++n;
    return n;
  }
};

// Built from a 200-wide quad: a straight path from -100 to 100, one segment;
// the band follows it with the quad's height split by the off-centre share,
// and with bulge 1 it has no thickness at its ends.
TEST_F(PathSkins, AConstructedSkinLaysItsPictureAlongAStraightPathAcrossIt) {
  EditorBezierSkin* skin = addSkin(kelp());
  ASSERT_EQ(skin->getVertexCount(), 2);
  EXPECT_EQ(skin->getSegmentCount(), 1);
  EXPECT_EQ(skin->getVertex(0)->vertex.x, -100.0f);
  EXPECT_EQ(skin->getVertex(1)->vertex.x, 100.0f);
  EXPECT_NEAR(skin->totalLength, 200.0f, 1e-3f);
  BandQuad* band = skin->getBand();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(skin->pSkin, band);
  EXPECT_EQ(band->pSourceSkin, kelp());
  EXPECT_EQ(band->segments, 8);
  const Vertex* first = band->vertexBuffer.pVertices;
  EXPECT_NEAR(first[0].x, -100.0f, 1e-3f);
  EXPECT_NEAR(first[0].y, 20.0f, 1e-3f) << "half above the path";
  EXPECT_NEAR(first[1].y, -20.0f, 1e-3f);

  skin->deformSegments = 16;
  skin->skinBulge = 1.0f;
  skin->skinOffcenter = 0.25f;
  skin->skinThicknessScale = 2.0f;
  skin->refresh();
  ASSERT_EQ(band->segments, 16);
  EXPECT_EQ(band->vertexBuffer.vertices, 32);
  EXPECT_NEAR(thicknessAt(*band, 0), 0.0f, 1e-3f);
  EXPECT_NEAR(thicknessAt(*band, 15), 0.0f, 1e-3f);
  const float middle = 80.0f * std::sin(3.14159265f * 7.0f / 15.0f);
  EXPECT_NEAR(thicknessAt(*band, 7), middle, 1e-2f);
  const Vertex* column = band->vertexBuffer.pVertices + 14;
  EXPECT_NEAR(column[0].y, 0.25f * middle, 1e-2f) << "a quarter on the heading's left";
  EXPECT_NEAR(column[1].y, -0.75f * middle, 1e-2f);

  // The picker replaces the picture, a Quad.
  const ClassInfo* pickerClass = nullptr;
  EXPECT_EQ(skin->getEditorSkin(&pickerClass), &skin->pRefQuad);
  EXPECT_EQ(pickerClass, Quad::staticClass());
}

// A skin with no picture shows nothing: no band layout, no draw of the band;
// a column count below 2 is 2, logged.
TEST_F(PathSkins, ASkinWithoutAPictureDrawsNothingAndKeepsTwoColumnsAtLeast) {
  EditorBezierSkin* bare = addSkin(nullptr);
  EditorBezierSkin* shown = addSkin(kelp());
  EXPECT_EQ(bare->getVertexCount(), 2);
  ASSERT_NE(bare->getBand(), nullptr);
  EXPECT_EQ(bare->getBand()->pSourceSkin, nullptr);
  editing.level = nullptr;  // as in play: no editor drawing
  recorder.draws.clear();
  bare->render();
  EXPECT_TRUE(recorder.draws.empty());
  recorder.draws.clear();
  shown->render();
  EXPECT_EQ(recorder.draws.size(), 1u) << "the band itself";
  editing.level = level;

  Logger logger;
  shown->deformSegments = 1;
  shown->refresh();
  EXPECT_EQ(shown->getBand()->segments, 2);
}

// The record keeps the settings, the picture by name and both construct
// calls; read back, the skin lays its band out again.
TEST_F(PathSkins, TheRecordKeepsTheSettingsAndBothConstructCalls) {
  EditorBezierSkin* skin = addSkin(kelp());
  skin->skinBulge = 1.0f;
  skin->deformSegments = 12;
  PropertyContainer props(u"", 0);
  skin->addPropertiesTo(props);
  int constructs = 0;
  for (BasicLink* link = props.pFirstChild; link; link = link->pNext)
    if (static_cast<Property*>(static_cast<QelBase*>(link))->name == u"construct") ++constructs;
  EXPECT_EQ(constructs, 2);

  std::unique_ptr<QelBase> copy(readLevelRecord(writeLevelRecord(skin)));
  auto* read = dynamic_cast<EditorBezierSkin*>(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->pRefQuad, kelp());
  EXPECT_EQ(read->deformSegments, 12);
  EXPECT_EQ(read->skinBulge, 1.0f);
  EXPECT_EQ(read->getVertexCount(), 2);
  ASSERT_NE(read->getBand(), nullptr);
  EXPECT_EQ(read->getBand()->segments, 12);
  EXPECT_EQ(read->getBand()->pSourceSkin, kelp());
}

// Without a session role the fraction follows the batch by steps: held at
// 1, wrapped, turned at the ends; a batching of 3 shares one fraction over
// three sequences; the random modes give s x step.
TEST_F(PathSkins, TheOffsettersFractionFollowsTheSpawnSequenceInEachMode) {
  ASSERT_EQ(ReplicationRole::current, nullptr);
  const struct {
    int32_t mode;
    float step;
    int32_t batching;
    std::vector<float> fractions;
  } cases[] = {
      {0, 0.25f, 1, {0, 0.25f, 0.5f, 0.75f, 1, 1}},
      {1, 0.4f, 1, {0, 0.4f, 0.8f, 0.2f, 0.6f}},
      {2, 0.4f, 1, {0, 0.4f, 0.8f, 0.8f, 0.4f, 0}},
      {0, 0.25f, 3, {0, 0, 0, 0.25f, 0.25f, 0.25f, 0.5f}},
      {3, 0.125f, 1, {0, 0.125f, 0.25f, 0.375f}},
      // Batching below 1 counts as 1; a step that is no number as 0.
      {0, 0.25f, 0, {0, 0.25f, 0.5f}},
      {0, std::numeric_limits<float>::quiet_NaN(), 1, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EditorBezierOffsetter* o = addOffsetter(c.mode, c.step, c.batching);
    for (size_t s = 0; s < c.fractions.size(); ++s)
      EXPECT_NEAR(fractionOf(*o, int32_t(s)), c.fractions[s], 1e-5f)
          << "mode " << c.mode << " step " << c.step << " batching " << c.batching << " sequence " << s;
  }
}

// The in-game path blends vertex and tangent, through the item's transform
// in play coordinates when asked; the shorter path bounds it; it closes when
// the offsetter loops; without both links there is none.
TEST_F(PathSkins, TheBlendRunsOverBothPathsAsFarAsBothReach) {
  EditorBezierOffsetter* o = addOffsetter(0, 0.5f);
  int32_t sequence = 1;
  BezierPath local;
  o->buildBezierPath(sequence, &local, true);
  EXPECT_EQ(local.getSegmentCount(), 2);
  V3 p, t;
  local.getVertex(2, &p, &t);
  EXPECT_NEAR(p.x, 200.0f, 1e-4f);
  EXPECT_NEAR(p.y, 50.0f, 1e-4f);

  o->position = V3(10, 20, 0);
  o->updateXform();
  BezierPath moved;
  o->buildBezierPath(sequence, &moved, false);
  moved.getVertex(0, &p, nullptr);
  EXPECT_NEAR(p.x, 10.0f, 1e-3f);
  EXPECT_NEAR(p.y, 70.0f, 1e-3f);

  o->pBezier2.set(addPath({V3(0, 100, 0), V3(100, 100, 0)}));
  BezierPath shorter;
  o->buildBezierPath(sequence, &shorter, true);
  EXPECT_EQ(shorter.getSegmentCount(), 1);

  o->pBezier2.set(addPath({V3(0, 100, 0), V3(100, 100, 0), V3(200, 100, 0)}));
  o->bLooping = true;
  BezierPath loop;
  o->buildBezierPath(sequence, &loop, true);
  EXPECT_TRUE(loop.bLooping);
  EXPECT_EQ(loop.getSegmentCount(), 3);

  o->pBezier1.set(nullptr);
  BezierPath none;
  o->buildBezierPath(sequence, &none, true);
  EXPECT_EQ(none.getSegmentCount(), 0);
}

// In shared code the random modes run from one seed drawn once from the
// session's generator: a sequence always gives the same fraction, batches
// differ; per vertex each vertex draws anew.
TEST_F(PathSkins, TheRandomModesDrawTheirSeedOnceAndRepeatPerSequence) {
  EditorBezierOffsetter* o = addOffsetter(3, 0.1f);
  EditorBezierOffsetter* perVertex = addOffsetter(4, 0.1f);
  SharedCodeRole role;
  ReplicationRole::current = &role;
  // The generator as one draw leaves it.
  NetRandom once = role.netRandom;
  const int32_t expectedSeed = int32_t(once.next() % 0xffffu);
  const float first = fractionOf(*o, 2);
  EXPECT_EQ(o->randomSeed, expectedSeed);
  EXPECT_EQ(role.netRandom.index, once.index) << "one draw";
  // The seed advanced three times (batch 2), upper 16 bits over 65536.
  uint32_t x = uint32_t(o->randomSeed);
  for (int k = 0; k < 3; ++k) x = x * 214013u + 2531011u;
  EXPECT_EQ(first, float(x >> 16) / 65536.0f);
  EXPECT_EQ(fractionOf(*o, 2), first);
  EXPECT_NE(fractionOf(*o, 3), first);
  EXPECT_EQ(role.netRandom.index, once.index) << "no second draw";

  BezierPath path;
  int32_t sequence = 0;
  perVertex->buildBezierPath(sequence, &path, true);
  V3 a, b, c;
  path.getVertex(0, &a, nullptr);
  path.getVertex(1, &b, nullptr);
  path.getVertex(2, &c, nullptr);
  EXPECT_TRUE(a.y != b.y || b.y != c.y) << "each vertex its own fraction";
  ReplicationRole::current = nullptr;
}

// Ctrl+L over a path links pBezier1, then pBezier2; with both set and equal
// vertex counts the editor draws one blended path per step in faint green.
TEST_F(PathSkins, CtrlLLinksBothPathsAndTheEditorDrawsTheBlendedPaths) {
  auto* o = add<EditorBezierOffsetter>(level->bezierList, V3(-60, -60, 0));
  o->appendVertex(V3(0, 0, 0));
  o->appendVertex(V3(20, 0, 0));
  o->refresh();
  // Each is hit at its icon, at its position.
  EditorBezierPath* lower = addPath({V3(-40, 0, 0), V3(40, 0, 0)});
  EditorBezierPath* upper = addPath({V3(-40, 0, 0), V3(40, 0, 0)}, V3(0, 60, 0));
  focus(o);
  const auto linkAt = [&](V3 point) {
    mouseAt(point);
    frame();
    press({kLeftCtrl, kL});
  };
  linkAt(V3(0, 0, 0));
  EXPECT_EQ(o->pBezier1.get(), lower);
  EXPECT_EQ(o->pBezier2.get(), nullptr);
  linkAt(V3(0, 60, 0));
  EXPECT_EQ(o->pBezier1.get(), lower);
  EXPECT_EQ(o->pBezier2.get(), upper);

  o->offsetterStep = 0.25f;
  recorder.draws.clear();
  o->render();
  EXPECT_EQ(drawsIn(kPreviewColour), 5u) << "fractions 0 to 1 by quarters";
  o->pBezier2.set(addPath({V3(-40, 0, 0), V3(0, 20, 0), V3(40, 0, 0)}, V3(0, 60, 0)));
  recorder.draws.clear();
  o->render();
  EXPECT_EQ(drawsIn(kPreviewColour), 0u) << "not for paths of different counts";
}

}  // namespace EditorBezierSkinTest
