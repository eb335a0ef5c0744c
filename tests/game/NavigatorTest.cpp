// The navigator: the chain of commands with its loop modes, the point it is
// placed at, the pose of the settled and the current command with the
// influence blend, and the orientation modes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "NavigationTestKit.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/TargetLink.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "enemies/Enemy.h"
#include "nav/NavPoint.h"
#include "nav/NavigationCalls.h"
#include "nav/Navigator.h"

namespace NavigatorTest {

namespace {

// A quarter second is exact in binary, so summed times and elapsed values can be compared with
// EXPECT_EQ. A one-second command fills four ticks.
constexpr double kStep = 0.25;

// A navigator placed at P (x 0) with the commands A, B and C (x 1, 2, 3) of
// one second each queued; the current command's letter is recorded after
// every tick, runs of the same letter once.
struct LoopRun {
  explicit LoopRun(int32_t loopMode) {
    // Placing the navigator first puts P straight into the settled slot, which is where the next
    // line picks it up. The three commands then queue behind it.
    nav.setPosition(V3(0, 0, 0), 0.0f, nullptr);
    point = nav.previousCommand;
    // The navigator deletes commands it no longer needs, so the raw pointers below may dangle. A
    // TargetLink reads null once its object is gone, which makes it the way to ask.
    watch.emplace("P", std::make_unique<TargetLink>(nullptr, point));
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      auto* c = new FixedCommand(V3(float(i + 1), 0, 0), 0.0f, 1.0);
      commands[i] = c;
      watch.emplace(names[i], std::make_unique<TargetLink>(nullptr, c));
      nav.startCommand(c);
    }
    nav.setLoopMode(loopMode);
  }
  // The clock carries over between calls, so run(5) followed by run(11) is one stretch of 16
  // ticks. The returned string starts afresh each time.
  std::string run(int ticks) {
    std::string seq;
    for (int i = 0; i < ticks; ++i) {
      nav.tick(time, kStep);
      time += kStep;
      // The x coordinate of the command is its index into the letters: 0 is P, 2 is B. A dash
      // means that no command is current.
      const char letter = nav.currentCommand ? "PABC"[int(nav.currentCommand->position.x)] : '-';
      if (seq.empty() || seq.back() != letter) seq += letter;
    }
    return seq;
  }
  // Takes only P, A, B or C; any other name would insert an empty entry and dereference it.
  bool alive(const char* name) { return watch[name]->get() != nullptr; }

  Navigator nav;
  NavCommand* point = nullptr;
  FixedCommand* commands[3] = {};
  std::map<std::string, std::unique_ptr<TargetLink>> watch;
  double time = 0.0;
};

TEST(NavigatorLoop, EachLoopModeRunsItsOwnChain) {
  const struct {
    int32_t mode;
    std::string chain;
    const char* settled;
    bool pointAlive;
  } cases[] = {{0, "ABC-", "C", false}, {1, "ABCP", "C", true}, {2, "ABCABCABC", "", false}, {3, "ABCBCBCBC", "", false}};
  for (const auto& c : cases) {
    LoopRun r(c.mode);
    // 36 ticks are nine command lengths, so an endless loop shows nine letters. In mode 1 the
    // point comes round after C and does not finish, so P stays the last letter.
    EXPECT_EQ(r.run(4 * 9), c.chain) << c.mode;
    EXPECT_EQ(r.alive("P"), c.pointAlive) << c.mode;
    // An empty name skips the check for the modes that are still looping.
    if (*c.settled) {
      EXPECT_EQ(r.nav.previousCommand, r.commands[2]) << c.mode;
    }
  }
}

TEST(NavigatorLoop, ModeThreeReleasesThePointAndTheFirstCommand) {
  LoopRun r(3);
  r.run(4 * 9);
  EXPECT_FALSE(r.alive("P"));
  EXPECT_FALSE(r.alive("A"));
  EXPECT_TRUE(r.alive("B"));
  EXPECT_TRUE(r.alive("C"));
  // Mode 3 turns into mode 1 once P and A are dropped, and from there B and C repeat.
  EXPECT_EQ(r.nav.loopMode, 1);
}

TEST(NavigatorLoop, ASettledCommandKeepsItsEndPoseAndIsStillTicked) {
  LoopRun r(0);
  // Each command starts from the pose the one before it left (B has just
  // started, A is settled).
  r.run(5);
  EXPECT_EQ(r.commands[0]->startedFrom, V3(0, 0, 0));
  EXPECT_EQ(r.commands[1]->startedFrom, V3(1, 0, 0));
  // Ticks 6 to 16: C fills ticks 13 to 16, and its end leaves no current command.
  r.run(4 * 4 - 5);
  ASSERT_EQ(r.nav.currentCommand, nullptr);
  const double elapsed = r.commands[2]->elapsed;
  r.run(4);
  EXPECT_EQ(r.nav.position, V3(3, 0, 0));
  EXPECT_EQ(r.commands[2]->elapsed, elapsed + 4 * kStep);
}

TEST(NavigatorLoop, ASingleCommandInModeOneIsQueuedAgainEachTime) {
  Navigator nav;
  auto* a = new FixedCommand(V3(5, 0, 0), 0.0f, 1.0);
  nav.startCommand(a);
  nav.setLoopMode(1);
  double time = 0.0;
  // At four ticks a run, the fifth start falls on tick 17 and lasts to tick 20, the last one here.
  // The one command is then current, so the settled slot must be empty.
  for (int i = 0; i < 20; ++i, time += kStep) nav.tick(time, kStep);
  EXPECT_EQ(a->starts, 5);
  EXPECT_EQ(nav.currentCommand, a);
  EXPECT_EQ(nav.previousCommand, nullptr);
  EXPECT_EQ(nav.position, V3(5, 0, 0));
}

TEST(Navigator, SetPositionDropsTheChainAndRestsAtThePoint) {
  Navigator nav;
  auto* a = new FixedCommand(V3(5, 0, 0), 0.0f, -1.0);
  TargetLink watchA(nullptr, a);
  nav.startCommand(a);
  nav.tick(0.0, kStep);
  ASSERT_EQ(nav.currentCommand, a);
  nav.setPosition(V3(20, 30, 0), 1.25f, nullptr);
  // The navigator owns its queue: placing it anew deletes even a command that is still running.
  EXPECT_EQ(watchA.get(), nullptr);
  EXPECT_EQ(nav.currentCommand, nullptr);
  ASSERT_NE(dynamic_cast<NavPoint*>(nav.previousCommand), nullptr);
  nav.tick(0.25, kStep);
  EXPECT_EQ(nav.position, V3(20, 30, 0));
  EXPECT_EQ(nav.heading, 1.25f);
  // The settled point goes with the navigator.
  TargetLink watchPoint(nullptr, nav.previousCommand);
  {
    Navigator shortLived;
    auto* settled = new FixedCommand(V3(), 0.0f, -1.0);
    watchPoint.set(settled);
    // Reporting the command as finished puts it in the settled slot without a tick. The end of the
    // scope then destroys the navigator, and the command with it.
    shortLived.commandFinished(settled);
    ASSERT_EQ(shortLived.previousCommand, settled);
  }
  EXPECT_EQ(watchPoint.get(), nullptr);
  // An empty navigator keeps its pose and still applies its orientation.
  Navigator empty;
  empty.position = V3(1, 2, 0);
  empty.heading = 0.5f;
  empty.orientationMode = 7;
  empty.tick(0.0, kStep);
  EXPECT_EQ(empty.position, V3(1, 2, 0));
  EXPECT_EQ(empty.rotation, 0.5f + 3.1415927f);
}

TEST(Navigator, APointWithATargetFollowsTheTarget) {
  GfxCore core;
  Enemy leader;
  leader.local_construct();
  leader.position = V3(100, 50, 0);
  leader.updateXform();
  Navigator nav;
  nav.setPosition(V3(10, -5, 0), 0.0f, &leader);
  nav.tick(0.0, kStep);
  // The point's own position is an offset from the target: 100 + 10 and 50 - 5. After the move it
  // is -40 + 10 and 0 - 5.
  EXPECT_EQ(nav.position, V3(110, 45, 0));
  leader.position = V3(-40, 0, 0);
  // Nothing ticks the leader here, so the test refreshes its transform by hand after each move.
  leader.updateXform();
  nav.tick(0.25, kStep);
  EXPECT_EQ(nav.position, V3(-30, -5, 0));
}

TEST(Navigator, TheCurrentCommandBlendsInOverTheSettledOne) {
  Navigator nav;
  nav.setPosition(V3(0, 0, 0), 0.0f, nullptr);
  auto* c = new FixedCommand(V3(100, 0, 0), 1.5707964f, -1.0);
  nav.startCommand(c);
  c->setInfluence(1, 2.0f);
  nav.tick(0.0, 0.125);
  // Influence grows by 2 a second, so a tick of 0.125 s gives 0.25: a quarter of the way from x 0
  // to 100, and a quarter of the turn. Three more ticks bring it to 1.
  EXPECT_EQ(nav.position, V3(25, 0, 0));
  EXPECT_NEAR(nav.heading, 1.5707964f * 0.25f, 1e-6f);
  for (int i = 1; i < 4; ++i) nav.tick(i * 0.125, 0.125);
  EXPECT_EQ(nav.position, V3(100, 0, 0));
  EXPECT_NEAR(nav.heading, 1.5707964f, 1e-6f);
  // Without a curve the pose is taken at once, whatever the influence.
  Navigator direct;
  direct.setPosition(V3(0, 0, 0), 0.0f, nullptr);
  auto* d = new FixedCommand(V3(100, 0, 0), 1.0f, -1.0);
  direct.startCommand(d);
  d->setInfluence(0, 2.0f);
  direct.tick(0.0, 0.125);
  // With curve 0 the influence does not advance at all, yet the pose below is the command's in
  // full.
  EXPECT_EQ(d->influence, 0.0f);
  EXPECT_EQ(direct.position, V3(100, 0, 0));
  EXPECT_EQ(direct.heading, 1.0f);
}

TEST(Navigator, AHeadingBlendAcrossZeroNeverSwingsTheLongWay) {
  Navigator nav;
  auto* settled = new TurningCommand(-0.5f, 0.18f);
  nav.commandFinished(settled);
  auto* current = new TurningCommand(0.3f, -0.24f);
  nav.startCommand(current);
  current->setInfluence(1, 0.05f);
  float last = 0.0f;
  // At 0.05 a second the influence reaches only about 0.83 in these 1000 ticks, so the blend is
  // still under way at every check.
  for (int i = 0; i < 1000; ++i) {
    nav.tick(i / 60.0, 1.0 / 60.0);
    ASSERT_GE(nav.heading, 0.0f) << i;
    ASSERT_LT(nav.heading, InterpolatedValue::TWO_PI) << i;
    if (i > 0) {
      const float step = std::fabs(nav.heading - last);
      // Measures the change round the circle: from 6.27 to 0 counts as about 0.013, not 6.27, so
      // the wrap at a full turn is no jump.
      EXPECT_LT(std::min(step, InterpolatedValue::TWO_PI - step), 0.02f) << i;
    }
    last = nav.heading;
  }
}

TEST(Navigator, TheOrientationModesTurnTheHeadingIntoTheRotation) {
  const float headings[] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
  // Per mode, the rotation at each heading; NAN: left as it was (42).
  const struct {
    int32_t mode;
    float rotation[4];
  } cases[] = {
      {0, {0.0f, 0.0f, 0.0f, 0.0f}},
      {1, {-0.5f, 0.0f, 0.5f, 0.0f}},
      {2, {-0.25f, 0.0f, 0.25f, 0.0f}},
      {3, {-0.125f, 0.0f, 0.125f, 0.0f}},
      {4, {-0.0625f, 0.0f, 0.0625f, 0.0f}},
      {5, {0.0f, 1.5707964f, 3.1415927f, 4.712389f}},
      {6, {0.0f, 1.5707964f, 3.1415927f, 4.712389f}},
      {7, {3.1415927f, 1.5707964f + 3.1415927f, 3.1415927f + 3.1415927f, 4.712389f + 3.1415927f}},
      {9, {42.0f, 42.0f, 42.0f, 42.0f}},
  };
  // Modes 1 to 4 tilt by minus the cosine of the heading times 0.5, 0.25, 0.125 and 0.0625. Mode 7
  // adds half a turn without wrapping, so 4.712389 becomes about 7.854.
  for (const auto& c : cases)
    for (int i = 0; i < 4; ++i) {
      Navigator nav;
      nav.orientationMode = c.mode;
      nav.heading = headings[i];
      // A value that no mode in the table computes, so a rotation left untouched differs from mode
      // 0's written zero.
      nav.rotation = 42.0f;
      nav.tick(0.0, kStep);
      // The float nearest to a quarter turn has a cosine of about -4e-8, not zero, hence the
      // tolerance.
      EXPECT_NEAR(nav.rotation, c.rotation[i], 1e-7f) << c.mode << " " << i;
    }
  // The tilt is the float cosine times the factor, in double precision.
  Navigator nav;
  nav.orientationMode = 1;
  nav.heading = 1.0f;
  nav.tick(0.0, kStep);
  EXPECT_EQ(nav.rotation, float(double(float(std::cos(1.0))) * -0.5));
}

TEST(Navigator, TheStateRefusesCommandsOfTheWrongClass) {
  // Static, so the lambda below can use it without a capture.
  static QelBase plain;
  plain.objectUID = 9;
  Packet::findObjectByUID = [](int32_t uid) { return uid == 9 ? &plain : nullptr; };
  Packet w(PACKET_NETWORK, 256);
  bool noChildren = false;
  // The state is written by hand and must keep the order in which the navigator reads it: children
  // flag, pointer, blend, pointer.
  w.doBoolean(&noChildren);
  QelBase* none = nullptr;
  w.doPointer2(&none);
  InterpolatedAngle blend;
  blend.netSerializeState(w);
  QelBase* wrong = &plain;
  w.doPointer2(&wrong);
  Navigator read;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  // UID 9 resolves to a live object, so the error comes from its class, not from a failed lookup.
  EXPECT_TRUE(r->hasError());
  EXPECT_EQ(read.previousCommand, nullptr);
  // The lookup hook is shared by the whole process, so it is cleared for the tests that follow.
  Packet::findObjectByUID = nullptr;
}

}  // namespace

}  // namespace NavigatorTest
