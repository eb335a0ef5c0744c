// Egg shells in a running solo game, the client compared with the server:
// health and points by planet, the weak type bits, the stages of a family of
// three frames with one crack each, the spin kick of off-centre shots alike on
// both sides, the held Morblet out of the world until the break and back in
// at the shell's place, the contents gone with a shell removed unkilled, and
// the checks on what a peer sends as contents.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "audio/Sound.h"
#include "bullets/Bullet.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "enemies/EggShell.h"
#include "enemies/EggShell2.h"
#include "enemies/Morblet.h"
#include "gfx/Texture.h"
#include "nav/NavPoint.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "support/TempFolder.h"
#include "support/game/RefusingRole.h"
#include "support/game/ToneSound.h"
#include "HazardGame.h"

namespace EggShellTest {

using hazardtest::HazardGame;

constexpr float kPi = 3.1415927f;

// The tests spawn and hit on the server and read the client's side through copyOf. A true result
// of runFrames means that the two sides differ, so each ASSERT_FALSE on it is a check of its own.
class ShellGame : public HazardGame {
 protected:
  // Makes the derived class but hands it out as its base, so tests that need the plain class spawn
  // EggShell themselves.
  EggShell* shell(int32_t coin = 0, V3 at = V3(0.0f, 100.0f, 0.0f)) {
    return spawn<EggShell2>([&](EggShell& s) { s.construct(1.0f, coin); }, at);
  }
  // The family's frame count, as the shell's stages follow it.
  int32_t frames() {
    // A missing or differently typed resource gives a null cast and a count of 0, which the
    // comparisons then report instead of crashing.
    auto* sheet = dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, u"eggShell"));
    return sheet ? int32_t(sheet->skins.size()) : 0;
  }
};

TEST_F(ShellGame, HealthAndPointsFollowThePlanetOnBothSides) {
  // Both rows lie on straight lines, 500 + 200 per planet for health and 3000 + 100 per planet for
  // points: planet 11 gives 500 + 2200 = 2700 and 3000 + 1100 = 4100.
  const struct {
    int32_t planet, health, points;
  } cases[] = {{0, 500, 3000}, {11, 2700, 4100}};
  for (const auto& c : cases) {
    // Set before the shell is made, so that each shell is constructed under its own row's planet.
    setPlanet(c.planet);
    EggShell* s = shell();
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    for (EggShell* side : {s, copyOf(s)}) {
      ASSERT_NE(side, nullptr);
      EXPECT_EQ(side->maxHealth, c.health) << c.planet;
      EXPECT_EQ(side->health, c.health) << c.planet;
      EXPECT_EQ(side->points, c.points) << c.planet;
    }
  }
}

TEST_F(ShellGame, TheClassValuesAndTheGuaranteedCoinOfTheWavesShell) {
  EggShell* plain = spawn<EggShell>([](EggShell& s) { s.construct(0.75f, 0); });
  EggShell* waves = shell();
  EXPECT_EQ(plain->classprop_numDamageStages, frames());
  // 0x82 is bit 1 (0x02) and bit 7 (0x80).
  EXPECT_EQ(plain->weaknessMask, 0x82u);
  EXPECT_EQ(plain->resistanceMask, 0u);
  EXPECT_FLOAT_EQ(plain->dropChance[Enemy::DROP_POWERUP], 0.02f);
  EXPECT_EQ(plain->dropChance[Enemy::DROP_RANDOM_COIN], 0.0f);
  // Both shells were constructed with a coin argument of 0, so the certain coin comes from the
  // derived class and not from the caller.
  EXPECT_EQ(waves->dropChance[Enemy::DROP_RANDOM_COIN], 1.0f);
  EXPECT_EQ(waves->dropCount[Enemy::DROP_RANDOM_COIN], 1);
  EXPECT_EQ(plain->scale.x, 0.75f);
  ASSERT_EQ(plain->hitSpheres.getChildCount(), 1);
  // The base radius stays 40 although this shell was constructed at a scale of 0.75.
  EXPECT_EQ(ChildIterator(&plain->hitSpheres).get<HitSphere>()->baseRadius, 40.0f);
  EXPECT_GE(plain->rotation.z, 0.0f);
  EXPECT_LT(plain->rotation.z, 6.2832f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(copyOf(plain)->rotation.z, plain->rotation.z) << "one draw of the session's generator";
}

TEST_F(ShellGame, TypeBitsOneAndSevenDoAQuarterMore) {
  const struct {
    uint32_t flags;
    // From 500 health, 100 damage leaves 400. A flag inside the weakness mask makes it 125 and
    // leaves 375, while 0x1 lies outside the mask and adds nothing.
    int32_t left;
  } cases[] = {{0x0, 400}, {0x2, 375}, {0x80, 375}, {0x1, 400}};
  for (const auto& c : cases) {
    EggShell* s = shell();
    hit(s, nullptr, 100, s->position, c.flags);
    EXPECT_EQ(s->health, c.left) << c.flags;
  }
}

TEST_F(ShellGame, ThreeFramesCrackAtTwoThirdsAndAThirdOncePerChangingHit) {
  // The steps below are worked out for three frames; another count would move the health values at
  // which the stage changes.
  ASSERT_EQ(frames(), 3) << "the data's family";
  TempFolder folder;
  Sound* crack = makeToneSound(folder.path());
  // The play time is the test's only evidence of a crack. A zero interval keeps one crack from
  // suppressing the next, and a start far in the past makes the first one show as a change.
  crack->minRepeatInterval = 0.0;
  crack->lastPlayTime = -100.0;
  qel->pResourceManager->addResource(crack, u"eggShellCrack");
  EggShell* s = shell();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // Health after the hit, the stage, and whether it cracked.
  const struct {
    int32_t damage, health, stage;
    bool bCracks;
  } steps[] = {{165, 335, 0, false}, {1, 334, 1, true}, {165, 169, 1, false}, {1, 168, 2, true}};
  // The damages land on both sides of each change: 500 - 165 = 335 is still stage 0 and 334 is
  // stage 1, then 169 is still stage 1 and 168 is stage 2. The changes fall just above the exact
  // thirds, 333.3 and 166.7.
  for (const auto& step : steps) {
    // Read anew before each hit, so a crack counts only for the step that caused it.
    const double before = crack->lastPlayTime;
    hit(s, nullptr, step.damage, s->position);
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    EXPECT_EQ(s->health, step.health);
    EXPECT_EQ(copyOf(s)->damageStage, step.stage) << step.health;
    EXPECT_EQ(crack->lastPlayTime != before, step.bCracks) << step.health;
    EXPECT_EQ(copyOf(s)->pSkin, dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, u"eggShell"))
                                    ->skins[size_t(step.stage)]);
  }
  delete crack;
}

TEST(EggShellCrackPitch, RunsFromFifteenPercentHighToAQuarterLowAndNeedsThreeStages) {
  // The pitch runs from stage 1 to the last stage, so three stages have one step between the ends
  // and five have three. Stage 0 is the whole shell and has no crack.
  EXPECT_FLOAT_EQ(EggShell::crackPitch(1, 3), 0.15f);
  EXPECT_FLOAT_EQ(EggShell::crackPitch(2, 3), -0.25f);
  EXPECT_FLOAT_EQ(EggShell::crackPitch(1, 5), 0.15f);
  EXPECT_FLOAT_EQ(EggShell::crackPitch(4, 5), -0.25f);
  EXPECT_FLOAT_EQ(EggShell::crackPitch(9, 5), -0.25f) << "clamped";
  // Fewer than three stages would divide by zero or less: no change of pitch.
  EXPECT_FLOAT_EQ(EggShell::crackPitch(1, 2), 0.15f);
  EXPECT_FLOAT_EQ(EggShell::crackPitch(1, 1), 0.15f);
}

TEST(EggShellKick, OffCentreShotsTurnItThroughTheCentreNothingAndNeverPastTwoPi) {
  const struct {
    const char* what;
    float spin;
    V3 n;
    // The rows fit spin + n.x * sin(a) - n.y * cos(a), with n pointing from the centre to the hit.
    // Above the centre at angle 0 that is 0 - 1 = -1; right of it, shot upward, it is 1 - 0 = 1.
    // The clamped rows would reach 7 and -7.
    float a, after;
  } cases[] = {
      {"above the centre, shot along +x", 0.0f, {0, 1, 0}, 0.0f, -1.0f},
      {"below the centre", 0.0f, {0, -1, 0}, 0.0f, 1.0f},
      {"through the centre", 0.5f, {-1, 0, 0}, 0.0f, 0.5f},
      {"no offset", 0.5f, {0, 0, 0}, 1.0f, 0.5f},
      {"shot upward, right of the centre", 0.0f, {1, 0, 0}, kPi / 2.0f, 1.0f},
      {"clamped above", 6.0f, {0, -1, 0}, 0.0f, 6.2831855f},
      {"clamped below", -6.0f, {0, 1, 0}, 0.0f, -6.2831855f},
  };
  for (const auto& c : cases) EXPECT_NEAR(EggShell::kickSpin(c.spin, c.n, c.a), c.after, 1e-6f) << c.what;
}

TEST_F(ShellGame, AShotAboveTheCentreSpinsItAlikeOnBothSidesAndTheKillStillKicks) {
  setPlanet(11);
  EggShell* s = shell();
  GameObject* bullet = shot(0.0f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // Ten units off the centre still give a kick of exactly 1, so the direction of the offset counts
  // and not its length.
  hit(s, bullet, 1, s->position + V3(0.0f, 10.0f, 0.0f));
  EXPECT_EQ(s->spin, -1.0f);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(copyOf(s)->spin, -1.0f);
  EXPECT_EQ(copyOf(s)->rotation.z, s->rotation.z);
  hit(s, bullet, 1, s->position + V3(-10.0f, 0.0f, 0.0f));
  EXPECT_EQ(s->spin, -1.0f) << "through the centre";
  // Ten more kicks would take the spin from -1 to -11, well past the limit.
  for (int i = 0; i < 10; ++i) hit(s, bullet, 1, s->position + V3(0.0f, 10.0f, 0.0f));
  // The server keeps the value as it reads after the 16-bit conversion. With an unrounded spin it
  // would turn by slightly different amounts than the clients, and the exact rotation check below
  // would fail.
  EXPECT_EQ(s->spin, Wire::float16Value(-6.2831855f)) << "at most 2 pi, as the clients read it";
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  EXPECT_EQ(copyOf(s)->rotation.z, s->rotation.z) << "the copies turn alike";
}

TEST_F(ShellGame, TheKillingHitKicksToo) {
  EggShell* s = shell();
  GameObject* bullet = shot(0.0f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  hit(s, bullet, 100000, s->position + V3(0.0f, -10.0f, 0.0f));
  // Read straight after the hit, while the dead shell still exists; a frame later it may be gone.
  EXPECT_EQ(s->spin, 1.0f);
  EXPECT_TRUE(s->bDead);
}

class ShellWithContents : public ShellGame {
 protected:
  // A Morblet made, constructed and post-replicated, then held by the shell.
  Morblet* fill(EggShell* s) {
    Morblet* m = spawn<Morblet>([](Morblet& o) { o.construct(); }, V3(), 0.0f, true);
    // Called in the server's role, so that the client's copy of the shell receives its contents
    // too.
    h.asServer([&] { s->setContents(m); });
    return m;
  }
  // Whether a sphere of the enemy is a live target in the server's list of
  // crash targets, as shots and ships see them.
  bool shootable(Enemy* e) {
    // Hidden children are walked as well, so liveTarget alone decides whether a sphere counts. One
    // live sphere owned by the enemy is enough.
    for (ChildIterator it(&server->enemyHitSphereList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (HitSphere* sphere = Bullet::liveTarget(it.get<QelBase>()); sphere && sphere->getOwner() == e) return true;
    return false;
  }
};

TEST_F(ShellWithContents, AHeldMorbletIsOutOfTheWorldUntilTheBreakThenInTheEnemyLayerAtTheShellsPlace) {
  EggShell* s = shell(0, V3(50.0f, 80.0f, 0.0f));
  Morblet* m = fill(s);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  Morblet* copy = copyOf(m);
  ASSERT_NE(copy, nullptr);
  for (Morblet* side : {m, copy}) {
    EXPECT_TRUE(side->bHarmless);
    EXPECT_EQ(side->getParent(), nullptr) << "neither ticked nor drawn";
  }
  // The client's shell must point to the client's own Morblet, not to the server's object.
  EXPECT_EQ(copyOf(s)->getContents(), copy);
  EXPECT_FALSE(shootable(m)) << "shots and the ships' crash test pass over it";

  // Kept now because the shell is removed in the frame after the kill and its pointer must not be
  // used then.
  const int32_t shellUID = s->objectUID;
  // A heading other than zero shows that the Morblet takes over the shell's direction as well as
  // its place.
  h.asServer([&] { s->heading = 0.75f; });
  hit(s, nullptr, 100000, s->position);
  // The shell lets go of the Morblet at the kill itself, so its own removal does not take the
  // Morblet along.
  EXPECT_EQ(s->getContents(), nullptr);
  EXPECT_TRUE(m->bHarmless) << "until the server's next frame";
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  for (Morblet* side : {m, copyOf(m)}) {
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->bHarmless);
    EXPECT_EQ(side->getParent(), side == m ? server->enemyLayer : client->enemyLayer);
    EXPECT_EQ(side->navigator->position, V3(50.0f, 80.0f, 0.0f));
    EXPECT_NEAR(side->navigator->heading, 0.75f, 1e-3f);
    EXPECT_NE(dynamic_cast<NavPoint*>(side->navigator->previousCommand), nullptr);
  }
  EXPECT_EQ(h.onServer<EggShell>(shellUID), nullptr);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_TRUE(shootable(m));
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_NE(h.onServer<Morblet>(m->objectUID), nullptr) << "it lives on";
}

TEST_F(ShellWithContents, AShellRemovedUnkilledTakesItsContentsOnBothSides) {
  EggShell* s = shell();
  Morblet* m = fill(s);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  const int32_t uid = m->objectUID;
  // Without this check, the missing client copy at the end could also mean that it never arrived.
  ASSERT_NE(h.onClient<Morblet>(0, uid), nullptr);
  // Marks the shell dead without a hit, so the break that releases the contents never runs and
  // they go with the shell.
  h.asServer([&] { s->bDead = true; });
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Morblet>(uid), nullptr);
  EXPECT_EQ(h.onClient<Morblet>(0, uid), nullptr);
}

TEST_F(ShellWithContents, ContentsOfNoEnemyClassAreRefusedInTheCallAndTheState) {
  EggShell* s = shell();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EggShell* copy = copyOf(s);
  // A peer's call that names a plain object is dropped.
  {
    RefusingRole role;
    EggShell loose;
    QelBase plain;
    loose.local_setContents(&plain);
    EXPECT_EQ(loose.getContents(), nullptr);
    EXPECT_EQ(role.rejected, 1);
    // Nor the shell itself, nor a shell that holds it: each would take the
    // other along when it goes.
    loose.local_setContents(&loose);
    EggShell outer;
    // Set directly, past the checks in local_setContents, to build the outer half of the loop.
    outer.contents.set(&loose);
    loose.local_setContents(&outer);
    EXPECT_EQ(loose.getContents(), nullptr);
    EXPECT_EQ(role.rejected, 3);
    // Cleared before the scope ends, since a shell takes its contents along and the inner one is a
    // local variable.
    outer.contents.set(nullptr);
  }
  // A state that names one puts the packet into its error state.
  Packet packet(PACKET_NETWORK);
  h.asServer([&] {
    // The layer exists on both sides, so the client can find the object named and must refuse it
    // for its class.
    s->contents.set(server->enemyLayer);
    s->netSerializeState(packet);
    // Restored within the same server step, before a frame could send or act on the wrong
    // contents.
    s->contents.set(nullptr);
  });
  packet.rewindToRead();
  // The same method writes on the server and, after the rewind, reads on the client.
  h.asClient(0, [&] { copy->netSerializeState(packet); });
  EXPECT_TRUE(packet.hasError());
  EXPECT_EQ(copy->getContents(), nullptr);
}

}  // namespace EggShellTest
