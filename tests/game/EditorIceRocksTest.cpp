// The ice-rock thrower of a level document as a trigger's firing runs it on
// the server of a started session (both execute flags set): the point of
// the path that the seed and the sequence pick, in play coordinates, the
// drawn speed and angle, the seed drawn once per item and load, a path of
// length 0, and the thrower without a usable path; its record in a level
// file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorIceRocks.h"
#include "editor/EditorLevel.h"
#include "engine/ContextBlender.h"
#include "enemies/IceRock.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/RPCCall.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/LevelRecord.h"
#include "support/game/WaveCensus.h"
#include "world/GameWorld.h"

namespace EditorIceRocksTest {

namespace {

constexpr int32_t kSeed = 4242;
constexpr float kPathLength = 300.0f;

std::string logText() {
  std::ifstream in(toUtf8(getLogPath()).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The thrower's generator rule, step by step: n steps of state x 214013 +
// 2531011 from the seed, and the distance its upper half picks on the path.
float distanceAfter(int32_t steps, float length) {
  uint32_t state = uint32_t(kSeed);
  for (int32_t i = 0; i < steps; ++i) state = state * 214013u + 2531011u;
  return float((state >> 16) & 0xffffu) / 65536.0f * length;
}

class IceRockThrower : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    gc = h.serverRoot()->getGameWorld();
    // The level's camera off the origin, so that play coordinates differ.
    level.cameraPosition = V3(40.0f, 900.0f, 0.0f);
    path = new EditorBezierPath();
    path->editorObjectUID = 2;
    path->position = V3(10.0f, 1000.0f, 5.0f);
    path->updateXform();
    path->appendVertex(V3(0, 0, 0));
    path->appendVertex(V3(kPathLength, 0, 0));
    path->refresh();
    level.bezierList->addChild(path);
    thrower = new EditorIceRocks();
    thrower->editorObjectUID = 1;
    thrower->pSpawnBezier.set(path);
    level.miscList->addChild(thrower);
  }
  // A spawn of the thrower for the sequence, as the server's own code inside
  // a call that runs on every side, filed in the server's enemy layer.
  IceRock* spawn(int32_t sequence) {
    QelBase* object = nullptr;
    WaveCensus::Trace trace;
    WaveCensus::record(h, h.serverRole(), [&] {
      int32_t s = sequence;
      object = thrower->spawnInGameObject(s);
      EXPECT_EQ(s, sequence);
      if (object) gc->enemyLayer->addChild(object);
    }, trace);
    return dynamic_cast<IceRock*>(object);
  }
  // The path's point at the distance in the play field's coordinates, as
  // the construct call carries it.
  V3 playPoint(float distance) {
    const V3 p = level.convertToPlayfield(gc->contextPlayfield, path->local2world(V3(distance, 0, 0)));
    return V3(Wire::float16Value(p.x), Wire::float16Value(p.y), 0.0f);
  }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
  GameWorld* gc = nullptr;
  EditorLevel level;
  EditorBezierPath* path = nullptr;
  EditorIceRocks* thrower = nullptr;
};

}  // namespace

TEST_F(IceRockThrower, TheSequencePicksThePointFromTheSeedWithSpeedAndAngleDrawnAnew) {
  thrower->randomSeed = kSeed;
  const struct {
    int32_t sequence, steps;
  } cases[] = {{0, 2}, {1, 3}, {-1, 1}, {5, 7}};
  for (const auto& c : cases) {
    IceRock* rock = spawn(c.sequence);
    ASSERT_NE(rock, nullptr) << c.sequence;
    EXPECT_EQ(rock->position, playPoint(distanceAfter(c.steps, kPathLength))) << c.sequence;
    EXPECT_EQ(rock->rockSize, 2);
    EXPECT_EQ(thrower->randomState, int32_t(EditorIceRocks::stateFor(kSeed, c.sequence)));
    if (c.sequence >= 0) {
      EXPECT_EQ(thrower->runtime_findSpawnedObject(c.sequence), rock);
    }
  }
  // One sequence twice: one point, a new speed and angle.
  IceRock* first = spawn(3);
  IceRock* second = spawn(3);
  EXPECT_EQ(first->position, second->position);
  EXPECT_NE(first->velocity, second->velocity);
  for (IceRock* r : {first, second}) {
    const float speed = std::sqrt(r->velocity.x * r->velocity.x + r->velocity.y * r->velocity.y);
    const float angle = std::atan2(r->velocity.y, r->velocity.x);
    EXPECT_GE(speed, 100.0f - 0.1f);
    EXPECT_LT(speed, 200.0f + 0.1f);
    EXPECT_GE(angle, 0.0f);
    EXPECT_LE(angle, 1.3744469f + 1e-3f);
  }
  EXPECT_EQ(thrower->randomSeed, kSeed);
}

TEST_F(IceRockThrower, TheSeedIsDrawnOnceFromTheSessionsGeneratorAndAgainAfterALoad) {
  NetRandom predicted = h.serverRole().netRandom;
  int32_t seed = -1;
  float angle = 0.0f, speed = 0.0f;
  WaveCensus::Trace trace;
  WaveCensus::record(h, h.serverRole(), [&] {
    seed = int32_t(predicted.getI(65535));
    angle = predicted.getF(1.3744469f);
    speed = 100.0f + predicted.getF(100.0f);
  }, trace);
  IceRock* rock = spawn(0);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(thrower->randomSeed, seed);
  EXPECT_GE(seed, 0);
  EXPECT_LE(seed, 65534);
  const float s = Wire::float16Value(speed), a = Wire::float16Value(angle);
  EXPECT_EQ(rock->velocity, V3(s * std::cos(a), s * std::sin(a), 0.0f)) << "angle first, then speed";
  spawn(0);
  EXPECT_EQ(thrower->randomSeed, seed) << "kept for the item's life";

  // The seed is not stored: a level read back starts again from -1.
  std::unique_ptr<EditorLevel> copy(dynamic_cast<EditorLevel*>(readLevelRecord(writeLevelRecord(&level))));
  ASSERT_NE(copy, nullptr);
  auto* read = dynamic_cast<EditorIceRocks*>(EditorLevel::findEditorObjectByUID(copy->miscList, 1));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->randomSeed, -1);
  auto* readPath = dynamic_cast<EditorBezierPath*>(read->pSpawnBezier.get());
  ASSERT_NE(readPath, nullptr) << "pSpawnBezier is stored";
  EXPECT_EQ(readPath->editorObjectUID, 2);
}

TEST_F(IceRockThrower, APathOfLengthZeroThrowsFromItsStart) {
  auto* fresh = new EditorBezierPath();
  fresh->position = path->position;
  fresh->updateXform();
  // Two vertices on one point: one segment, no length.
  fresh->appendVertex(V3(0, 0, 0));
  fresh->appendVertex(V3(0, 0, 0));
  level.bezierList->addChild(fresh);
  ASSERT_EQ(fresh->getSegmentCount(), 1);
  ASSERT_EQ(fresh->totalLength, 0.0f);
  thrower->pSpawnBezier.set(fresh);
  thrower->randomSeed = kSeed;
  for (int32_t s : {0, 1, 2}) {
    IceRock* rock = spawn(s);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->position, playPoint(0.0f)) << s;
  }
}

TEST_F(IceRockThrower, WithoutAPathOrWithoutSegmentsNothingIsThrownOrDrawnAndAWarningIsLogged) {
  auto* empty = new EditorBezierPath();
  empty->appendVertex(V3(0, 0, 0));
  level.bezierList->addChild(empty);
  ASSERT_EQ(empty->getSegmentCount(), 0);
  // Automatic fire set: the full spawn must not reach for an enemy.
  thrower->autofire_minFireSeparation = 1.0;
  for (EditorBezierPath* p : {static_cast<EditorBezierPath*>(nullptr), empty}) {
    thrower->pSpawnBezier.set(p);
    const NetRandom before = h.serverRole().netRandom;
    const int32_t rocks = gc->enemyLayer->getChildCount();
    EXPECT_EQ(spawn(0), nullptr);
    EXPECT_EQ(thrower->randomSeed, -1) << "nothing drawn";
    EXPECT_EQ(h.serverRole().netRandom.index, before.index);
    EXPECT_EQ(gc->enemyLayer->getChildCount(), rocks);
  }
  EXPECT_NE(logText().find("ice rocks 1 have no path with segments to throw from; nothing is spawned."),
            std::string::npos);
}

}  // namespace EditorIceRocksTest
