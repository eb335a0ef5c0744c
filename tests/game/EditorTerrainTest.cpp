// The terrain strip: the default strip and resizing through their calls, the
// height and normal rules, the point and bounce tests in the strip's frame
// (strict and inclusive edges, the nearer edge, a turned strip, the next strip
// after a miss), strips of too few points, a damaged level file's arrays, and
// the editor's painting, selection and smoothing keys.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/IntRect.h"
#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "editor/ContextEditor.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "editor/ParallaxLayer.h"
#include "editor/SceneryTerrainDeco.h"
#include "gfx/Skin.h"
#include "file/FileManager.h"
#include "game/GameControllerTestAccess.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/Packet.h"
#include "object/PropertyArrayBase.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "plat/Input.h"
#include "rpc/EditorTerrainRPCTable.h"
#include "support/ScriptedWindow.h"
#include "support/TempFolder.h"
#include "support/game/LevelRecord.h"
#include "support/game/ServicesOverride.h"
#include "support/gfx/GfxCore.h"
#include "world/GameController.h"

namespace EditorTerrainTest {

constexpr float kPi = 3.14159265358979f;

// The level being edited, for the override's lifetime.
struct Editing : ServicesOverride {
  SceneryLevel* currentLevel() override { return &level; }
  EditorLevel level;
};

// A strip of n points w apart with the given upper and lower heights at every
// point, its normals computed, at the position and turn.
void shape(EditorTerrain& strip, int32_t n, int32_t w, float upper, float lower, V3 position = V3(),
           float turn = 0.0f) {
  strip.local_resizeTerrain(n, w);
  for (int32_t i = 0; i < n; ++i) strip.setHeights(i, upper, lower);
  strip.position = position;
  strip.rotation.z = turn;
  strip.updateXform();
}

void expectNear(V3 actual, V3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TerrainStrip : public ::testing::Test {
 protected:
  GfxCore core;
};

TEST_F(TerrainStrip, TheDefaultStripIsACosineDipOf256PointsAndNeedsALevel) {
  EXPECT_DEATH(
      {
        EditorTerrain orphan;
        orphan.local_construct();
      },
      "THELEVEL!=NULL");
  Editing editing;
  EditorTerrain strip;
  RPC_EditorTerrain_construct::call(&strip);
  EXPECT_EQ(strip.segments, 256);
  EXPECT_EQ(strip.segmentWidth, 32);
  EXPECT_EQ(strip.totalWidth, 8160.0f);
  EXPECT_EQ(strip.heights[0][0], 700.0f);
  EXPECT_EQ(strip.heights[0][255], 700.0f);
  EXPECT_NEAR(strip.heights[0][127], 100.02f, 0.005f);
  EXPECT_NEAR(strip.heights[0][128], 100.02f, 0.005f);
  for (float lower : strip.heights[1]) ASSERT_EQ(lower, 0.0f);
  EXPECT_EQ(strip.totalHeight, 700.0f);
  EXPECT_EQ(strip.getPoint(0, 0), V3(-4080.0f, 700.0f, 0.0f));
  EXPECT_EQ(strip.getPoint(1, 255), V3(4080.0f, 0.0f, 0.0f));
  // The slope's normals: at the dip's bottom nearly up, on the way down tilted
  // toward +x; the flat lower edge's up.
  EXPECT_GT(strip.getNormal(0, 64).x, 0.0f);
  EXPECT_LT(strip.getNormal(0, 192).x, 0.0f);
  expectNear(strip.getNormal(1, 300), V3(0, 1, 0), "clamped to the last point");
}

TEST_F(TerrainStrip, HeightsKeepTheLowerEdgeBelowAndNormalsSpanTwoSegmentWidths) {
  EditorTerrain strip;
  strip.local_resizeTerrain(3, 10);
  const struct {
    float upper, lower;
    float expectUpper, expectLower;
  } cases[] = {{50.0f, 80.0f, 50.0f, 50.0f}, {-9999.0f, 10.0f, 50.0f, 10.0f}, {70.0f, -9999.0f, 70.0f, 10.0f},
               {-9999.0f, -9999.0f, 70.0f, 10.0f}};
  for (const auto& c : cases) {
    strip.setHeights(1, c.upper, c.lower);
    EXPECT_EQ(strip.heights[0][1], c.expectUpper) << c.upper << " " << c.lower;
    EXPECT_EQ(strip.heights[1][1], c.expectLower) << c.upper << " " << c.lower;
  }
  // Point 0 against point 1 (70 over 256 and 10 over 0), over 2 x 10.
  const float d0 = 70.0f - 256.0f, d1 = 10.0f;
  expectNear(strip.normals[0][0], V3(-d0, 20.0f, 0.0f) * (1.0f / std::sqrt(d0 * d0 + 400.0f)), "upper end");
  EXPECT_FLOAT_EQ(strip.headings[0][0], std::atan2(d0, 20.0f));
  const V3 n1 = strip.normals[1][0];
  expectNear(n1, V3(-d1, 20.0f, 0.0f) * (1.0f / std::sqrt(d1 * d1 + 400.0f)), "lower end, also up");
  EXPECT_FLOAT_EQ(strip.headings[1][0], std::atan2(n1.y, n1.x) - 1.5707964f);
  // The middle point's neighbours are both 256 and 0: flat.
  expectNear(strip.normals[0][1], V3(0, 1, 0), "middle");
  EXPECT_EQ(strip.headings[0][1], 0.0f);
  // The highest upper height, and the depth below 0 when the lower edge goes there.
  EXPECT_EQ(strip.totalHeight, 256.0f);
  strip.setHeights(2, -9999.0f, -100.0f);
  EXPECT_EQ(strip.totalHeight, 356.0f);
  // An index beyond the strip is its last point.
  strip.setHeights(9, 5.0f, -9999.0f);
  EXPECT_EQ(strip.heights[0][2], 5.0f);
}

TEST_F(TerrainStrip, ResizingKeepsTheFirstPointsAndComputesEveryNormal) {
  EditorTerrain strip;
  RPC_EditorTerrain_resizeTerrain::call(&strip, 4, 10);
  EXPECT_EQ(strip.totalWidth, 30.0f);
  for (int32_t i = 0; i < 4; ++i) strip.setHeights(i, 100.0f + 10.0f * float(i), -5.0f * float(i));
  const float totalHeight = strip.totalHeight;
  RPC_EditorTerrain_resizeTerrain::call(&strip, 6, 10);
  ASSERT_EQ(strip.segments, 6);
  EXPECT_EQ(strip.totalWidth, 50.0f);
  EXPECT_EQ(strip.totalHeight, totalHeight) << "not recomputed";
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(strip.heights[s].size(), 6u);
    ASSERT_EQ(strip.normals[s].size(), 6u);
    ASSERT_EQ(strip.headings[s].size(), 6u);
  }
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(strip.heights[0][i], 100.0f + 10.0f * float(i)) << i;
    EXPECT_EQ(strip.heights[1][i], -5.0f * float(i)) << i;
  }
  for (int32_t i = 4; i < 6; ++i) {
    EXPECT_EQ(strip.heights[0][i], 256.0f) << i;
    EXPECT_EQ(strip.heights[1][i], 0.0f) << i;
  }
  // Every point's normals and headings are what the heights give.
  EditorTerrain computed;
  computed.local_resizeTerrain(6, 10);
  computed.heights[0] = strip.heights[0];
  computed.heights[1] = strip.heights[1];
  for (int32_t i = 0; i < 6; ++i) computed.computeNormal(i);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(strip.normals[s], computed.normals[s]) << s;
    EXPECT_EQ(strip.headings[s], computed.headings[s]) << s;
  }
  expectNear(strip.normals[1][5], V3(0, 1, 0), "a new flat point: both edges up");
  // Shrinking keeps the first points.
  strip.local_resizeTerrain(2, 10);
  EXPECT_EQ(strip.heights[0], (std::vector<float>{100.0f, 110.0f}));
  EXPECT_EQ(strip.totalWidth, 10.0f);
  // A count from a peer beyond what a level file holds is cut, not allocated.
  RPC_EditorTerrain_resizeTerrain::call(&strip, INT32_MAX, 1);
  EXPECT_EQ(strip.segments, PropertyArrayBase::MAX_ELEMENTS);
  EXPECT_EQ(strip.heights[0].size(), size_t(PropertyArrayBase::MAX_ELEMENTS));
  EXPECT_EQ(strip.heights[0][1], 110.0f);
}

TEST_F(TerrainStrip, PointsInsideAreStrictAndBouncesInclusiveInTheStripsFrame) {
  EditorTerrain strip;
  strip.local_resizeTerrain(3, 100);
  strip.heights[0] = {50.0f, 80.0f, 50.0f};
  strip.heights[1] = {-50.0f, -50.0f, -50.0f};
  for (int32_t i = 0; i < 3; ++i) strip.computeNormal(i);
  const struct {
    V3 p;
    bool bInside, bBounces;
  } cases[] = {
      {{0, 0, 0}, true, true},      {{0, 80, 0}, false, true},   // on the upper edge
      {{0, -50, 0}, false, true},   {{-50, 65, 0}, false, true}, // on the lower edge, on a slope
      {{-50, 66, 0}, false, false}, {{100, 0, 0}, true, true},   // above; at the right end
      {{101, 0, 0}, false, false},  {{-101, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strip.hitTest(c.p), c.bInside) << c.p.x << "," << c.p.y;
    V3 v(0, 0, 0);
    EXPECT_EQ(strip.collidePoint(c.p, v), c.bBounces) << c.p.x << "," << c.p.y;
  }

  // A flat top: (3, -4) comes off it as (3, 4), also with the strip turned a
  // quarter, where the same velocity in the strip's frame is (4, 3) in the level.
  for (float turn : {0.0f, kPi / 2.0f}) {
    EditorTerrain flat;
    shape(flat, 3, 100, 0.0f, -50.0f, V3(10, 20, 0), turn);
    const float c = std::cos(turn), s = std::sin(turn);
    auto toLevel = [&](V3 v) { return V3(c * v.x - s * v.y, s * v.x + c * v.y, v.z); };
    const V3 point = V3(10, 20, 0) + toLevel(V3(0, -10, 0));
    V3 v = toLevel(V3(3, -4, 0));
    EXPECT_TRUE(flat.collidePoint(point, v)) << turn;
    expectNear(v, toLevel(V3(3, 4, 0)), "off the top");
    // Near the lower edge the normal points out through it.
    v = toLevel(V3(3, 4, 0));
    EXPECT_TRUE(flat.collidePoint(V3(10, 20, 0) + toLevel(V3(0, -40, 0)), v));
    expectNear(v, toLevel(V3(3, -4, 0)), "off the bottom");
    // Moving away from the nearer edge: no bounce, the velocity kept.
    v = toLevel(V3(3, 4, 0));
    const V3 kept = v;
    EXPECT_FALSE(flat.collidePoint(point, v)) << turn;
    EXPECT_EQ(v, kept);
  }
  // Exactly halfway is the lower edge's.
  EditorTerrain flat;
  shape(flat, 3, 100, 0.0f, -50.0f);
  V3 v(0, 5, 0);
  EXPECT_TRUE(flat.collidePoint(V3(0, -25, 0), v));
  EXPECT_EQ(v, V3(0, -5, 0));
}

TEST_F(TerrainStrip, AStripThatTheVelocityLeavesHandsTheBounceToTheNext) {
  EditorLevel level;
  auto* leaving = new EditorTerrain();
  shape(*leaving, 3, 100, 0.0f, -50.0f);
  auto* next = new EditorTerrain();
  shape(*next, 3, 100, 100.0f, -20.0f);
  level.terrainList->addChild(leaving);
  level.terrainList->addChild(next);
  // Near the first strip's top moving up, near the second's bottom: the
  // second reflects it down.
  V3 v(0, 40, 0);
  EXPECT_TRUE(level.bounceOffTerrain(V3(0, -10, 0), v));
  EXPECT_EQ(v, V3(0, -40, 0));
  // Moving down: the first reflects and the second is not asked.
  v = V3(0, -40, 0);
  EXPECT_TRUE(level.bounceOffTerrain(V3(0, -10, 0), v));
  EXPECT_EQ(v, V3(0, 40, 0));
}

TEST_F(TerrainStrip, UnderTwoPointsNothingIsHitAndNothingIsRead) {
  for (int32_t n : {0, 1}) {
    EditorTerrain strip;
    if (n > 0) strip.local_resizeTerrain(n, 100);
    EXPECT_FALSE(strip.hitTest(V3())) << n;
    V3 v(3, -4, 0);
    EXPECT_FALSE(strip.collidePoint(V3(), v)) << n;
    EXPECT_EQ(v, V3(3, -4, 0));
  }
  // A strip that says more points than its arrays hold reads only those.
  EditorTerrain claims;
  claims.local_resizeTerrain(1, 100);
  claims.segments = 5;
  claims.totalWidth = 400.0f;
  V3 v(0, -4, 0);
  EXPECT_FALSE(claims.collidePoint(V3(0, 100, 0), v));
  EXPECT_FALSE(claims.hitTest(V3(0, 100, 0)));
  // Without points a height change and a normal do nothing.
  EditorTerrain empty;
  empty.setHeights(0, 1.0f, 0.0f);
  empty.computeNormal(0);
  EXPECT_EQ(empty.getNormal(0, 0), V3());
}

// The level reader of the game controller on a file with a terrain.
class TerrainLevelFile : public TerrainStrip {
 protected:
  UString writeFile(const std::vector<uint8_t>& bytes) {
    const std::string path = folder.path() + "/terrain.lev";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    qelCore->pFileManager->bForceDisk = true;
    return fromUtf8(path);
  }
  void TearDown() override { qelCore->pFileManager->bForceDisk = false; }
  // A level with a rail and one strip of n points.
  static std::vector<uint8_t> levelWithStrip(int32_t n) {
    EditorLevel level;
    for (V3 p : {V3(0, 0, 0), V3(100, 0, 0)}) {
      auto* node = new EditorCameraRailNode();
      node->position = p;
      level.cameraRailNodeList->addChild(node);
    }
    auto* strip = new EditorTerrain();
    shape(*strip, n, 10, 30.0f, -30.0f);
    level.terrainList->addChild(strip);
    return writeLevelRecord(&level);
  }
  static std::vector<uint8_t> varInt(int32_t v) {
    Packet p(0, 16);
    p.startWriting();
    Wire::ioMember<Wire::VarInt>(p, v);
    return std::vector<uint8_t>(p.buffer, p.buffer + p.getLength());
  }
  TempFolder folder;
  GameController gc;
};

TEST_F(TerrainLevelFile, TheArraysReadBackRawAndACutOrNegativeOneIsADamagedFile) {
  const std::vector<uint8_t> bytes = levelWithStrip(3);
  std::unique_ptr<SceneryLevel> read = GameControllerTestAccess::readLevel(gc, writeFile(bytes));
  auto* level = dynamic_cast<EditorLevel*>(read.get());
  ASSERT_TRUE(level);
  auto* strip = dynamic_cast<EditorTerrain*>(level->terrainList->pFirstChild ? static_cast<QelBase*>(level->terrainList->pFirstChild) : nullptr);
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->segments, 3);
  EXPECT_EQ(strip->heights[0], (std::vector<float>{30.0f, 30.0f, 30.0f}));
  EXPECT_EQ(strip->heights[1], (std::vector<float>{-30.0f, -30.0f, -30.0f}));
  EXPECT_EQ(strip->normals[1][2], V3(0, 1, 0));
  EXPECT_EQ(strip->headings[0], (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(strip->totalWidth, 20.0f);
  EXPECT_TRUE(strip->hitTest(V3(5, 0, 0))) << "placed by its read transform";

  // Cut inside the lower edge's normals: fewer bytes than the array needs.
  const std::vector<uint8_t> other = levelWithStrip(4);
  size_t at = 0;
  while (at < bytes.size() && bytes[at] == other[at]) ++at;
  const size_t arrays = at + varInt(3).size() + varInt(10).size();
  const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(arrays + 2 * 12 + 3 * 12 + 5));
  const UString cutFile = writeFile(cut);
  EXPECT_DEATH(GameControllerTestAccess::readLevel(gc, cutFile),
               "Damaged file .*terrain\\.lev \\(count out of range\\)\\.");
  // The first difference of a strip of 3 and one of 4 points is the count.
  ASSERT_EQ(bytes[at], varInt(3)[0]);
  ASSERT_EQ(other[at], varInt(4)[0]);
  ASSERT_EQ(varInt(3).size(), varInt(-1).size());
  std::vector<uint8_t> negative = bytes;
  std::memcpy(negative.data() + at, varInt(-1).data(), varInt(-1).size());
  const UString negativeFile = writeFile(negative);
  EXPECT_DEATH(GameControllerTestAccess::readLevel(gc, negativeFile),
               "Damaged file .*terrain\\.lev \\(count out of range\\)\\.");
}

// The editor's keys, delivered as the level screen delivers them.
class TerrainEditing : public TerrainStrip {
 protected:
  static constexpr int kA = 0x1E, kS = 0x1F, kD = 0x20, kZ = 0x2C, kLeftShift = 0x2A, kLeftCtrl = 0x1D;

  void SetUp() override {
    window.open("");
    core.pViewportRect = &viewport;
    core.pQelInput = new QelInput();
    core.pQelInput->poll();
    editing.level.local_construct();
    editing.level.netPostReplicate();
    strip = new EditorTerrain();
    editing.level.terrainList->addChild(strip);
    shape(*strip, 5, 10, 20.0f, -20.0f, V3(100, 0, 0));
    strip->netPostReplicate();
  }
  void TearDown() override {
    plat::clearScriptedInput();
    window.close();
  }
  // The keys down for one poll, an event of that type to the strip (or the
  // target) with the mouse there, the keys up again; whether it was taken.
  bool send(int32_t type, std::initializer_list<int> keys, V3 mouse = V3(), QelBase* target = nullptr) {
    for (int code : keys) plat::setScriptedKey(uint8_t(code), true);
    ++core.frameNumber;
    core.pQelInput->poll();
    editing.level.setMousePosition(mouse);
    Event event;
    event.type = type;
    event.pTarget = target ? target : strip;
    const bool bTaken = event.pTarget->onEvent(event);
    for (int code : keys) plat::setScriptedKey(uint8_t(code), false);
    ++core.frameNumber;
    core.pQelInput->poll();
    return bTaken;
  }

  ScriptedWindow window;
  IntRect viewport{0, 0, kLogicalScreenHeight, kLogicalScreenWidth};
  Editing editing;
  EditorTerrain* strip = nullptr;
};

TEST_F(TerrainEditing, AAndZPaintTheEdgeUnderTheMouseDSelectsAndSSmoothsTheSelection) {
  ASSERT_TRUE(EditorObject::isEditorActive());
  EXPECT_EQ(strip->homeList, editing.level.terrainList);
  // Focus: both selections empty.
  send(EVENT_FOCUS_GAINED, {});
  EXPECT_EQ(strip->selectionStart[0], 999999);
  EXPECT_EQ(strip->selectionEnd[1], -1);
  // The strip spans 80 .. 120 in the level; point 2 is at 100.
  send(EVENT_CURSOR_MOVED, {kA}, V3(101, 35, 0));
  EXPECT_EQ(strip->heights[0][2], 35.0f);
  EXPECT_EQ(strip->heights[1][2], -20.0f);
  EXPECT_EQ(strip->selectionStart[0], 2);
  EXPECT_EQ(strip->selectionEnd[0], 2);
  EXPECT_EQ(strip->selectionEnd[1], -1) << "the lower edge's selection untouched";
  send(EVENT_CURSOR_MOVED, {kZ}, V3(90, -40, 0));
  EXPECT_EQ(strip->heights[1][1], -40.0f);
  send(EVENT_CURSOR_MOVED, {kLeftShift, kA}, V3(110, 0, 0));
  EXPECT_EQ(strip->heights[0][3], 20.0f) << "not with a modifier";
  // D selects on both edges and paints nothing.
  send(EVENT_CURSOR_MOVED, {kD}, V3(110, 0, 0));
  EXPECT_EQ(strip->selectionEnd[0], 3);
  EXPECT_EQ(strip->selectionStart[1], 1);
  EXPECT_EQ(strip->selectionEnd[1], 3);
  EXPECT_EQ(strip->heights[0][3], 20.0f);

  // S: the upper edge's points 2 .. 3 take their neighbours' mean, left to
  // right in place; then the selections grow by one at both ends.
  send(EVENT_KEY, {kS});
  EXPECT_EQ(strip->heights[0][2], 20.0f);
  EXPECT_EQ(strip->heights[0][3], 20.0f);
  EXPECT_EQ(strip->heights[1][1], -20.0f);
  EXPECT_EQ(strip->heights[1][2], -20.0f);
  EXPECT_EQ(strip->selectionStart[0], 1);
  EXPECT_EQ(strip->selectionEnd[0], 4);
  // Shift+D clears both selections.
  send(EVENT_KEY, {kLeftShift, kD});
  EXPECT_EQ(strip->selectionStart[0], 999999);
  EXPECT_EQ(strip->selectionEnd[1], -1);
  // Ctrl+S selects every point first.
  strip->setHeights(2, 60.0f, -9999.0f);
  send(EVENT_KEY, {kLeftCtrl, kS});
  EXPECT_EQ(strip->heights[0][1], 40.0f);
  EXPECT_EQ(strip->heights[0][2], 30.0f);
  EXPECT_EQ(strip->heights[0][3], 25.0f);
  EXPECT_EQ(strip->selectionStart[1], -1);
  EXPECT_EQ(strip->selectionEnd[1], 5);
  // Near its origin the strip is picked while edited.
  strip->setHeights(2, 50.0f, 5.0f);
  EXPECT_TRUE(strip->hitTest(V3(100, -5, 0))) << "below the strip, near its origin";
  EXPECT_FALSE(strip->hitTest(V3(100, -17, 0)));
}

// A decoration on the edited strip: the construct call's checks, then the
// editor's keys, each taken and followed by a refresh of the strip's start.
TEST_F(TerrainEditing, ADecorationsConstructChecksItsArgumentsAndItsKeysEditItsStrip) {
  static Skin frame;
  auto* deco = new SceneryTerrainDeco();
  editing.level.getLayer(EditorLevel::LAYER_FRONT)->addChild(deco);
  deco->local_construct(strip, nullptr, 6, 1);
  deco->local_construct(strip, &frame, 0, 1);
  EXPECT_EQ(deco->getTerrain(), nullptr) << "no skin, or no columns: left as it was";
  EXPECT_EQ(deco->skinSegmentsX, 0);
  deco->local_construct(strip, &frame, 6, 1);
  EXPECT_EQ(deco->getTerrain(), strip);
  EXPECT_EQ(deco->pSkinRefQuad, &frame);
  EXPECT_EQ(deco->skinSegmentsX, 6);
  EXPECT_EQ(deco->skinSegmentsY, 2);
  EXPECT_EQ(deco->skinFlags, 1);
  deco->netPostReplicate();
  deco->netPostReplicateLate();
  EXPECT_EQ(deco->homeList, editing.level.getLayer(EditorLevel::LAYER_FRONT));

  constexpr int kW = 0x11, kQ = 0x10, kX = 0x2D, kC = 0x2E;
  const auto key = [&](std::initializer_list<int> keys) { return send(EVENT_KEY, keys, V3(), deco); };
  deco->skinFlags = 0;
  for (int32_t expected : {8, 16, 24, 0}) {
    EXPECT_TRUE(key({kZ}));
    EXPECT_EQ(deco->skinFlags, expected);
  }
  EXPECT_TRUE(key({kX}));
  EXPECT_EQ(deco->skinFlags, 4);
  for (int32_t expected : {3, 2, 1, 0}) {
    EXPECT_TRUE(key({kC}));
    EXPECT_EQ(deco->skinFlags, 4 | expected);
  }
  EXPECT_TRUE(key({kW}));
  EXPECT_TRUE(key({kW}));
  EXPECT_TRUE(key({kS}));
  EXPECT_EQ(deco->skinNudgeAbs.y, 1.0f);
  EXPECT_TRUE(key({kLeftShift, kS}));
  EXPECT_EQ(deco->skinNudge.y, -1.0f);
  EXPECT_TRUE(key({kQ}));
  EXPECT_EQ(deco->skinSegmentsX, 7);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(key({kA}));
  EXPECT_EQ(deco->skinSegmentsX, 4) << "never below 4";
  EXPECT_FALSE(key({kD})) << "other keys go on";
  // Moving the decoration slides its anchor to the strip's last point.
  deco->moveBy(1000.0f, 0.0f, 0.0f);
  EXPECT_EQ(deco->skinStartingSegmentX, 4);
  // Deleted with its strip.
  strip->release();
  strip = nullptr;
  EXPECT_TRUE(deco->bDead);
}

}  // namespace EditorTerrainTest
