// The navigation commands that fly no route of their own: waiting,
// attacking, drifting, turning, riding a grid's knot or an animated path,
// circling, holding a screen point and removing the enemy, with a grid and an
// animated path made for the test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "NavigationTestKit.h"
#include "support/gfx/GfxCore.h"
#include "nav/AnimatedPathInterface.h"
#include "nav/FormationGridInterface.h"
#include "nav/NavigationCalls.h"
#include "enemies/Enemy.h"

namespace NavCommandsTest {

namespace {

constexpr float kPi = 3.1415927f;

// A straight animated path along +x: the point at (phase + offset) x length,
// always heading 0.3.
class RideFixture : public QelBase, public AnimatedPathInterface {
 public:
  // The caller's offset is added to phase before scaling, with no wrap or clamp, so x can pass
  // length: with phase 10, offset 45 and length 1 the point is at x = 55. Both fields are read on
  // every call, so a test may change them in mid-ride. The heading may be null.
  void evaluate(V3* position, float* heading, float offset) const override {
    *position = V3((phase + offset) * length, 0.0f, 0.0f);
    if (heading) *heading = 0.3f;
  }
  float getPathLength() const override { return length; }
  float length = 100.0f;
  float phase = 0.0f;
};

// A grid whose knot (x, y) lies at origin + (10x, 10y), heading 0.5.
class GridFixture : public QelBase, public FormationGridInterface {
 public:
  // The origin is read on every call, so a test moves the whole grid by assigning it. With origin
  // (100, 0, 0), knot (2, 3) lies at (120, 30, 0). The unnamed flag has no effect here.
  void getKnotPosition(V3* position, int32_t x, int32_t y, float* heading, bool) override {
    *position = origin + V3(10.0f * float(x), 10.0f * float(y), 0.0f);
    if (heading) *heading = 0.5f;
  }
  bool isGridDead() const override { return bDead; }
  V3 origin;
};

// An enemy that counts its attacks and kills.
class CountingEnemy : public Enemy {
 public:
  // The override replaces the enemy's own attack, so a test sees just the count and the last
  // arguments. An attackType of -1 means that no attack has come yet.
  void local_attack(V3 at, int32_t type) override {
    ++attacks;
    attackedAt = at;
    attackType = type;
  }
  void local_onKilled(GameObject*) override { ++kills; }
  int attacks = 0, kills = 0, attackType = -1;
  V3 attackedAt;
};

// An enemy with its navigator; the command runs in that navigator.
struct Owned {
  // The navigator is read after local_construct, which is why adopt is usable as soon as an Owned
  // exists.
  Owned() { enemy->local_construct(); }
  void adopt(NavCommand& command) const { command.local_setNavigator(enemy->navigator); }
  // Members are built in order and destroyed in reverse, so the core exists before the enemy and
  // outlives it. Keep it declared first.
  GfxCore core;
  std::unique_ptr<CountingEnemy> enemy = std::make_unique<CountingEnemy>();
};

TEST(NavCommands, TheDelayHoldsTheInheritedPoseForItsDuration) {
  NavDelay wait;
  wait.local_setup(2.0);
  wait.local_start(V3(3, 4, 0), 1.0f, nullptr);
  // Eight ticks of 0.25 make exactly 2.0, since a quarter has no rounding error in binary. The end
  // can therefore be pinned to tick 8.
  for (int i = 1; i <= 8; ++i) {
    wait.tick(i * 0.25, 0.25);
    EXPECT_EQ(wait.position, V3(3, 4, 0));
    EXPECT_EQ(wait.heading, 1.0f);
    EXPECT_EQ(wait.bDone, i == 8) << i;
  }
}

TEST(NavCommands, TheAttackRunsOncePerStartAtTheInheritedPosition) {
  Owned o;
  NavAttack attack;
  o.adopt(attack);
  attack.local_setup(3);
  attack.local_start(V3(10, 20, 0), 0.0f, nullptr);
  // The attack belongs to the start: these ten ticks add none, and the second start further down
  // raises the count without a tick.
  for (int i = 0; i < 10; ++i) attack.tick(i * 0.1, 0.1);
  EXPECT_EQ(o.enemy->attacks, 1);
  EXPECT_EQ(o.enemy->attackedAt, V3(10, 20, 0));
  EXPECT_EQ(o.enemy->attackType, 3);
  attack.local_restart();
  attack.local_start(V3(-5, 0, 0), 0.0f, nullptr);
  EXPECT_EQ(o.enemy->attacks, 2);
  EXPECT_EQ(o.enemy->attackedAt, V3(-5, 0, 0));
  // A client leaves the decision to the server.
  RecordingRole client(false);
  // The recording role became the current one in its constructor, so this start already runs as on
  // a client.
  attack.local_start(V3(), 0.0f, nullptr);
  EXPECT_EQ(o.enemy->attacks, 2);
}

TEST(NavCommands, CommandsWithoutAnOwnerOrAPathDoNoHarm) {
  NavAttack attack;
  attack.local_start(V3(1, 2, 0), 0.5f, nullptr);
  EXPECT_EQ(attack.position, V3(1, 2, 0));
  NavKill kill;
  kill.tick(0.0, 0.1);
  // A ride without a path keeps its pose; a ranged one without an owner or
  // parent takes place 0.
  NavFollowPath ride;
  // The pose is written by hand because this ride is never started, so the tick has no inherited
  // pose to fall back on.
  ride.position = V3(7, 7, 0);
  ride.local_setup(nullptr, 0.5f);
  ride.tick(0.0, 0.1);
  EXPECT_EQ(ride.position, V3(7, 7, 0));
  RideFixture path;
  NavFollowPathRanged ranged;
  ranged.local_setup(&path, 0.25f, 0.1f);
  ranged.local_start(V3(), 0.0f, nullptr);
  EXPECT_EQ(ranged.offset, 0.25f);
  NavGlueToGrid glue;
  glue.position = V3(4, 4, 0);
  // The path is a valid object but not a grid, so the reference stays null and the tick must leave
  // the pose alone.
  glue.local_setup(&path, 1, 1, false);
  EXPECT_EQ(glue.grid.get(), nullptr);
  glue.tick(0.0, 0.1);
  EXPECT_EQ(glue.position, V3(4, 4, 0));
}

TEST(NavCommands, TheTurnStaysInZeroToTwoPi) {
  for (float rate : {kPi, -kPi, 40.0f}) {
    NavRotate turn;
    turn.local_setup(rate);
    // 6.28 lies just below two pi, so the first tick at a positive rate already crosses the seam.
    turn.local_start(V3(1, 1, 0), 6.28f, nullptr);
    float turned = 0.0f;
    for (int i = 0; i < 600; ++i) {
      const float before = turn.heading;
      turn.tick(i / 60.0, 1.0 / 60);
      ASSERT_GE(turn.heading, 0.0f) << rate << " " << i;
      ASSERT_LT(turn.heading, InterpolatedValue::TWO_PI) << rate << " " << i;
      float step = turn.heading - before;
      // Undoes the wrap so that the steps add up. At a rate of pi a tick turns 0.052: from 6.28
      // the heading goes to about 0.049, a raw step of -6.231, and adding two pi gives 0.052
      // again.
      if (step > kPi) step -= InterpolatedValue::TWO_PI;
      if (step < -kPi) step += InterpolatedValue::TWO_PI;
      turned += step;
    }
    EXPECT_EQ(turn.position, V3(1, 1, 0));
    // The total is compared for the two slow rates, where ten seconds make ten times pi. At 40 the
    // range checks above are the whole test.
    if (std::fabs(rate) < kPi * 1.01f) {
      EXPECT_NEAR(turned, rate * 10.0f, 1e-2f) << rate;
    }
  }
  // The client's correction sets the heading.
  NavRotate turn;
  turn.local_setHeading(2.5f);
  EXPECT_EQ(turn.heading, 2.5f);
}

TEST(NavCommands, TheRangedRideSpacesAGroupsMembersInTheirOrder) {
  GfxCore core;
  RideFixture path;
  QelBase group;
  CountingEnemy* members[3];
  for (CountingEnemy*& m : members) {
    m = new CountingEnemy();
    m->local_construct();
    group.addChild(m);
  }
  NavFollowPathRanged ride;
  ride.local_setNavigator(members[2]->navigator);
  ride.local_setup(&path, 5.0f, 20.0f);
  ride.local_start(V3(), 0.0f, nullptr);
  // The last of three members has place 2, counted from 0: 5 + 2 x 20 = 45.
  EXPECT_EQ(ride.offset, 45.0f);
  // Changed after the start, so the tick must ask the path again and not use a stored point: (10 +
  // 45) x 1 = 55.
  path.length = 1.0f;
  path.phase = 10.0f;
  ride.tick(0.0, 0.1);
  EXPECT_EQ(ride.position, V3(55, 0, 0));
  EXPECT_EQ(ride.heading, 0.3f);
}

TEST(NavCommands, TheRideBetweenOffsetsEndsOnArrivalAndMayFaceBackwards) {
  RideFixture path;
  NavFollowPathBetween ride;
  // A time-based rate of 0.5 covers the range in two seconds, whatever its width. At tick 4 the
  // offset is 0.4 and x is 40.
  ride.local_setup(&path, 0.2f, 0.6f, 1, 0.5f, true);
  ride.local_setFlag(true);
  ride.local_start(V3(), 0.0f, nullptr);
  for (int i = 1; i <= 8; ++i) {
    ride.tick(i * 0.25, 0.25);
    EXPECT_NEAR(ride.heading, 0.3f + kPi, 1e-6f);
    EXPECT_NEAR(ride.position.x, 100.0f * (0.2f + 0.4f * float(i) / 8.0f), 1e-3f) << i;
    EXPECT_EQ(ride.bDone, i == 8) << i;
  }
  // Speed-based over 0.4 x 100 units at 20 per second: 2 seconds too.
  NavFollowPathBetween paced;
  paced.local_setup(&path, 0.2f, 0.6f, 1, 20.0f, false);
  paced.local_start(V3(), 0.0f, nullptr);
  // (The rate comes out just below 0.5 in single precision.)
  EXPECT_EQ(ticksUntilDone(paced, 0.25, 20), 9);
  // An empty range at a speed ends in the first update.
  NavFollowPathBetween empty;
  empty.local_setup(&path, 0.5f, 0.5f, 1, 20.0f, false);
  empty.local_start(V3(), 0.0f, nullptr);
  // With no distance to cover, speed over distance has no usable value; the ride must still end on
  // a finite point, 0.5 x 100.
  empty.tick(0.0, 1.0 / 60);
  EXPECT_TRUE(empty.bDone);
  EXPECT_EQ(empty.position, V3(50, 0, 0));
  // A curve that does not exist drops the set-up.
  NavFollowPathBetween bad;
  bad.local_setup(&path, 0.1f, 0.9f, 18, 1.0f, true);
  EXPECT_EQ(bad.animatedPath.get(), nullptr);
  EXPECT_EQ(bad.offsetValue.type, 1);
}

TEST(NavCommands, TheOscillationShrinksToItsCentreOrLoopsForEver) {
  NavOscillate fading;
  // The third argument is the rate of fading: 0.5 per second brings the swing to nothing after two
  // seconds, or eight ticks. The steady figure below passes 0 and never ends.
  fading.local_setup(20.0f, 1.0f, 0.5f, 0.0f);
  fading.local_start(V3(100, 50, 0), 0.7f, nullptr);
  for (int i = 1; i <= 8; ++i) {
    fading.tick(i * 0.25, 0.25);
    EXPECT_EQ(fading.bDone, i == 8) << i;
  }
  EXPECT_NEAR(fading.position.x, 100.0f, 1e-4f);
  EXPECT_NEAR(fading.position.y, 50.0f, 1e-4f);
  EXPECT_EQ(fading.heading, 0.7f);

  NavOscillate steady;
  steady.local_setup(20.0f, 1.0f, 0.0f, 0.0f);
  steady.local_start(V3(0, 0, 0), 0.0f, nullptr);
  float widest = 0.0f, tallest = 0.0f;
  int xTurns = 0, yTurns = 0;
  float lastDx = 0.0f, lastDy = 0.0f;
  for (int i = 1; i <= 64 * 10; ++i) {
    const V3 before = steady.position;
    steady.tick(i / 64.0, 1.0 / 64);
    ASSERT_FALSE(steady.bDone);
    widest = std::fmax(widest, std::fabs(steady.position.x));
    tallest = std::fmax(tallest, std::fabs(steady.position.y));
    const float dx = steady.position.x - before.x, dy = steady.position.y - before.y;
    // A negative product means that the direction reversed since the last tick. Counting covers
    // ticks 577 to 640, the tenth second, which is one full cycle at one cycle per second.
    if (i > 64 * 9 && dx * lastDx < 0.0f) ++xTurns;
    if (i > 64 * 9 && dy * lastDy < 0.0f) ++yTurns;
    lastDx = dx;
    lastDy = dy;
  }
  EXPECT_NEAR(widest, 20.0f, 1e-3f);
  EXPECT_NEAR(tallest, 20.0f, 0.05f);
  // One cycle of the figure: three swings each way across, two up and down.
  EXPECT_EQ(xTurns, 6);
  EXPECT_EQ(yTurns, 4);
}

TEST(NavCommands, TheGlueRidesItsKnotAndADeadGridRemovesTheEnemyOnTheServer) {
  Owned o;
  auto grid = std::make_unique<GridFixture>();
  grid->origin = V3(100, 0, 0);
  NavGlueToGrid glue;
  o.adopt(glue);
  glue.local_setup(grid.get(), 2, 3, false);
  glue.tick(0.0, 0.1);
  EXPECT_EQ(glue.position, V3(120, 30, 0));
  EXPECT_EQ(glue.heading, 0.5f);
  grid->origin = V3(0, 0, 0);
  glue.tick(0.1, 0.1);
  EXPECT_EQ(glue.position, V3(20, 30, 0));
  grid->bDead = true;
  {
    // The inner scope ends the client role before the later ticks, which need the removal to
    // happen.
    RecordingRole client(false);
    glue.tick(0.2, 0.1);
  }
  EXPECT_FALSE(o.enemy->bDead);
  EXPECT_EQ(glue.position, V3(20, 30, 0));
  // Cleared before the grid is destroyed, so the removal below comes from the missing grid and not
  // from the flag.
  grid->bDead = false;
  grid.reset();
  glue.tick(0.3, 0.1);
  EXPECT_TRUE(o.enemy->bDead);
  // Removal by the glue marks the enemy dead without going through local_onKilled.
  EXPECT_EQ(o.enemy->kills, 0);
}

TEST(NavCommands, AKillAfterAPathRemovesTheEnemyInTheFrameItBecomesCurrent) {
  GfxCore core;
  QelBase wave;
  auto* enemy = new CountingEnemy();
  enemy->local_construct();
  wave.addChild(enemy);
  Navigator* nav = enemy->navigator;
  nav->local_setPosition(V3(0, 0, 0), 0.0f, nullptr);
  auto* move = new NavGotoPoint();
  move->local_setup(1.0f, true, V3(40, 0, 0));
  nav->local_startCommand(move);
  // Started straight after the move, yet it waits its turn: the final position of (40, 0, 0) shows
  // that the move was not cut short.
  nav->local_startCommand(new NavKill());
  int killCurrentFrame = -1, deadFrame = -1;
  for (int frame = 0; frame < 20 && deadFrame < 0; ++frame) {
    nav->tick(frame * 0.25, 0.25);
    // Looked up after the tick, so a kill that becomes current and acts within one tick gives the
    // same frame number for both.
    if (killCurrentFrame < 0 && dynamic_cast<NavKill*>(nav->currentCommand)) killCurrentFrame = frame;
    if (enemy->bDead) deadFrame = frame;
  }
  // The move takes four frames of a quarter second; the kill comes after it.
  EXPECT_GE(deadFrame, 4);
  EXPECT_EQ(deadFrame, killCurrentFrame);
  EXPECT_EQ(nav->position, V3(40, 0, 0));
  EXPECT_EQ(enemy->kills, 0);
  // The parent drops its dead child in its own tick, so the enemy and its navigator are read
  // before this line and not after it.
  wave.tick(0.0, 0.25);
  EXPECT_EQ(wave.getChildCount(), 0);
}

TEST(NavCommands, TheDriftMovesAlongItsVelocity) {
  NavMoveLinear drift;
  drift.local_setup(V3(30, 40, 0), false);
  drift.local_start(V3(1, 1, 0), 0.0f, nullptr);
  // The start takes the heading from the velocity, about 0.927, and not the inherited 0.
  EXPECT_FLOAT_EQ(drift.heading, std::atan2(40.0f, 30.0f));
  drift.tick(0.0, 0.5);
  EXPECT_EQ(drift.position, V3(16, 21, 0));
}

TEST(NavCommands, TheOrientationKeepsTheInheritedHeadingOverItsSetUp) {
  NavOrientation hold;
  hold.local_setup(1.0f);
  EXPECT_EQ(hold.heading, 1.0f);
  // The start overwrites the heading from the set-up, so 1.0 would last only if no start came.
  hold.local_start(V3(5, 6, 0), 2.0f, nullptr);
  hold.tick(0.0, 0.1);
  EXPECT_EQ(hold.heading, 2.0f);
  EXPECT_EQ(hold.position, V3(5, 6, 0));
  NavScreenPoint point;
  point.local_setup(V3(-3, 9, 0), 0.25f);
  // Ticked without a start, so the pose can come from nowhere but the set-up.
  point.tick(0.0, 0.1);
  EXPECT_EQ(point.position, V3(-3, 9, 0));
  EXPECT_EQ(point.heading, 0.25f);
}

}  // namespace

}  // namespace NavCommandsTest
