// The camera rail of the level planets: braking before a stop node while the
// wave runs, node changes, the client's cap one unit past the node, seeks by
// lead time, the direction of travel, and the zoom and shake of the cameras.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/ContextBlender.h"
#include "game/GameControllerTestAccess.h"
#include "gfx/BlendCamera.h"
#include "gfx/PlanetCamera.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "support/game/RailLevel.h"
#include "world/BackgroundScreen.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "world/GameController.h"
#include "world/Wave.h"

namespace CameraRailTest {

namespace {

// One frame at 60 a second. Frame counts below turn into seconds by it: 240 steps are four
// seconds.
constexpr double kStep = 1.0 / 60;
constexpr float kPi = 3.1415927f;

// A background screen without pictures: the camera tests need only its
// blend camera and its scenery style.
class BareBackground : public BackgroundScreen {
 public:
  int32_t getSceneryStyle() const override { return sceneryStyle; }
  float getStarfieldSpeed() const override { return 0.0f; }
  void local_setStarfieldStyle(int32_t) override {}
  void local_setSceneryStyle(int32_t style) override { sceneryStyle = style; }
  void setStarfieldStyle(int32_t) override {}
  void setSceneryStyle(int32_t style) override { sceneryStyle = style; }
  void setStarfieldDirection(float) override {}
  void setStarfieldSpeed(float, bool) override {}
  // Public so that the zoom test can choose the style directly: its cases expect the background to
  // move in style 1 and to stay in style 2.
  int32_t sceneryStyle = 0;
};

// A wave that is finished when the test says so.
class HeldWave : public Wave {
 public:
  bool isFinished() override { return bFinished; }
  bool bFinished = false;
};

// A controller outside any session with a level, in play of a held wave.
struct RailFixture {
  // Braking needs a wave in play that is not over, so the fixture starts in that state. Tests that
  // want the camera to pass a stop node change the state or finish the wave themselves. The rail
  // position is not set here; each test puts the camera on a node first.
  explicit RailFixture(std::initializer_list<RailNodeSpec> specs) {
    gc.level = makeRailLevel(specs);
    gc.state = GameController::GAMESTATE_WAVE_PLAY;
    gc.currentWave.set(&wave);
  }
  // The wave is a member of the fixture, not an object made for the controller, so the controller
  // lets go of it before either is destroyed.
  ~RailFixture() { gc.currentWave.set(nullptr); }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) GameControllerTestAccess::stepRail(gc, kStep);
  }
  // Frames until the predicate holds, at most n; whether it held.
  template <class P>
  bool stepUntil(P p, int n) {
    // The predicate is asked before each step and once more after the last, so a condition that
    // already holds costs no frame and one met by the nth step still counts. Predicates may gather
    // state on the way, as they see every frame up to the end.
    for (int i = 0; i < n; ++i) {
      if (p()) return true;
      step(1);
    }
    return p();
  }
  HeldWave wave;
  // Declared after the wave, so it is destroyed first and the wave outlives it.
  GameController gc;
};

// Collects the camera moves queued as children of a screen's camera, hidden ones included, since a
// move need not be showing yet to count.
std::vector<PlanetCamera*> movesOf(Context* screen) {
  std::vector<PlanetCamera*> out;
  for (ChildIterator it(screen->camera, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* move = dynamic_cast<PlanetCamera*>(it.get<QelBase>())) out.push_back(move);
  return out;
}

}  // namespace

// The wave number starts at -1 and goes up by one at each node of type 2; other types inherit it.
// So node 1 starts wave 0, node 3 starts wave 1, and node 4, of type 1, stays in wave 1.
TEST(EditorLevel, NumbersTheRailWavesFromMinusOneByTypeTwoNodes) {
  std::unique_ptr<EditorLevel> level(
      makeRailLevel({{0, 0, 0}, {300, 400, 2}, {300, 1400, 0}, {300, 1400, 2}, {0, 1400, 1}}));
  const int32_t waves[] = {-1, 0, 0, 1, 1};
  // Straight distances between neighbours: (0, 0) to (300, 400) is 500. Nodes 2 and 3 share a
  // place and give 0, and the last node has no next one and gives 0 too.
  const float lengths[] = {500, 1000, 0, 300, 0};
  // Running sum of the lengths before each node: 0, 500, 500 + 1000, then 1500 again after the
  // empty segment, and 1800.
  const float distances[] = {0, 500, 1500, 1500, 1800};
  for (int32_t i = 0; i < 5; ++i) {
    const EditorCameraRailNode* n = level->getCameraRailNode(i);
    EXPECT_EQ(n->nodeIndex, i);
    EXPECT_EQ(n->waveIndex, waves[i]) << i;
    EXPECT_FLOAT_EQ(n->lengthToNext, lengths[i]) << i;
    EXPECT_FLOAT_EQ(n->railDistance, distances[i]) << i;
  }
  EXPECT_EQ(level->findCameraRailNodeForWave(1), level->getCameraRailNode(3));
  EXPECT_EQ(level->findCameraRailNodeForWave(7), level->getCameraRailNode(4)) << "no node: the last";
  EXPECT_EQ(level->getCameraRailNode(5), nullptr);
}

// The nodes' own defaults (25 units a second, 25 a second squared): the
// camera brakes over the last 12.5 units before the wave-start node.
TEST(CameraRail, DefaultNodesBrakeOverTwelveAndAHalfUnits) {
  RailFixture f({{0, 0, 0, 25.0f, 25.0f}, {300, 0, 2, 25.0f, 25.0f}, {300, 400, 2, 25.0f, 25.0f}});
  f.gc.local_reachRailNode(0, 0.0f, 0.0f, 25.0f, false);
  // At 25 units a second the braking point at 287.5 comes after 11.5 seconds, well within the 20
  // allowed.
  ASSERT_TRUE(f.stepUntil([&] { return f.gc.bRailBraking; }, 60 * 20));
  EXPECT_GT(f.gc.railPosition, 300.0f - 12.5f);
  // Braking is decided once a frame, so the position may overshoot the exact point by one frame's
  // travel, 25 / 60 or about 0.42 units.
  EXPECT_LT(f.gc.railPosition, 300.0f - 12.5f + 25.0f * float(kStep) + 0.01f);
}

// The nodes leave speed and acceleration at the helper's defaults, 200 and 100, so the braking
// distance is 200 * 200 / (2 * 100) = 200 units.
TEST(CameraRail, BrakesAtVSquaredOverTwoABeforeAStopNodeWhileTheWaveRunsAndGoesOnWhenItEnds) {
  RailFixture f({{0, 0, 0}, {1000, 0, 1}, {2000, 0, 0}});
  f.gc.local_reachRailNode(0, 0.0f, 0.0f, 200.0f, false);
  ASSERT_TRUE(f.stepUntil([&] { return f.gc.bRailBraking; }, 600));
  // 200 units before the node: the decision of a frame sees the position
  // just past 800, and that frame still advances.
  EXPECT_GT(f.gc.railPosition, 800.0f);
  EXPECT_LT(f.gc.railPosition, 800.0f + 2.0f * 200.0f * float(kStep) + 0.01f);
  // Losing 200 units a second at 100 a second squared takes two seconds; four leave time to see
  // that the camera stays halted and does not creep over the node.
  f.step(240);
  EXPECT_EQ(f.gc.railSpeed, 0.0f);
  EXPECT_EQ(f.gc.railNode, 0);
  EXPECT_NEAR(f.gc.railPosition, 1000.0f, 4.0f);
  EXPECT_NEAR(static_cast<EditorLevel*>(f.gc.level.get())->cameraPosition.x, f.gc.railPosition, 0.01f);

  f.wave.bFinished = true;
  ASSERT_TRUE(f.stepUntil([&] { return f.gc.railNode == 1; }, 600));
  EXPECT_FALSE(f.gc.bRailBraking);
  // Regaining full speed from a halt takes two seconds and 200 units; the third second adds
  // another 200, so the camera ends well past x = 1200.
  f.step(180);
  EXPECT_EQ(f.gc.railSpeed, 200.0f) << "back at the node's target speed";
  EXPECT_GT(static_cast<EditorLevel*>(f.gc.level.get())->cameraPosition.x, 1200.0f);
}

// Each of the two reasons is tried alone: in case 0 the wave is unfinished but not in play, in
// case 1 it is in play but finished.
TEST(CameraRail, AStopNodeIsPassedOutsideWavePlayOrWhenTheWaveIsOver) {
  for (int32_t c = 0; c < 2; ++c) {
    RailFixture f({{0, 0, 0}, {1000, 0, 2}, {2000, 0, 0}});
    if (c == 0)
      f.gc.state = GameController::GAMESTATE_WAVE_SETUP;
    else
      f.wave.bFinished = true;
    f.gc.local_reachRailNode(0, 0.0f, 0.0f, 200.0f, false);
    bool bBraked = false;
    ASSERT_TRUE(f.stepUntil(
        [&] {
          // Gathered on every frame, because a brake that was set and released before the node
          // would not show in the final state.
          bBraked |= f.gc.bRailBraking;
          return f.gc.railNode == 1;
        },
        600))
        << c;
    EXPECT_FALSE(bBraked) << c;
    EXPECT_EQ(f.gc.railSpeed, 200.0f) << c;
    // The position counts from the current node and the distance from the start of the rail, so
    // past node 1 they differ by that node's 1000 units. The tolerance is one frame's travel,
    // about 3.3 units.
    EXPECT_NEAR(f.gc.railDistance, 1000.0f + f.gc.railPosition, 200.0f * kStep + 0.01f) << c;
  }
}

TEST(CameraRail, WaitingObjectsHoldTheCameraAfterTheWaveIsFinished) {
  RailFixture f({{0, 0, 0}, {1000, 0, 1}, {2000, 0, 0}});
  // Declared after the fixture and so destroyed before it, which is why the controller's reference
  // is cleared at the end of the test.
  QelBase pending;
  pending.addChild(new QelBase());
  f.gc.pendingObjects.set(&pending);
  f.wave.bFinished = true;
  // Starts 100 units before the stop node, already inside the 200 units that braking takes, so the
  // first frames must decide to hold.
  f.gc.local_reachRailNode(0, 900.0f, 900.0f, 200.0f, false);
  f.step(300);
  EXPECT_EQ(f.gc.railNode, 0);
  EXPECT_TRUE(f.gc.bRailBraking);
  f.gc.pendingObjects.set(nullptr);
}

TEST(CameraRail, OnALevelPlanetTheWaveEndsOnlyOnceTheCameraIsOnALaterWavesRail) {
  // Rail waves -1, 0, 0, 1, 1; the second wave of the planet (waveInPlanet 0) is played.
  RailFixture f({{0, 0, 0}, {300, 400, 2}, {300, 1400, 0}, {300, 1400, 2}, {0, 1400, 1}});
  f.gc.waveInPlanet = 0;
  // With waveInPlanet 0 the camera's node must belong to rail wave 1 or later: nodes 1 and 2 are
  // still wave 0, node 3 is wave 1. Being there is not enough while the wave is unfinished. Index
  // 9 is beyond the rail and must not keep the wave open for good.
  const struct {
    int32_t railNode;
    bool bFinished;
    bool bComplete;
  } cases[] = {{1, true, false}, {2, true, false}, {3, true, true}, {3, false, false}, {9, true, true}};
  for (const auto& c : cases) {
    f.gc.railNode = c.railNode;
    f.wave.bFinished = c.bFinished;
    EXPECT_EQ(GameControllerTestAccess::waveComplete(f.gc, f.wave), c.bComplete)
        << "node " << c.railNode << (c.bFinished ? ", finished" : ", enemies left");
  }
  // The second wave is the rail's last: at the last node nothing of a later
  // wave can follow, so the wave ends there.
  f.gc.waveInPlanet = 1;
  f.wave.bFinished = true;
  for (const auto& [node, bComplete] : {std::pair{3, false}, std::pair{4, true}}) {
    f.gc.railNode = node;
    EXPECT_EQ(GameControllerTestAccess::waveComplete(f.gc, f.wave), bComplete) << "wave 1 at node " << node;
  }
}

// The braking distance, speed squared over twice the acceleration, divides by zero here, and the
// camera can never slow down. The cap one unit past the node is what holds it.
TEST(CameraRail, AnAccelerationOf0StopsOneUnitPastTheNodeWithoutNaN) {
  RailFixture f({{0, 0, 0, 200.0f, 0.0f}, {1000, 0, 1}, {2000, 0, 0}});
  f.gc.local_reachRailNode(0, 0.0f, 0.0f, 200.0f, false);
  // Ten seconds at 200 units a second would cover 2000 units, so the camera runs into the cap long
  // before the end.
  f.step(600);
  EXPECT_TRUE(std::isfinite(f.gc.railPosition) && std::isfinite(f.gc.railSpeed));
  EXPECT_EQ(f.gc.railNode, 0);
  EXPECT_FLOAT_EQ(f.gc.railPosition, 1001.0f);
  EXPECT_FLOAT_EQ(f.gc.railDistance, 1001.0f);
}

TEST(CameraRail, AClientRunningAheadStopsOneUnitPastTheNodeWithItsDistanceCorrected) {
  // Not used by name again: the role counts while it is alive, so it is made before the fixture
  // and lasts through the steps.
  NetRole client(2, false, u"rail", 1.0, u"client", 0.05);
  RailFixture f({{0, 0, 0}, {600, 800, 0}, {2000, 0, 0}});
  f.gc.railNode = 0;
  f.gc.railPosition = 990.0f;
  // Deliberately 1000 more than the position, although node 0 starts at distance 0. This shows
  // that the distance is taken back by the overshoot and not computed anew from the position: both
  // go forward by 11, to 1001 and 2001.
  f.gc.railDistance = 1990.0f;
  f.gc.railSpeed = f.gc.railTargetSpeed = 200.0f;
  f.gc.railAcceleration = 100.0f;
  f.step(60);
  EXPECT_EQ(f.gc.railNode, 0) << "a client waits for the server's node change";
  EXPECT_FLOAT_EQ(f.gc.railPosition, 1001.0f);
  EXPECT_FLOAT_EQ(f.gc.railDistance, 2001.0f);
  // The segment runs along (0.6, 0.8), so 1001 units along it give (600.6, 800.8): the camera goes
  // on in the segment's direction beyond the node.
  EXPECT_NEAR(static_cast<EditorLevel*>(f.gc.level.get())->cameraPosition.x, 600.6f, 0.01f);
  EXPECT_NEAR(static_cast<EditorLevel*>(f.gc.level.get())->cameraPosition.y, 800.8f, 0.01f);
}

TEST(CameraRail, ANodeTakesItsSpeedsAndTurnsTheBackgroundAndTheZoom) {
  struct Case {
    float direction;
    float expected;
  };
  // A direction of -10 means the way of the rail, here from (0, 0) to (600, 800). Other values are
  // the angle itself, and 0 is a real angle, not a missing one.
  for (const Case& c : {Case{-10.0f, std::atan2(800.0f, 600.0f)}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
    RailFixture f({{0, 0, 0, 150.0f, 50.0f, c.direction, 2.0f, 4.0f}, {600, 800, 0}});
    // The numbers all differ, so a mix-up of two arguments would show. The current speed stays at
    // the 7 passed in, while the node's 150 only becomes the target to speed up to.
    f.gc.local_reachRailNode(0, 5.0f, 6.0f, 7.0f, true);
    EXPECT_EQ(f.gc.railPosition, 5.0f);
    EXPECT_EQ(f.gc.railDistance, 6.0f);
    EXPECT_EQ(f.gc.railSpeed, 7.0f);
    EXPECT_TRUE(f.gc.bRailBraking);
    EXPECT_EQ(f.gc.railTargetSpeed, 150.0f);
    EXPECT_EQ(f.gc.railAcceleration, 50.0f);
    EXPECT_EQ(f.gc.cameraDistance, 2.0f);
    // The direction turns over time; a second and a half is enough for it to arrive.
    f.gc.backgroundDirection.tick(0.0, 1.5);
    EXPECT_NEAR(f.gc.backgroundDirection.value, c.expected, 1e-5f) << c.direction;
  }
  // The last node takes the direction from the node before it.
  RailFixture last({{0, 0, 0}, {0, -500, 0}});
  last.gc.local_reachRailNode(1, 0.0f, 500.0f, 0.0f, false);
  last.gc.backgroundDirection.tick(0.0, 1.5);
  // The way from (0, 0) to (0, -500) points down. It is expected as three quarters of a turn and
  // not as minus a quarter, so the angle is brought into the positive range.
  EXPECT_NEAR(last.gc.backgroundDirection.value, 1.5f * kPi, 1e-5f);
}

TEST(CameraRail, ANodeChangeForANodeThatDoesNotExistIsDropped) {
  RailFixture f({{0, 0, 0}, {1000, 0, 0}});
  // A valid change comes first, so that its node 1 and distance 1010 would be overwritten if one
  // of the next two got through. With two nodes, 2 and -1 are the nearest indices outside the
  // rail.
  f.gc.local_reachRailNode(1, 10.0f, 1010.0f, 3.0f, false);
  f.gc.local_reachRailNode(2, 0.0f, 0.0f, 0.0f, false);
  f.gc.local_reachRailNode(-1, 0.0f, 0.0f, 0.0f, false);
  EXPECT_EQ(f.gc.railNode, 1);
  EXPECT_EQ(f.gc.railDistance, 1010.0f);
}

TEST(CameraRail, ASeekWalksBackByTheLeadTimeAndJumpsOnlyWhenAheadOrFarBehind) {
  // Waves: -1 at node 0, 0 from node 1, 1 from node 3; 100 units a second.
  auto rail = {RailNodeSpec{0, 0, 0, 100.0f}, RailNodeSpec{1000, 0, 2, 100.0f}, RailNodeSpec{2000, 0, 0, 100.0f},
               RailNodeSpec{3000, 0, 2, 100.0f}, RailNodeSpec{4000, 0, 0, 100.0f}};
  struct Case {
    const char* what;
    int32_t wave;
    float lead;
    float cameraDistance;
    int32_t node;
    float position, distance;
  };
  // Wave 1 starts at distance 3000. Lead 0 places the camera at the end of segment 2, not on node
  // 3, so that node is still to be reached. Fifteen seconds at 100 units a second go back 1500
  // units, to 500 past node 1. From that target of 1500, a camera at 1690 is 190 ahead and stays,
  // and one at 1710 is 210 ahead and jumps.
  const Case cases[] = {
      {"lead 0 lands on the start node", 1, 0.0f, 0.0f, 2, 1000.0f, 3000.0f},
      {"lead 15 walks back a segment and a half", 1, 15.0f, 0.0f, 1, 500.0f, 1500.0f},
      {"at most 200 ahead of the target stays", 1, 15.0f, 1690.0f, -1, 0.0f, 1690.0f},
      {"more than 200 ahead jumps back", 1, 15.0f, 1710.0f, 1, 500.0f, 1500.0f},
      {"a lead longer than the rail stops at the first node", 0, 50.0f, 1710.0f, -1, 0.0f, 1710.0f},
  };
  for (const Case& c : cases) {
    RailFixture f(rail);
    // No seek lands on node -1, so finding it afterwards means the camera was left where it was.
    f.gc.railNode = -1;
    f.gc.railDistance = c.cameraDistance;
    f.gc.local_seekRail(c.wave, c.lead);
    // The triggers are re-armed by every seek, also by one that does not move the camera.
    EXPECT_EQ(static_cast<EditorLevel*>(f.gc.level.get())->triggerResets, 1) << c.what;
    EXPECT_EQ(f.gc.railNode, c.node) << c.what;
    // Without a jump the position is not set by the seek, so there is nothing to compare.
    if (c.node >= 0) {
      EXPECT_FLOAT_EQ(f.gc.railPosition, c.position) << c.what;
    }
    EXPECT_FLOAT_EQ(f.gc.railDistance, c.distance) << c.what;
  }
  // A segment of speed 0 takes longer than any lead time.
  RailFixture stopped(
      {RailNodeSpec{0, 0, 0, 100.0f}, RailNodeSpec{1000, 0, 2, 0.0f}, RailNodeSpec{2000, 0, 2, 100.0f}});
  // The walk back from wave 1's start at 2000 stops at once in the segment of node 1, whose speed
  // is 0, so the camera waits at that segment's end however long the lead is.
  stopped.gc.local_seekRail(1, 30.0f);
  EXPECT_EQ(stopped.gc.railNode, 1);
  EXPECT_FLOAT_EQ(stopped.gc.railDistance, 2000.0f);
}

TEST(CameraZoom, KeyFramesOfOneOverTheRateWithTheStarfieldHalfAsMuchInSpace) {
  struct Case {
    int32_t sceneryStyle;
    float zoom, rate;
    float backgroundZ;
    double duration;
  };
  // The playfield's eye is at -400 times the zoom. In style 1 the background takes half of the
  // change: zoom 3 gives -400 * (1 + 2 / 2) = -800, and zoom 2 gives -600. In style 2 it stays at
  // -400. The duration is one over the rate, so 0.25 takes four seconds; a rate of 0 or less takes
  // none.
  const Case cases[] = {{1, 3.0f, 0.25f, -800.0f, 4.0}, {2, 3.0f, 1.0f / 3.0f, -400.0f, 3.0}, {1, 1.0f, 0.0f, -400.0f, 0.0},
                        {1, 2.0f, -1.0f, -600.0f, 0.0}};
  for (const Case& c : cases) {
    GameController gc;
    BareBackground background;
    ContextBlender playfield;
    background.sceneryStyle = c.sceneryStyle;
    gc.contextBackground = &background;
    gc.contextPlayfield = &playfield;
    gc.local_setZoom(c.zoom, c.rate);
    EXPECT_EQ(gc.cameraDistance, c.zoom);
    const std::vector<PlanetCamera*> back = movesOf(&background), play = movesOf(&playfield);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(back[0]->eye.z, c.backgroundZ) << c.sceneryStyle << " " << c.zoom;
    EXPECT_EQ(play[0]->eye.z, -400.0f * c.zoom);
    EXPECT_NEAR(back[0]->duration, c.duration, 1e-6) << c.rate;
    EXPECT_NEAR(play[0]->duration, c.duration, 1e-6) << c.rate;
    if (c.duration == 0.0) {
      // A rate of 0 or less arrives with the next frame.
      playfield.camera->animate(0.0, kStep);
      EXPECT_EQ(playfield.camera->eye.z, -400.0f * c.zoom);
    }
    // The screens are declared after the controller and destroyed before it, so it must not keep
    // pointing at them.
    gc.contextBackground = nullptr;
    gc.contextPlayfield = nullptr;
  }
}

TEST(CameraZoom, AFactorThatIsNotAPositiveNumberIsDropped) {
  GameController gc;
  ContextBlender playfield;
  gc.contextPlayfield = &playfield;
  // Infinity is above zero, so a test of the sign alone would let it in; NaN fails every
  // comparison. Both need their own check, or they would end up in the eye's position.
  for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) gc.local_setZoom(bad, 1.0f);
  EXPECT_EQ(gc.cameraDistance, 1.0f);
  EXPECT_TRUE(movesOf(&playfield).empty());
  gc.contextPlayfield = nullptr;
}

TEST(CameraShake, RollsBothCamerasFromAmplitudeTimesDurationAt5HzAndDiesOutAfterTheDuration) {
  GameController gc;
  BareBackground background;
  ContextBlender playfield;
  gc.contextBackground = &background;
  gc.contextPlayfield = &playfield;
  gc.local_shakeScreen(0.05f, 1.0f);
  // The casts give both screens one common type, which the braced list needs for its element type
  // to be deduced.
  for (Context* screen : {static_cast<Context*>(&background), static_cast<Context*>(&playfield)}) {
    auto* camera = static_cast<BlendCamera*>(screen->camera);
    // A tiny first step reads the roll at practically time 0, where the cosine is 1 and the fading
    // has hardly begun. With a duration of one second, amplitude times duration is the amplitude
    // itself, 0.05.
    camera->animate(0.0, 1e-4);
    EXPECT_NEAR(camera->roll, 0.05f, 1e-4f);
    // cos(32 t) changes sign every pi/32 s: about 5.1 swings a second.
    int signChanges = 0;
    float previous = camera->roll;
    for (int i = 0; i < 1000; ++i) {
      camera->animate(0.0, 0.001);
      // A roll of exactly 0 is neither counted nor remembered, so the end of the shake does not
      // pass for another swing. In one second 32 / pi, about 10.2, half swings fit, hence ten
      // changes.
      if ((camera->roll > 0.0f) != (previous > 0.0f) && camera->roll != 0.0f) ++signChanges;
      if (camera->roll != 0.0f) previous = camera->roll;
    }
    EXPECT_EQ(signChanges, 10);
    EXPECT_NEAR(camera->roll, 0.0f, 1e-6f);
    camera->animate(0.0, 0.5);
    EXPECT_NEAR(camera->roll, 0.0f, 1e-6f) << "over after one second";
  }
  gc.contextBackground = nullptr;
  gc.contextPlayfield = nullptr;
}

TEST(PlanetScenery, TheSamePlanetLoadsOnceAnotherReleasesTheSceneryAndAnEmptyEntryLeavesNoLevel) {
  GameController gc;
  QelBase back0, front1;
  gc.sceneryLayerBack0 = &back0;
  gc.sceneryLayerFront1 = &front1;
  // One child in each layer shows whether the scenery was cleared.
  back0.addChild(new QelBase());
  front1.addChild(new QelBase());
  auto* level = makeRailLevel({{0, 0, 0}, {100, 0, 2}});
  // The level is marked as loaded for the planet asked for, so the first call must return without
  // touching the level or the layers.
  level->loadedPlanet = 3;
  gc.level = level;
  gc.sceneryPlanet = 3;
  gc.local_loadPlanetScenery();
  EXPECT_EQ(gc.level, level) << "loaded for this planet already";
  EXPECT_EQ(back0.getChildCount(), 1);
  // Planet 4 has no level file: the scenery goes and the planet plays without rail.
  gc.sceneryPlanet = 4;
  gc.local_loadPlanetScenery();
  EXPECT_EQ(gc.level, nullptr);
  EXPECT_EQ(back0.getChildCount(), 0);
  EXPECT_EQ(front1.getChildCount(), 0);
  // With no level the seek, the node change and the step must all get by without a rail. The node
  // change still stores its distance of 2; a step that moved at the given speed of 3 would add 3 /
  // 60 = 0.05 to it.
  gc.local_seekRail(0, 8.0f);
  gc.local_reachRailNode(0, 1.0f, 2.0f, 3.0f, false);
  GameControllerTestAccess::stepRail(gc, kStep);
  EXPECT_EQ(gc.railDistance, 2.0f) << "no rail, no motion";
  // The layers are locals that are destroyed before the controller, so it lets go of them here.
  gc.sceneryLayerBack0 = gc.sceneryLayerFront1 = nullptr;
}

}  // namespace CameraRailTest
