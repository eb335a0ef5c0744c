// The walking bosses as waves 19, 29 and 89 build them in a solo game with
// one client, compared field by field after every net tick. The body: its
// bob and squash, the limbs' bend within its range and straight near 0, the
// head's frames within the sheet, the feathers of hits at most every 0.1 s,
// the pluck of every hit but the killing one, the low detail's segments,
// feathers and smoke, and a server copy that neither animates nor sounds. The
// fights: the
// special-forces boss's arrival without an attack and its loop of four
// grenades and two knives side by side at its knife speed, a waiting state
// held while a shudder runs; the special-needs boss's silent wait, droppings
// only in its passes and while it wanders, the ring of sixteen and the
// wandering that never ends; the kills' points by difficulty, the enemy
// shots cleared and the wave that ends when its last boss is dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "bosses/BossSpecialForces3.h"
#include "bosses/BossSpecialNeeds3.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletGrenade.h"
#include "bullets/BulletRamboKnife.h"
#include "enemies/Shockwave.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/Feather.h"
#include "fx/SmokeBurst.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/NavOscillate.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "support/TempFolder.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/ToneSound.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace WalkingBossFightTest {

namespace {

// One net tick in seconds; the frame limits below are written as seconds times 60, so they hold
// only while this stays at 1/60.
constexpr double kStep = 1.0 / 60;
constexpr float kTwoPi = 6.28318531f;

// Walks the layer's children, hidden ones included, and keeps the live ones that cast to T, in
// layer order. With T = QelBase it counts whatever lives there. The pointers are borrowed: run
// further frames and an object may be gone.
template <class T>
std::vector<T*> allOf(QelBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>()); t && !t->bDead) found.push_back(t);
  return found;
}

// A started solo session with the server's and the client's worlds at hand. Members are built in
// the order they are declared, so the texts exist before the session and outlive it.
struct Fight {
  Fight() {
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
  }

  // The wave from its set-up until its bosses stand on both sides.
  ::testing::AssertionResult toTheBosses(int32_t wave, size_t count) {
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(wave); });
    const bool built = h.runUntil(
        [&] {
          // Collected anew at each poll, so the list that stays is the one from the poll that
          // succeeded. Its layer order matters: the wave 89 test takes the special forces from
          // index 0 and the special needs from index 1.
          bosses = allOf<WalkingBossBody>(server->enemyLayer);
          if (bosses.size() != count) return false;
          // A boss counts as arrived once the client can find its UID too; otherwise a test could
          // ask for a client copy that is not there yet.
          for (WalkingBossBody* b : bosses)
            if (!h.onClient<WalkingBossBody>(0, b->objectUID)) return false;
          return true;
        },
        20 * 60);
    if (!built) return ::testing::AssertionFailure() << "no bosses: " << h.firstDifference.describe();
    // The zero of since(): the frame in which every boss was known on both sides, not the one in
    // which the wave was set.
    bornFrame = h.frames;
    return ::testing::AssertionSuccess();
  }
  double since() const { return double(h.frames - bornFrame) * kStep; }

  // A player's blast over the boss that kills it on every side.
  void kill(WalkingBossBody* boss) {
    // Register, construct, replicate, then add to the layer, all in one server call. The damage of
    // 1000000 is far above the largest boss health of 125000, so one blast is enough. The 0x20 is
    // the bit the wave 89 test puts into immunityMask to spare the second boss.
    h.asServer([&] {
      auto* wave = new Shockwave();
      h.serverRole().registerObject(wave);
      wave->construct(player, boss->position, 100.0f, 1000000, 1000000, 0x20, 20.0f);
      wave->sendNetPostReplicate();
      wave->sendNetPostReplicateLate();
      server->playerBulletLayer->sendAddChild(wave);
    });
  }

  EngineWithTexts texts;
  // bCompare turns on the comparison whose result the tests read from firstDifference, which is
  // why nearly every wait here is followed by a look at it.
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = true}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  std::vector<WalkingBossBody*> bosses;
  int bornFrame = 0;
};

// New shots of a class on the server, by UID, as they first show up.
template <class T>
struct ShotWatch {
  // Holds UIDs rather than pointers, so a shot that has been deleted is never touched. insert()
  // reports true only for a new UID, hence a second call to fresh() in the same frame returns
  // nothing; call it once per poll and share the result.
  std::set<int32_t> seen;
  // The shots new in this frame.
  std::vector<T*> fresh(GameWorld* world) {
    std::vector<T*> found;
    for (T* shot : allOf<T>(world->enemyBulletLayer))
      if (seen.insert(shot->objectUID).second) found.push_back(shot);
    return found;
  }
};

// What one loop threw. The gap and the speeds stay 0 unless both knives appear in the same frame,
// so a staggered throw fails the later checks.
struct Loop {
  int grenades = 0;
  int knives = 0;
  float knifeGap = 0.0f;
  float knifeSpeeds[2] = {};
};

// The first loops of a special-forces boss: what each throws between two
// grunts (state 3), and what comes before the first.
struct ForcesLoops {
  int beforeFirstGrunt = 0;
  std::vector<Loop> loops;
};

::testing::AssertionResult watchLoops(Fight& f, BossSpecialForces2* boss, size_t count, ForcesLoops& out) {
  // Opens a new Loop at every entry into the grunt state and books the shots that follow to it. To
  // get `count` whole loops it waits for one entry more: with count = 3 it stops when the fourth
  // grunt begins, since only then is the third loop known to be complete.
  ShotWatch<BulletGrenade> grenades;
  ShotWatch<BulletRamboKnife> knives;
  int32_t last = boss->state;
  f.h.runUntil(
      [&] {
        // Only the change into the state counts, as the boss stays in it for more than one poll. A
        // boss already grunting when the watch starts opens no loop until its next grunt.
        if (boss->state != last && boss->state == BossSpecialForces2::STATE_GRUNT) out.loops.emplace_back();
        last = boss->state;
        const auto g = grenades.fresh(f.server);
        const auto k = knives.fresh(f.server);
        // Without a loop there is nothing to book to, and loops.back() on an empty vector would be
        // undefined; these shots count as thrown during the arrival.
        if (out.loops.empty()) {
          out.beforeFirstGrunt += int(g.size() + k.size());
          return false;
        }
        Loop& loop = out.loops.back();
        loop.grenades += int(g.size());
        if (k.size() == 2) {
          loop.knifeGap = std::hypot(k[0]->position.x - k[1]->position.x, k[0]->position.y - k[1]->position.y);
          loop.knifeSpeeds[0] = k[0]->speed;
          loop.knifeSpeeds[1] = k[1]->speed;
        }
        loop.knives += int(k.size());
        return out.loops.size() > count;
      },
      90 * 60);
  // Looked at before the loop count, so that a mismatch between the sides is reported with its
  // time and field and not as missing loops.
  if (f.h.firstDifference)
    return ::testing::AssertionFailure() << "at " << f.since() << " s: " << f.h.firstDifference.describe();
  if (out.loops.size() <= count) return ::testing::AssertionFailure() << out.loops.size() << " loops";
  // The last entry was opened by the grunt that ended the watch and has had no time to fill.
  out.loops.pop_back();
  return ::testing::AssertionSuccess();
}

// The ASSERT inside leaves only this helper: a wrong knife count skips the remaining loops, while
// the calling test goes on.
void expectLoops(const ForcesLoops& seen, float knifeSpeed) {
  EXPECT_EQ(seen.beforeFirstGrunt, 0) << "the arrival never attacks";
  for (size_t i = 0; i < seen.loops.size(); ++i) {
    const Loop& loop = seen.loops[i];
    EXPECT_EQ(loop.grenades, 4) << "loop " << i;
    ASSERT_EQ(loop.knives, 2) << "loop " << i;
    EXPECT_NEAR(loop.knifeGap, 50.0f, 0.05f) << "loop " << i;
    EXPECT_EQ(loop.knifeSpeeds[0], knifeSpeed);
    EXPECT_EQ(loop.knifeSpeeds[1], knifeSpeed);
  }
}

TEST(WalkingBossFight, TheSpecialForcesArriveWithoutAttackAndEachLoopThrowsFourGrenadesAndTwoKnives) {
  Fight f;
  ASSERT_TRUE(f.toTheBosses(19, 1));
  ASSERT_TRUE(runUntilShipsInPlay(f.h)) << f.h.firstDifference.describe();
  auto* boss = dynamic_cast<BossSpecialForces2*>(f.bosses[0]);
  ASSERT_NE(boss, nullptr);
  // BossSpecialForces3 derives from BossSpecialForces2, so the cast above would accept it as well;
  // this one makes sure that wave 19 has the weaker boss.
  EXPECT_EQ(dynamic_cast<BossSpecialForces3*>(boss), nullptr);
  EXPECT_EQ(boss->health, 80000);
  EXPECT_EQ(boss->points, 50000);
  EXPECT_TRUE(boss->bCountsForWave);
  EXPECT_EQ(boss->hitSpheres.getChildCount(), 3);
  ForcesLoops seen;
  ASSERT_TRUE(watchLoops(f, boss, 3, seen));
  expectLoops(seen, 150.0f);
  // The boss stays in the upper half of the play field.
  const GameWorld::Rect r = f.server->getPlayfieldRect();
  // Taken from the navigator and not from the body, whose own position the walk's bob shifts by up
  // to 16 at phase 0. One unit of slack is left at each limit.
  EXPECT_GE(boss->navigator->position.y, -1.0f);
  EXPECT_LE(std::fabs(boss->navigator->position.x), 0.8f * r.right + 1.0f);
}

TEST(WalkingBossFight, AWaitingStateHoldsWhileAShudderRuns) {
  Fight f;
  ASSERT_TRUE(f.toTheBosses(19, 1));
  auto* boss = dynamic_cast<BossSpecialForces2*>(f.bosses[0]);
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(f.h.runUntil([&] { return boss->state == BossSpecialForces2::STATE_MOVE_AFTER_GRENADES; }, 30 * 60))
      << f.h.firstDifference.describe();
  // A shudder queued behind the move, on every side.
  f.h.asServer([&] { boss->attack(boss->position, BossSpecialForces2::ATTACK_SHUDDER); });
  // The first flag proves that the shudder really ran in the waiting state; without it the second
  // could stay false simply because no shudder came up.
  bool bShuddered = false, bLeftDuringShudder = false;
  const bool bLeft = f.h.runUntil(
      [&] {
        // State and current command are read in the same poll, so the frame in which the boss
        // leaves the state also tells whether the shudder was still running.
        const bool shudderRuns = dynamic_cast<NavOscillate*>(boss->navigator->currentCommand) != nullptr;
        if (boss->state == BossSpecialForces2::STATE_MOVE_AFTER_GRENADES && shudderRuns) bShuddered = true;
        if (boss->state != BossSpecialForces2::STATE_MOVE_AFTER_GRENADES) {
          bLeftDuringShudder = shudderRuns;
          return true;
        }
        return false;
      },
      20 * 60);
  ASSERT_FALSE(f.h.firstDifference) << f.h.firstDifference.describe();
  ASSERT_TRUE(bLeft);
  EXPECT_TRUE(bShuddered) << "the shudder ran in the waiting state";
  EXPECT_FALSE(bLeftDuringShudder);
  EXPECT_EQ(boss->state, BossSpecialForces2::STATE_SHUDDER);
  // Attack kinds the boss lacks, sent to every side, do nothing there.
  const size_t shots = allOf<QelBase>(f.server->enemyBulletLayer).size();
  // Queued commands are children of the navigator, so their number shows whether an attack added
  // one. Both counts are compared straight after the calls with no frame run between, so the
  // boss's own loop cannot alter them.
  const int commands = boss->navigator->getChildCount();
  f.h.asServer([&] {
    boss->attack(boss->position, 4);
    boss->attack(boss->position, -1);
  });
  EXPECT_EQ(allOf<QelBase>(f.server->enemyBulletLayer).size(), shots);
  EXPECT_EQ(boss->navigator->getChildCount(), commands);
  // Further frames give a disagreement caused by the two odd calls time to show up in the
  // comparison.
  ASSERT_FALSE(f.h.runFrames(10)) << f.h.firstDifference.describe();
}

TEST(WalkingBossFight, TheSpecialNeedsDropOnlyInTheirPassesAndWhileTheyWanderForGood) {
  Fight f;
  ASSERT_TRUE(f.toTheBosses(29, 1));
  auto* boss = dynamic_cast<BossSpecialNeeds2*>(f.bosses[0]);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->health, 100000);
  EXPECT_EQ(boss->points, 75000);
  EXPECT_EQ(boss->hitSpheres.getChildCount(), 4);
  const GameWorld::Rect r = f.server->getPlayfieldRect();
  ShotWatch<BulletDroppings> drops;
  // Droppings by the state the boss has after the frame in which they first appear. operator[]
  // creates a missing entry as 0, so the checks below may ask for a state without any shots.
  std::map<int32_t, int> byState;
  struct Launch {
    float heading, speed;
  };
  // Heading and speed are copied when a shot appears, because the droppings themselves may be gone
  // by the time the ring is checked.
  std::vector<Launch> ring;
  double firstPasses = -1.0, wanderFrom = -1.0;
  int offScreenTimerSteps = 0, offScreenDrops = 0;
  // Starts from the present value so that the first poll does not count as a step of the timer.
  double lastDropTime = boss->nextDropTime;
  const bool wandered = f.h.runUntil(
      [&] {
        const std::vector<BulletDroppings*> fresh = drops.fresh(f.server);
        byState[boss->state] += int(fresh.size());
        if (boss->state == BossSpecialNeeds2::STATE_RING_OF_DROPPINGS)
          for (BulletDroppings* d : fresh) ring.push_back({d->heading, d->speed});
        if (boss->state == BossSpecialNeeds2::STATE_PASSES && firstPasses < 0.0) firstPasses = f.since();
        if (boss->state == BossSpecialNeeds2::STATE_WANDER && wanderFrom < 0.0) wanderFrom = f.since();
        const V3 p = boss->position;
        // The left and top edges belong to the field, the right and bottom ones do not: a boss
        // exactly at r.right is already off screen.
        const bool onScreen = r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top;
        // Timer and shots are watched apart, since beyond the edges the timer must keep stepping
        // while no dropping falls. If it stood still there, the boss would return with an overdue
        // drop.
        if (boss->state == BossSpecialNeeds2::STATE_PASSES && !onScreen) {
          if (boss->nextDropTime != lastDropTime) ++offScreenTimerSteps;
          offScreenDrops += int(fresh.size());
        }
        lastDropTime = boss->nextDropTime;
        // Goes on for 20 s of wandering. At one dropping every quarter second that makes about 80,
        // of which the check below asks for more than 40.
        return wanderFrom >= 0.0 && f.since() > wanderFrom + 20.0;
      },
      90 * 60);
  ASSERT_FALSE(f.h.firstDifference) << "at " << f.since() << " s: " << f.h.firstDifference.describe();
  ASSERT_TRUE(wandered) << "state " << boss->state;
  EXPECT_NEAR(firstPasses, 4.0, 2 * kStep) << "the passes begin after the cry's 4 s";
  EXPECT_EQ(byState[0], 0) << "nothing falls while it waits out of sight";
  EXPECT_GT(byState[BossSpecialNeeds2::STATE_PASSES], 10);
  EXPECT_EQ(byState[BossSpecialNeeds2::STATE_RETURN], 0);
  EXPECT_EQ(byState[BossSpecialNeeds2::STATE_RING_FLASH], 0);
  EXPECT_EQ(byState[BossSpecialNeeds2::STATE_RING_OF_DROPPINGS], 16);
  EXPECT_GT(byState[BossSpecialNeeds2::STATE_WANDER], 40) << "a dropping every quarter second";
  EXPECT_GT(offScreenTimerSteps, 4) << "the timer moves on beyond the edges";
  EXPECT_EQ(offScreenDrops, 0);
  ASSERT_EQ(ring.size(), 16u);
  // Relies on the shots being listed in the order of their headings: number 4 must point at a
  // quarter turn. remainder() folds the difference into half a turn either way, so a heading of
  // -pi/2 still matches the wanted 3 pi / 2 of number 12.
  for (size_t i = 0; i < ring.size(); ++i) {
    const float wanted = kTwoPi * float(i) / 16.0f;
    EXPECT_NEAR(std::remainder(ring[i].heading - wanted, kTwoPi), 0.0f, 1e-4f) << i;
    EXPECT_EQ(ring[i].speed, 100.0f);
  }
  EXPECT_EQ(boss->state, BossSpecialNeeds2::STATE_WANDER) << "the wandering never ends";
  EXPECT_EQ(boss->stateGoto, BossSpecialNeeds2::STATE_WANDER);
}


// A limb without a StretchQuad, or with no skin at all, gives -100, far outside the bends expected
// below, so it cannot pass for a straight limb.
float bendOf(const Renderable& limb) {
  const auto* strip = dynamic_cast<const StretchQuad*>(limb.pSkin);
  return strip ? strip->bend : -100.0f;
}

// The plucks' group with one tone, registered where the test's data lacks it.
struct Plucks {
  // Takes the registered group if there is one and otherwise builds its own. The group holds a
  // plain pointer to the tone, and the member order keeps that valid: destruction runs backwards,
  // so the group goes before the tone and the tone before its folder.
  Plucks() {
    group = dynamic_cast<SoundGroup*>(qelCore->pResourceManager->find(false, u"morbletPlucks"));
    if (group) return;
    tone.reset(makeToneSound(folder.path()));
    own = std::make_unique<SoundGroup>(0.1);
    own->add(tone.get());
    qelCore->pResourceManager->addResource(own.get(), u"morbletPlucks");
    group = own.get();
  }
  TempFolder folder;
  std::unique_ptr<Sound> tone;
  std::unique_ptr<SoundGroup> own;
  SoundGroup* group = nullptr;
};

// Sets the phase on the client's copy and ticks it by hand with a time step of 0, then reads the
// pose. The two extremes give a low of pi/4 and a span of 9 pi / 16, so the limb is straight where
// the cosine is 2 * 4/9 - 1 = -1/9, at a phase of about 0.268.
TEST(WalkingBossBody, TheWalkBobsAndSquashesItAndBendsTheLimbsWithinTheirRange) {
  Fight f;
  ASSERT_TRUE(f.toTheBosses(29, 1));
  auto* copy = f.h.onClient<WalkingBossBody>(0, f.bosses[0]->objectUID);
  ASSERT_NE(copy, nullptr);
  const double t = 10.0;
  const float straightPhase =
      std::acos(2.0f * WalkingBossBody::kBendLow / WalkingBossBody::kBendSpan - 1.0f) / kTwoPi;
  const struct {
    float phase;
    float bend0, bend1;
  } cases[] = {{0.0f, 0.98174770f, -0.98174770f},  // c = 1: 5 pi / 16
               {0.5f, -0.78539816f, 0.78539816f},  // c = -1: -pi / 4
               {straightPhase, 0.0f, 0.0f}};       // under 0.001: straight
  // Kept to be put back at the end, because the session runs on with this same copy afterwards.
  const float ownPhase = copy->walkPhase;
  for (const auto& c : cases) {
    f.h.asClient(0, [&] {
      copy->walkPhase = c.phase;
      // A recoil left over from a hit would add its shiver to the bend and spoil the comparison.
      copy->hitRecoil = 0.0f;
      copy->tick(t, 0.0);
    });
    EXPECT_NEAR(bendOf(copy->bentLimbs[0]), c.bend0, 1e-5f) << c.phase;
    EXPECT_NEAR(bendOf(copy->bentLimbs[1]), c.bend1, 1e-5f) << "the second limb strides against the first";
    if (c.phase == 0.0f) {
      EXPECT_EQ(copy->position.y, copy->navigator->position.y - 16.0f);
      // Width and height are reciprocal, 33/32 and 32/33, so the squash keeps the body's area.
      EXPECT_EQ(copy->scale.x, 1.03125f);
      EXPECT_EQ(copy->scale.y, 1.0f / 1.03125f);
    }
  }
  // Reads the pose left by the last case, which therefore has to stay the straight one. The
  // comparison is exact because a bend this small is set to 0, not merely brought near it.
  EXPECT_EQ(bendOf(copy->bentLimbs[0]), 0.0f) << "exactly straight";
  // Hit: the head shows its last frame and the limbs shiver at cos(64 t).
  f.h.asClient(0, [&] {
    copy->walkPhase = 0.0f;
    copy->hitRecoil = 1.0f;
    copy->tick(t, 0.0);
  });
  // The shiver comes on top of the walk's bend: at t = 10, cos(640) is about 0.63, which adds 0.16
  // and takes the limb to about 1.14, past the 5 pi / 16 that walking alone reaches.
  EXPECT_NEAR(bendOf(copy->bentLimbs[0]), 0.98174770f + float(std::cos(64.0 * t) * 0.25), 1e-5f);
  EXPECT_EQ(copy->head.pSkin, copy->headFrames->skins.back());
  f.h.asClient(0, [&] {
    copy->walkPhase = ownPhase;
    copy->hitRecoil = 0.0f;
    copy->tick(t, 0.0);
  });
  // The server's copy, after its fight's first seconds: no head, no bend.
  ASSERT_FALSE(f.h.runFrames(120)) << f.h.firstDifference.describe();
  EXPECT_EQ(f.bosses[0]->head.pSkin, nullptr);
  EXPECT_EQ(bendOf(f.bosses[0]->bentLimbs[0]), 0.0f);
  EXPECT_NE(bendOf(copy->bentLimbs[0]), 0.0f);
}

TEST(WalkingBossBody, TheHeadsFrameNeverPassesTheLastOne) {
  // A sheet of one frame must give 0 throughout, and the sweep includes both 0 and 1, the ends
  // where rounding could step outside the sheet.
  for (const int32_t n : {1, 4})
    for (int i = 0; i <= 100; ++i) {
      const int32_t frame = WalkingBossBody::headFrameOf(float(i) / 100.0f, n);
      EXPECT_GE(frame, 0);
      EXPECT_LE(frame, n - 1) << n << " frames, phase " << i;
    }
  // The head runs up and back within one cycle: frame 2 at a quarter, the last one at the half,
  // and 0 again near the end.
  EXPECT_EQ(WalkingBossBody::headFrameOf(0.5f, 4), 3);
  EXPECT_EQ(WalkingBossBody::headFrameOf(0.25f, 4), 2);
  EXPECT_EQ(WalkingBossBody::headFrameOf(0.9f, 4), 0);
}

TEST(WalkingBossBody, HitsShedFeathersAtMostEveryTenthOfASecondAndPluckUnlessTheyKill) {
  Fight f;
  ASSERT_TRUE(f.toTheBosses(19, 1));
  auto* copy = f.h.onClient<WalkingBossBody>(0, f.bosses[0]->objectUID);
  ASSERT_NE(copy, nullptr);
  Plucks plucks;
  SoundGroup* group = plucks.group;
  const auto feathers = [&] { return allOf<Feather>(f.client->effectLayer).size(); };
  // Prepares each hit afresh. The play time of -10 is a marker that only a pluck overwrites, the
  // cleared recoil shows whether this hit set it, and sinceFeathers places the last burst on
  // either side of the 0.1 s limit.
  const auto hit = [&](bool killed, double sinceFeathers) {
    group->lastPlayTime = -10.0;
    f.h.asClient(0, [&] {
      copy->hitRecoil = 0.0f;
      copy->lastFeatherTime = WalkingBossBody::playTime() - sinceFeathers;
      copy->local_onDamaged(nullptr, copy->position + V3(40.0f, 0.0f, 0.0f), killed);
    });
  };
  const size_t before = feathers();
  hit(false, 0.05);
  EXPECT_EQ(feathers(), before) << "within 0.1 s of the last burst";
  EXPECT_EQ(copy->hitRecoil, 1.0f);
  EXPECT_NE(group->lastPlayTime, -10.0) << "plucked";
  // The number of feathers varies and may be 0, so the largest burst of twenty hits is taken; it
  // has to reach 2 and never exceed it.
  size_t most = 0;
  for (int i = 0; i < 20; ++i) {
    const size_t n = feathers();
    hit(false, 0.2);
    most = std::max(most, feathers() - n);
  }
  EXPECT_EQ(most, 2u) << "0 to 2 feathers at the high detail";
  hit(true, 0.2);
  EXPECT_EQ(group->lastPlayTime, -10.0) << "the killing hit plucks nothing";
  // The server's copy takes the same call without a reaction.
  f.h.asServer([&] { f.bosses[0]->local_onDamaged(nullptr, f.bosses[0]->position, false); });
  EXPECT_EQ(f.bosses[0]->hitRecoil, 0.0f);
  EXPECT_EQ(group->lastPlayTime, -10.0);
}

TEST(WalkingBossBody, AtTheLowDetailTheLimbsHaveEightSegmentsAHitOneFeatherAndTheDeathThreeSmokes) {
  Fight f;
  ASSERT_TRUE(f.toTheBosses(29, 1));
  // Swaps the detail hook for one that returns 0 and puts the old one back at the end of the
  // scope, even when an ASSERT leaves early. `saved` is initialised before the constructor's body
  // replaces the hook.
  struct Detail {
    EffectHooks::DetailFunction saved = EffectHooks::detailSetting;
    Detail() { EffectHooks::detailSetting = [] { return 0; }; }
    ~Detail() { EffectHooks::detailSetting = saved; }
  } low;
  // Created after the hook is swapped, since the limbs get their segments during construction. It
  // is never added to a layer, so the unique_ptr owns it; its effects still land in the client's
  // effect layer.
  BossSpecialNeeds2* boss = nullptr;
  f.h.asClient(0, [&] { boss = new BossSpecialNeeds2(); });
  std::unique_ptr<BossSpecialNeeds2> owned(boss);
  boss->position = V3(0.0f, 100.0f, 0.0f);
  for (const Renderable& limb : boss->bentLimbs) {
    const auto* strip = dynamic_cast<const StretchQuad*>(limb.pSkin);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->segments, 8);
  }
  // The pointer argument is never read; its type alone selects T, which spares the callers the
  // awkward explicit template call on a lambda.
  const auto count = [&]<class T>(T*) { return allOf<T>(f.client->effectLayer).size(); };
  size_t most = 0;
  for (int i = 0; i < 20; ++i) {
    const size_t n = count(static_cast<Feather*>(nullptr));
    f.h.asClient(0, [&] {
      // Moves the last burst into the past so that the 0.1 s limit does not hold back any of the
      // twenty hits.
      boss->lastFeatherTime = -1.0;
      boss->local_onDamaged(nullptr, boss->position, false);
    });
    most = std::max(most, count(static_cast<Feather*>(nullptr)) - n);
  }
  EXPECT_EQ(most, 1u);
  const size_t feathers = count(static_cast<Feather*>(nullptr));
  const size_t smokes = count(static_cast<SmokeBurst*>(nullptr));
  f.h.asClient(0, [&] { boss->local_onKilled(nullptr); });
  EXPECT_EQ(count(static_cast<SmokeBurst*>(nullptr)) - smokes, 3u);
  EXPECT_EQ(count(static_cast<Feather*>(nullptr)), feathers) << "no feathers at the low detail";
}

class WalkingBossKill : public ::testing::TestWithParam<int32_t> {};

// Wave 89: both bosses fight at once, each in its own loop; each kill pays
// its points times the difficulty factor and clears the enemy shots, and the
// wave ends only with the second.
TEST_P(WalkingBossKill, BothBossesPayTheirPointsAndTheWaveEndsWithTheLastOfThem) {
  const int32_t difficulty = GetParam();
  // Three to the power of the difficulty: 125000 points become 125000, 375000 or 1125000.
  const int32_t factor = difficulty == 0 ? 1 : difficulty == 1 ? 3 : 9;
  Fight f;
  ASSERT_TRUE(f.toTheBosses(89, 2));
  auto* forces = dynamic_cast<BossSpecialForces3*>(f.bosses[0]);
  auto* needs = dynamic_cast<BossSpecialNeeds3*>(f.bosses[1]);
  ASSERT_NE(forces, nullptr) << "the special forces come first";
  ASSERT_NE(needs, nullptr);
  EXPECT_EQ(forces->health, 125000);
  EXPECT_EQ(needs->health, 125000);
  ASSERT_TRUE(runUntilShipsInPlay(f.h)) << f.h.firstDifference.describe();
  // Written to both worlds between two frames; on one side alone it would leave the replicated
  // worlds unequal.
  f.server->difficulty = f.client->difficulty = difficulty;
  ForcesLoops seen;
  ASSERT_TRUE(watchLoops(f, forces, 1, seen));
  expectLoops(seen, 300.0f);
  EXPECT_GT(needs->state, 0) << "the special needs fight on meanwhile";
  auto* controller = dynamic_cast<GameController*>(f.server);
  auto* clientController = dynamic_cast<GameController*>(f.client);
  ASSERT_TRUE(controller && clientController);
  // The special forces first (the needs' spheres shielded from the blast),
  // then the needs.
  for (WalkingBossBody* boss : {static_cast<WalkingBossBody*>(forces), static_cast<WalkingBossBody*>(needs)}) {
    // In the second round this also shows that the first boss's death did not end the wave.
    EXPECT_EQ(controller->state, GameWorld::GAMESTATE_WAVE_PLAY);
    const uint32_t shield = boss == forces ? 0x20u : 0u;
    // Set on both copies, so that the blast spares the needs on the client as well. The second
    // round writes 0 and thereby lifts the shield before the needs' own turn.
    needs->immunityMask = shield;
    f.h.onClient<WalkingBossBody>(0, needs->objectUID)->immunityMask = shield;
    const int32_t score = f.player->score;
    const int32_t lives = controller->progress.bonuses[PlayerInfo::BONUS_EXTRA_LIFE];
    // Copied before the blast because the boss may be deleted while the frames run; after the kill
    // only the UID is used. For the same reason the second round merely compares the address of
    // `forces` and never reads through it.
    const int32_t uid = boss->objectUID;
    f.kill(boss);
    ASSERT_TRUE(f.h.runUntil([&] { return !f.h.onServer<WalkingBossBody>(uid); }, 60))
        << f.h.firstDifference.describe();
    // An extra life's bonus that the kill's points earn comes with them.
    const int32_t bonus = 50000 * (controller->progress.bonuses[PlayerInfo::BONUS_EXTRA_LIFE] - lives);
    // Points alone: at difficulty 1 a kill that also earns one extra life raises the score by
    // 375000 + 50000, and the 50000 is taken off first.
    EXPECT_EQ(f.player->score - score - bonus, 125000 * factor);
    EXPECT_EQ(allOf<QelBase>(f.server->enemyBulletLayer).size(), 0u) << "the shots are cleared";
    EXPECT_EQ(allOf<QelBase>(f.client->enemyBulletLayer).size(), 0u);
    ASSERT_FALSE(f.h.runFrames(10)) << f.h.firstDifference.describe();
  }
  // Both sides must reach the state, as the client may learn of the wave's end some frames after
  // the server.
  const bool bDone = f.h.runUntil(
      [&] {
        return controller->state == GameWorld::GAMESTATE_WAVE_DONE &&
               clientController->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      10 * 60);
  ASSERT_FALSE(f.h.firstDifference) << f.h.firstDifference.describe();
  EXPECT_TRUE(bDone) << "state " << controller->state;
  EXPECT_EQ(controller->waveStats.enemiesKilled, 2);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, WalkingBossKill, ::testing::Values(0, 1, 2));

// The points of the four fighting classes, times 1, 3 and 9.
TEST(WalkingBossFight, TheFourFightsArePaidTheirPointsTimesTheDifficultyFactor) {
  Fight f;
  BossSpecialForces2 forces2;
  BossSpecialForces3 forces3;
  BossSpecialNeeds2 needs2;
  BossSpecialNeeds3 needs3;
  const struct {
    const WalkingBossBody* boss;
    int32_t health, points;
  } cases[] = {{&forces2, 80000, 50000}, {&forces3, 125000, 125000}, {&needs2, 100000, 75000}, {&needs3, 125000, 125000}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.boss->startHealth, c.health);
    EXPECT_EQ(c.boss->points, c.points);
    // For 75000 points this expects 75000, 225000 and 675000.
    for (const int32_t d : {0, 1, 2})
      EXPECT_EQ(GameObject::calcFinalPoints(c.boss->points, d), c.points * (d == 0 ? 1 : d == 1 ? 3 : 9));
  }
  EXPECT_EQ(forces2.knifeSpeed, 150.0f);
  EXPECT_EQ(forces3.knifeSpeed, 300.0f);
}

}  // namespace

}  // namespace WalkingBossFightTest
