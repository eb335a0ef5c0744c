// The navigation command base: the duration and the elapsed time, the
// influence ramp, the restart, the pose in a target's frame (also after the
// target died) and the replicated state with its checks.
#include <gtest/gtest.h>

#include <memory>

#include "NavigationTestKit.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "enemies/Enemy.h"
#include "nav/NavigationCalls.h"
#include "nav/Navigator.h"

namespace NavCommandTest {

namespace {

// Elapsed time is the tick count times 0.25 once the duration is zero or more, so four ticks reach
// 1.0 and end the command. A duration of 0 still takes one tick to end, and a negative one leaves
// the clock at 0 however long it runs. Quarter steps are exact in binary, so plain equality holds.
TEST(NavCommand, TheDurationEndsTheCommandAndCountsOnlyWhenNotNegative) {
  const struct {
    double duration;
    int ticks;
    bool done;
    double elapsed;
  } cases[] = {{-1.0, 100, false, 0.0}, {0.0, 1, true, 0.25}, {1.0, 3, false, 0.75}, {1.0, 4, true, 1.0}};
  for (const auto& c : cases) {
    NavCommand command;
    command.duration = c.duration;
    for (int i = 0; i < c.ticks; ++i) command.tick(i * 0.25, 0.25);
    EXPECT_EQ(command.bDone, c.done) << c.duration << " " << c.ticks;
    EXPECT_EQ(command.elapsed, c.elapsed) << c.duration << " " << c.ticks;
  }
}

TEST(NavCommand, TheInfluenceRampsAtItsRateAndARestartBeginsItAgain) {
  NavCommand command;
  // At a rate of 2 per second, three ticks of 0.125 give 0.375 * 2 = 0.75, and the fourth reaches
  // 1.
  command.setInfluence(1, 2.0f);
  command.setDuration(1.0);
  EXPECT_EQ(command.influence, 0.0f);
  for (int i = 0; i < 3; ++i) command.tick(i * 0.125, 0.125);
  EXPECT_EQ(command.influence, 0.75f);
  command.tick(0.375, 0.125);
  EXPECT_EQ(command.influence, 1.0f);
  // These eight ticks bring the total to 1.5 seconds, past the duration of 1.0, while the
  // influence stays capped at 1.
  for (int i = 0; i < 8; ++i) command.tick(0.5 + i * 0.125, 0.125);
  EXPECT_EQ(command.influence, 1.0f);
  EXPECT_TRUE(command.bDone);
  RPC_NavCommand_restart::call(&command);
  EXPECT_FALSE(command.bDone);
  EXPECT_TRUE(command.bNeedsStart);
  EXPECT_EQ(command.elapsed, 0.0);
  EXPECT_EQ(command.influence, 0.0f);
  // Without a curve the restart gives full influence, and setInfluence (0, r)
  // leaves it at 0 without ramping.
  NavCommand plain;
  RPC_NavCommand_restart::call(&plain);
  EXPECT_EQ(plain.influence, 1.0f);
  plain.setInfluence(0, 3.0f);
  plain.tick(0.0, 0.5);
  EXPECT_EQ(plain.influence, 0.0f);
}

TEST(NavCommand, ThePoseFollowsTheTargetAndKeepsItsLastFrameWhenItDies) {
  GfxCore core;
  auto* enemy = new Enemy();
  enemy->local_construct();
  enemy->position = V3(100, 50, 0);
  enemy->updateXform();
  // The heading is taken relative to the target's navigator, hence 0.5 + 0.25 = 0.75 below.
  enemy->navigator->rotation = 0.5f;
  NavCommand command;
  command.position = V3(10, 0, 0);
  command.heading = 0.25f;
  command.setTarget(enemy);
  EXPECT_EQ(command.getPosition(), V3(110, 50, 0));
  EXPECT_EQ(command.getWorldHeading(), 0.75f);
  enemy->position = V3(200, 60, 0);
  enemy->updateXform();
  // This tick comes before the delete, so the frame kept after the target's death is the one at
  // (200, 60), not the first at (100, 50).
  command.tick(0.0, 0.1);
  EXPECT_EQ(command.getPosition(), V3(210, 60, 0));
  delete enemy;
  // The reference empties itself on the delete, yet the pose does not fall back to the command's
  // own (10, 0, 0).
  EXPECT_EQ(command.target.get(), nullptr);
  EXPECT_EQ(command.getPosition(), V3(210, 60, 0));
  EXPECT_EQ(command.getWorldHeading(), 0.75f);
  // Clearing the target puts the command back into world coordinates.
  command.setTarget(nullptr);
  EXPECT_EQ(command.getPosition(), V3(10, 0, 0));
  EXPECT_EQ(command.getWorldHeading(), 0.25f);
}

TEST(NavCommand, TheStateTravelsInHalfPrecisionAndRefusesAnUnknownCurve) {
  NavCommand sent;
  sent.position = V3(12.3f, -4.56f, 9.0f);
  sent.heading = 1.1f;
  sent.influenceInterpolation = 3;
  sent.influenceRate = 0.7f;
  sent.influence = 0.3f;
  sent.duration = 2.1;
  sent.elapsed = 0.1;
  Packet w(PACKET_NETWORK, 256);
  // Writing also changes the sender: z is dropped and the duration narrows to float. The reader's
  // values are coarser still, having gone through 16 bits.
  sent.netSerializeState(w);
  EXPECT_EQ(sent.position.z, 0.0f);
  EXPECT_EQ(sent.duration, double(2.1f));

  NavCommand read;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(read.position, V3(Wire::float16Value(12.3f), Wire::float16Value(-4.56f), 0.0f));
  EXPECT_EQ(read.heading, Wire::float16Value(1.1f));
  EXPECT_EQ(read.influenceInterpolation, 3);
  EXPECT_EQ(read.influence, Wire::float16Value(0.3f));
  EXPECT_EQ(read.duration, double(Wire::float16Value(2.1f)));
  EXPECT_EQ(read.elapsed, double(Wire::float16Value(0.1f)));

  // Writing lets the bad curve through; it is the reader that flags the packet and keeps its own
  // curve, 2.
  for (int32_t curve : {18, -1}) {
    NavCommand bad;
    bad.influenceInterpolation = curve;
    Packet wb(PACKET_NETWORK, 256);
    bad.netSerializeState(wb);
    NavCommand target;
    target.influenceInterpolation = 2;
    auto rb = readerOf(bytesOf(wb));
    target.netSerializeState(*rb);
    EXPECT_TRUE(rb->hasError()) << curve;
    EXPECT_EQ(target.influenceInterpolation, 2) << curve;
  }
}

TEST(NavCommand, AnUnknownInfluenceCurveInACallIsRefused) {
  RecordingRole role;
  NavCommand command;
  command.influenceInterpolation = 4;
  command.influence = 0.5f;
  // The receiving side of the call rejects the curve once and leaves both curve and influence as
  // they were.
  command.local_setInfluence(18, 1.0f);
  EXPECT_EQ(role.rejected.size(), 1u);
  EXPECT_EQ(command.influenceInterpolation, 4);
  EXPECT_EQ(command.influence, 0.5f);
}

// The same curve number passed to the sending call ends the process instead of being rejected, so
// the statement runs in a child process. The message is matched as a regular expression, hence the
// escaped parentheses.
TEST(NavCommandDeathTest, TheProgramsOwnUnknownCurveIsFatal) {
  NavCommand command;
  EXPECT_DEATH(command.setInfluence(18, 1.0f), "Unknown InterpolatedValue type \\(18\\)");
}

}  // namespace

}  // namespace NavCommandTest
