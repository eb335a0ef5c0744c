// The level document's path item: evaluation by distance (curved, on the
// chords, looping and extended), the segment that holds a distance, editing
// by appending, closing, removing and flattening vertices, the copy into an
// in-game path, and its record in a level file.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "editor/BezierSegment.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierPath.h"
#include "nav/BezierPath.h"
#include "nav/BezierPathSegment.h"
#include "base/IntRect.h"
#include "base/LogicalScreen.h"
#include "engine/Context.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "plat/Input.h"
#include "support/ScriptedWindow.h"
#include "support/game/LevelRecord.h"
#include "support/gfx/GfxCore.h"

namespace EditorBezierPathTest {

namespace {

void expectNear(V3 a, V3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A path through the points, made by the editing operation, then refreshed.
void build(EditorBezierPath& path, std::initializer_list<V3> points, bool bClose = false) {
  for (const V3& p : points) path.appendVertex(p);
  if (bClose) path.closePath();
  path.refresh();
}

V3 at(const EditorBezierPath& path, float distance, float* heading = nullptr, bool before = false,
      bool after = false) {
  V3 out;
  path.evaluate(&out, heading, before, after, distance);
  return out;
}

// The path is a drawable object: it needs the drawing's engine state.
class LevelPath : public ::testing::Test {
 protected:
  GfxCore core;
};

}  // namespace

TEST_F(LevelPath, AStraightPathEvaluatesAlongItAndRunsOnPastItsEndsWhenAsked) {
  EditorBezierPath path;
  path.appendVertex(V3(0, 0, 0));
  path.appendVertex(V3(300, 0, 0));
  // Each appended vertex is an edit, which refreshes the path.
  EXPECT_NEAR(path.totalLength, 300.0f, 1e-3f);
  float heading = 1.0f;
  expectNear(at(path, 150.0f, &heading), V3(150, 0, 0));
  EXPECT_EQ(heading, 0.0f);
  expectNear(at(path, -50.0f, nullptr, true, false), V3(-50, 0, 0));
  expectNear(at(path, -50.0f), V3(0, 0, 0));
  expectNear(at(path, 350.0f, nullptr, false, true), V3(350, 0, 0));
  expectNear(at(path, 350.0f), V3(300, 0, 0));
  // The bands' view: running on at both ends.
  expectNear(path.evaluate(-20.0f, nullptr), V3(-20, 0, 0));
  EXPECT_EQ(path.getTotalLength(), path.totalLength);
  // A third of the chord at both ends of the first segment.
  expectNear(path.getVertex(0)->tangent, V3(100, 0, 0));
  expectNear(path.getVertex(1)->tangent, V3(100, 0, 0));
}

TEST_F(LevelPath, ABoundaryBelongsToTheNextSegmentAtItsStart) {
  EditorBezierPath path;
  build(path, {V3(0, 0, 0), V3(100, 0, 0), V3(100, 80, 0)});
  const BezierSegment* first = path.getSegment(0);
  float t = -1.0f;
  EXPECT_EQ(path.findSegment(first->length, &t), path.getSegment(1));
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(path.findSegment(path.totalLength, &t), path.getSegment(1));
  EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(path.findSegment(-10.0f, &t), first) << "an open path clamps";
  EXPECT_EQ(t, 0.0f);
}

TEST_F(LevelPath, ALoopingPathWrapsEveryDistance) {
  EditorBezierPath path;
  build(path, {V3(0, 0, 0), V3(200, 0, 0), V3(100, 150, 0)}, true);
  ASSERT_TRUE(path.bLooping);
  ASSERT_EQ(path.getSegmentCount(), 3);
  const float L = path.totalLength;
  for (float d : {10.0f, 170.0f, 333.0f}) {
    const V3 p = at(path, d);
    expectNear(at(path, d + L), p, 0.05f);
    expectNear(at(path, d - L), p, 0.05f);
  }
  expectNear(at(path, -L), V3(0, 0, 0), 0.05f);
  expectNear(at(path, L), V3(0, 0, 0), 0.05f);
  // The segment lookup takes the remainder alone: a negative distance stays
  // in the first segment before its start.
  float t = 0.0f;
  EXPECT_EQ(path.findSegment(-20.0f, &t), path.getSegment(0));
  EXPECT_NEAR(t, -20.0f / path.getSegment(0)->length, 1e-6f);
}

TEST_F(LevelPath, ALoopOfLengthZeroStaysAtItsStart) {
  EditorBezierPath path;
  build(path, {V3(40, 30, 0), V3(40, 30, 0)}, true);
  ASSERT_TRUE(path.bLooping);
  ASSERT_EQ(path.totalLength, 0.0f);
  for (float d : {0.0f, 5.0f, -7.0f}) {
    const V3 p = at(path, d);
    EXPECT_FALSE(std::isnan(p.x)) << d;
    expectNear(p, V3(40, 30, 0));
    V3 linear;
    path.evaluateLinear(&linear, nullptr, false, false, d);
    expectNear(linear, V3(40, 30, 0));
  }
}

TEST_F(LevelPath, TheChordStylesAgreeAndLeaveTheHeadingAlone) {
  EditorBezierPath path;
  build(path, {V3(0, 0, 0), V3(100, 100, 0), V3(250, 50, 0)});
  path.getVertex(1)->tangent = V3(80, -20, 0);
  path.getVertex(1)->notifyLinks();
  path.refresh();
  for (float d : {-30.0f, 0.0f, 60.0f, 141.0f, 250.0f, 1000.0f}) {
    V3 linear, mixed;
    float headingA = 7.0f, headingB = 7.0f;
    path.evaluateLinear(&linear, &headingA, true, true, d);
    path.evaluateMixed(&mixed, &headingB, true, true, d);
    EXPECT_EQ(linear, mixed) << d;
    EXPECT_EQ(headingA, 7.0f);
    EXPECT_EQ(headingB, 7.0f);
  }
  // On the chord of the segment that holds the distance.
  float t = 0.0f;
  const BezierSegment* s = path.findSegment(60.0f, &t);
  V3 chord;
  path.evaluateLinear(&chord, nullptr, false, false, 60.0f);
  expectNear(chord, s->evaluateLinear(t));
  const struct {
    int32_t style;
    V3 expected;
  } styles[] = {{0, at(path, 60.0f)}, {1, chord}, {2, chord}};
  for (const auto& c : styles) {
    path.style = c.style;
    V3 out;
    path.evaluateStyle(&out, 60.0f);
    EXPECT_EQ(out, c.expected) << c.style;
  }
  EXPECT_NE(styles[0].expected, chord) << "the curve leaves the chord";
}

TEST_F(LevelPath, EvaluationNeedsASegmentAndAKnownStyle) {
  EditorBezierPath path;
  path.appendVertex(V3(5, 5, 0));
  EXPECT_EQ(path.getVertexCount(), 1);
  EXPECT_EQ(path.getSegmentCount(), 0);
  EXPECT_DEATH(at(path, 0.0f), "!segments.isEmpty\\(\\)");
  EXPECT_DEATH(
      {
        V3 out;
        path.evaluateLinear(&out, nullptr, false, false, 0.0f);
      },
      "!segments.isEmpty\\(\\)");
  EXPECT_DEATH(
      {
        V3 out;
        path.evaluateMixed(&out, nullptr, false, false, 0.0f);
      },
      "!segments.isEmpty\\(\\)");
  path.appendVertex(V3(50, 5, 0));
  path.style = 3;
  EXPECT_DEATH(
      {
        V3 out;
        path.evaluateStyle(&out, 0.0f);
      },
      "Should not be here\\.");
}

TEST_F(LevelPath, EditingClosesRemovesAndFlattensOnlyWhereItApplies) {
  EditorBezierPath path;
  path.closePath();
  EXPECT_FALSE(path.bLooping) << "fewer than 2 vertices";
  build(path, {V3(0, 0, 0), V3(90, 30, 0), V3(180, -30, 0), V3(240, 60, 0)}, true);
  ASSERT_EQ(path.getSegmentCount(), 4);
  path.closePath();
  EXPECT_EQ(path.getSegmentCount(), 4) << "a looping path is closed already";
  // The last vertex goes with both segments that touch it, and the path no
  // longer loops: its closing segment is gone.
  path.removeLastVertex();
  EXPECT_EQ(path.getVertexCount(), 3);
  EXPECT_EQ(path.getSegmentCount(), 2);
  EXPECT_FALSE(path.bLooping);
  path.refresh();
  expectNear(at(path, path.totalLength), V3(180, -30, 0));
  path.removeLastVertex();
  path.removeLastVertex();
  EXPECT_EQ(path.getVertexCount(), 2) << "two vertices stay";
  // Flattening: y = 0 and a quarter of the chord as every tangent.
  build(path, {V3(300, 70, 0)});
  path.flatten();
  const float xs[] = {0, 90, 300};
  const float tangents[] = {22.5f, 52.5f, 52.5f};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(path.getVertex(i)->vertex, V3(xs[i], 0, 0)) << i;
    EXPECT_EQ(path.getVertex(i)->tangent, V3(tangents[i], 0, 0)) << i;
  }
  path.refresh();
  EXPECT_NEAR(path.totalLength, 300.0f, 1e-2f) << "the segments followed their vertices";
  EXPECT_EQ(path.findNearestVertex(V3(100, 10, 0)), path.getVertex(1));
  EXPECT_EQ(path.findNearestTangentHandle(V3(22, 0, 0)), path.getVertex(0));
  EditorBezierPath empty;
  EXPECT_EQ(empty.findNearestVertex(V3()), nullptr);
}

TEST_F(LevelPath, BuildsTheSameCurveAsAnInGamePathAndClosesALoop) {
  EditorBezierPath item;
  build(item, {V3(0, 0, 0), V3(120, 60, 0), V3(260, -40, 0)}, true);
  item.getVertex(1)->tangent = V3(30, 50, 0);
  item.getVertex(1)->notifyLinks();
  item.refresh();
  BezierPath path;
  int32_t sequence = 0;
  item.buildBezierPath(sequence, &path, true);
  ASSERT_EQ(path.getSegmentCount(), 3);
  EXPECT_TRUE(path.bLooping);
  for (int32_t i = 0; i < 3; ++i) {
    V3 point, tangent;
    path.getVertex(i, &point, &tangent);
    EXPECT_EQ(point, item.getVertex(i)->vertex) << i;
    EXPECT_EQ(tangent, item.getVertex(i)->tangent) << i;
    // Segment by segment the same curve, the loop's last one closing it.
    for (float t : {0.0f, 0.3f, 0.75f, 1.0f})
      expectNear(path.getSegment(i)->pointAt(t), item.getSegment(i)->evaluate(t), 1e-3f);
  }
  // Without local coordinates the vertices go through the item's transform.
  item.position = V3(1000, 500, 0);
  item.updateXform();
  BezierPath moved;
  item.buildBezierPath(sequence, &moved, false);
  V3 point, tangent;
  moved.getVertex(1, &point, &tangent);
  expectNear(point, V3(1120, 560, 0));
  expectNear(tangent, V3(30, 50, 0));
}

// The in-game path's lookup follows the same rule for a looping path.
TEST_F(LevelPath, TheInGamePathsLookupTakesTheRemainderAlone) {
  BezierPath path;
  path.addSegment(V3(0, 0, 0), V3(30, 0, 0));
  path.addSegment(V3(90, 0, 0), V3(30, 0, 0));
  path.addSegment(V3(90, 90, 0), V3(0, 30, 0));
  path.bLooping = true;
  float t = 0.0f;
  EXPECT_EQ(path.findSegment(-20.0f, &t), path.getSegment(0));
  EXPECT_NEAR(t, -20.0f / path.getSegment(0)->length, 1e-6f);
  EXPECT_EQ(path.findSegment(path.length + 20.0f, &t), path.getSegment(0));
  EXPECT_NEAR(t, 20.0f / path.getSegment(0)->length, 1e-4f);
}

TEST_F(LevelPath, ItsRecordKeepsVerticesSegmentsAndTheirLinks) {
  EditorBezierPath item;
  build(item, {V3(0, 0, 0), V3(120, 60, 0), V3(260, -40, 0)}, true);
  item.style = 2;
  std::unique_ptr<EditorBezierPath> copy(dynamic_cast<EditorBezierPath*>(readLevelRecord(writeLevelRecord(&item))));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->bLooping);
  EXPECT_EQ(copy->style, 2);
  EXPECT_EQ(copy->totalLength, item.totalLength);
  ASSERT_EQ(copy->getVertexCount(), 3);
  ASSERT_EQ(copy->getSegmentCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const BezierSegment* s = copy->getSegment(i);
    EXPECT_EQ(s->v1.get(), copy->getVertex(i)) << i;
    EXPECT_EQ(s->v2.get(), copy->getVertex((i + 1) % 3)) << i;
    EXPECT_EQ(s->pPath, copy.get());
    EXPECT_EQ(s->length, item.getSegment(i)->length) << "recomputed after reading";
  }
  EXPECT_NEAR(copy->boundsRadius, std::sqrt(260.0f * 260.0f + 40.0f * 40.0f), 1e-3f);
  for (float d : {10.0f, 150.0f, 390.0f}) EXPECT_EQ(at(*copy, d), at(item, d)) << d;
}

// The editing keys, as the path's screen delivers them: A appends at the
// mouse (in the path's own coordinates), C closes, D removes, each only
// without a modifier; M and N, held while the cursor moves, drag the nearest
// vertex or its handle.
class LevelPathKeys : public LevelPath {
 protected:
  static constexpr int kA = 0x1E, kC = 0x2E, kD = 0x20, kM = 0x32, kN = 0x31, kLeftShift = 0x2A;

  void SetUp() override {
    window.open("");
    core.pViewportRect = &viewport;
    core.pQelInput = new QelInput();
    core.pQelInput->poll();
    screen = std::make_unique<Context>();
    path = new EditorBezierPath();
    path->position = V3(10, 0, 0);
    path->updateXform();
    screen->addChild(path);
  }
  void TearDown() override {
    screen.reset();
    plat::clearScriptedInput();
    window.close();
  }
  // The keys down for one poll, then the event of that type at the mouse.
  bool send(int32_t type, std::initializer_list<int> keys, V3 mouse) {
    for (int code : keys) plat::setScriptedKey(uint8_t(code), true);
    ++core.frameNumber;
    core.pQelInput->poll();
    screen->setMousePosition(mouse);
    Event event;
    event.type = type;
    event.pTarget = path;
    const bool bTaken = path->onEvent(event);
    for (int code : keys) plat::setScriptedKey(uint8_t(code), false);
    ++core.frameNumber;
    core.pQelInput->poll();
    return bTaken;
  }

  ScriptedWindow window;
  IntRect viewport{0, 0, kLogicalScreenHeight, kLogicalScreenWidth};
  std::unique_ptr<Context> screen;
  EditorBezierPath* path = nullptr;
};

TEST_F(LevelPathKeys, AppendCloseAndDragThroughTheKeys) {
  EXPECT_TRUE(send(EVENT_KEY, {kA}, V3(50, 20, 0)));
  EXPECT_FALSE(send(EVENT_KEY, {kLeftShift, kA}, V3(90, 20, 0))) << "not with a modifier";
  EXPECT_TRUE(send(EVENT_KEY, {kA}, V3(110, 20, 0)));
  EXPECT_TRUE(send(EVENT_KEY, {kA}, V3(110, 120, 0)));
  ASSERT_EQ(path->getVertexCount(), 3);
  EXPECT_EQ(path->getVertex(0)->vertex, V3(40, 20, 0)) << "the path's own coordinates";
  EXPECT_EQ(path->getSegmentCount(), 2);
  EXPECT_TRUE(send(EVENT_KEY, {kC}, V3()));
  EXPECT_TRUE(path->bLooping);
  EXPECT_TRUE(send(EVENT_KEY, {kD}, V3()));
  EXPECT_EQ(path->getVertexCount(), 2);
  EXPECT_FALSE(path->bLooping);
  // Dragging: the cursor event while the key is held.
  EXPECT_TRUE(send(EVENT_CURSOR_MOVED, {kM}, V3(115, 30, 0)));
  EXPECT_EQ(path->getVertex(1)->vertex, V3(105, 30, 0));
  EXPECT_TRUE(send(EVENT_CURSOR_MOVED, {kN}, V3(125, 60, 0)));
  EXPECT_EQ(path->getVertex(1)->tangent, V3(10, 30, 0));
  path->refresh();
  EXPECT_NEAR(path->getSegment(0)->length, path->totalLength, 1e-3f) << "the segment followed its vertex";
  EXPECT_FALSE(send(EVENT_CURSOR_MOVED, {}, V3(0, 0, 0))) << "nothing held: not taken";
}

}  // namespace EditorBezierPathTest
