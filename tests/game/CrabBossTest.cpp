// The crab boss: its arms' chain of frames and their aim, as a peer sees
// them, and the fight of wave 99 in a solo game with one LAN client in lock
// step: the force field first, the volleys' balls on their times, a stage
// change by the detail setting, a late client's broken panels, the body's
// drops by stage and the kill's points at each difficulty, a powered ship's
// fire wearing it down, and the wave's end with the boss.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "bosses/BossCrab5Launch.h"
#include "bosses/CrabSegment5Launch.h"
#include "bosses/CrabTentacle5Launch.h"
#include "bosses/CrabTentacle5LaunchA.h"
#include "bosses/CrabTentacle5LaunchB.h"
#include "bosses/CrabTentacle5Segment.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletForceField.h"
#include "enemies/Shockwave.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/BlendCamera.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleGift.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "ship/PlayerObject.h"

namespace CrabBossTest {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kStep = 1.0 / 60;

// The engine that the parts are made in, outside any session.
class CrabPart : public ::testing::Test {
 protected:
  EngineWithTexts engine;
  ProjectileSheets sheets;
};

// An arm of n plain joints, built by hand, outside any session.
struct Arm {
  explicit Arm(int n, bool mirrored = false) {
    arm->position = V3();
    arm->updateXform();
    for (int i = 0; i < n; ++i) {
      auto* s = new CrabTentacle5Segment();
      s->local_place(V3(i == 0 ? 0.0f : 75.0f, 0.0f, 0.0f), 1.0f, 1.0f, mirrored);
      arm->local_addMember(s);
      joints.push_back(s);
    }
  }
  std::unique_ptr<CrabTentacle5> arm = std::make_unique<CrabTentacle5>();
  std::vector<CrabSegment5*> joints;
};

TEST_F(CrabPart, ArmEachJointGetsTheAngleOfItsPlaceCountedFromTheTip) {
  const struct {
    int n;
    std::vector<float> angles;  // root first
  } cases[] = {
      {1, {0.1f}},
      {2, {0.2f, 0.1f}},
      {3, {0.3f, 0.2f, 0.1f}},
      {5, {0.4f, 0.4f, 0.3f, 0.2f, 0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Arm a(c.n);
    a.arm->local_aim(0.1f, 0.2f, 0.3f, 0.4f, 1.0f);
    for (int i = 0; i < c.n; ++i) EXPECT_FLOAT_EQ(a.joints[size_t(i)]->pendingTarget, c.angles[size_t(i)]) << i;
  }
}

TEST_F(CrabPart, ArmTheRootStartsAtOnceAndEachNextJointLaterAndFaster) {
  Arm a(3);
  a.arm->local_aim(0.0f, 0.0f, 1.0f, 0.0f, 1.0f / 3.0f);
  // Root: at once, 3 s; second: 0.375 s later, 2.25 s; third: 0.375 + 0.28125.
  EXPECT_FLOAT_EQ(float(a.joints[0]->turnDelay), 0.0f);
  EXPECT_FLOAT_EQ(a.joints[0]->jointAngle.rate, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(float(a.joints[1]->turnDelay), 0.375f);
  EXPECT_FLOAT_EQ(a.joints[1]->jointAngle.rate, 1.0f / 2.25f);
  EXPECT_FLOAT_EQ(float(a.joints[2]->turnDelay), 0.375f + 0.28125f);
  // The root turns toward its target from the next tick and gets there in 3 s.
  CrabSegment5& root = *a.joints[0];
  root.tick(0.0, kStep);
  EXPECT_EQ(root.jointAngle.to, 1.0f);
  for (int f = 1; f < 179; ++f) root.tick(f * kStep, kStep);
  EXPECT_LT(root.jointAngle.value, 1.0f);
  root.tick(3.0, kStep);
  root.tick(3.0 + kStep, kStep);
  EXPECT_FLOAT_EQ(root.jointAngle.value, 1.0f);
  EXPECT_FLOAT_EQ(root.rotation.z, 1.0f);
  // The second waits out its delay: still at rest after 0.35 s.
  CrabSegment5& second = *a.joints[1];
  for (int f = 0; f < 21; ++f) second.tick(f * kStep, kStep);
  EXPECT_EQ(second.jointAngle.to, 0.0f);
}

TEST_F(CrabPart, ArmANegativeDelayWaitsAndAMirroredJointTurnsTheOtherWay) {
  Arm a(1, true);
  CrabSegment5& s = *a.joints[0];
  s.local_setAngle(3.0f * kPi / 4.0f, -1.0f, 1.0f);
  s.tick(0.0, kStep);
  EXPECT_EQ(s.jointAngle.to, 0.0f) << "a negative delay leaves the target pending";
  s.local_setAngle(3.0f * kPi / 4.0f, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(s.pendingTarget, -3.0f * kPi / 4.0f);
  s.tick(0.0, kStep);
  EXPECT_FLOAT_EQ(s.jointAngle.to, -3.0f * kPi / 4.0f);
  // Wrapped into [-pi, pi).
  s.local_setAngle(-kPi, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(s.pendingTarget, -kPi);
  s.local_setAngle(5.0f * kPi / 4.0f, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(s.pendingTarget, 3.0f * kPi / 4.0f);
}

TEST_F(CrabPart, ArmAJointsSphereLiesToItsSideAndTheNextJointHangsInItsFrame) {
  for (const bool mirrored : {false, true}) {
    Arm a(2, mirrored);
    auto* sphere = dynamic_cast<HitSphere*>(static_cast<QelBase*>(a.joints[0]->hitSpheres.pFirstChild));
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->offset, (V3{-64.0f, mirrored ? 5.0f : -5.0f, 0.0f}));
    EXPECT_EQ(sphere->baseRadius, 24.0f);
    EXPECT_EQ(a.joints[0]->bMirrored, mirrored);
    // A quarter turn of the root carries the second joint round with it.
    a.joints[0]->local_setAngle(kPi / 2.0f, 0.0f, 1000.0f);
    a.arm->tick(0.0, kStep);
    a.arm->tick(kStep, kStep);
    const V3 second = a.joints[1]->local2world(V3());
    EXPECT_NEAR(second.x, 0.0f, 1e-3f);
    EXPECT_NEAR(second.y, mirrored ? -75.0f : 75.0f, 1e-3f);
  }
}

TEST_F(CrabPart, ClawAClawTakesOnlyTheKnownCargoes) {
  CrabSegment5Launch claw;
  claw.local_setCargo(1);
  EXPECT_EQ(claw.cargoType, 1);
  claw.local_setCargo(7);
  EXPECT_EQ(claw.cargoType, 1) << "an unknown cargo is dropped";
  claw.local_setCargo(0);
  EXPECT_EQ(claw.cargoType, 0);
  EXPECT_EQ(claw.cargo.pSkin, nullptr);
}

TEST_F(CrabPart, ArmTheReloadsSwishRisesWithTheSwingRate) {
  const struct {
    float rate, factor;
  } cases[] = {{1.0f / 3.0f, 1.0f}, {0.5f, 1.0f}, {0.75f, 1.5f}, {1.0f, 2.0f}, {3.0f, 2.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CrabTentacle5Launch::swishFrequency(c.rate), c.factor) << c.rate;
}

TEST_F(CrabPart, ClawAMirroredClawThrowsToTheOtherSideOfItsHeading) {
  for (const bool mirrored : {false, true}) {
    CrabSegment5Launch claw;
    claw.bMirrored = mirrored;
    claw.updateXform();
    EXPECT_NEAR(claw.heading(), 0.0f, 1e-6f);
    EXPECT_NEAR(claw.launchAngle(), mirrored ? kPi / 2.0f : -kPi / 2.0f, 1e-6f);
    EXPECT_NEAR(claw.sectorDirection(), claw.launchAngle() + (mirrored ? -kPi / 32.0f : kPi / 32.0f), 1e-6f);
  }
}

// The objects of class T under the node, groups' members included.
template <class T>
void collect(QelBase* node, std::vector<T*>& found) {
  for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(t);
    collect<T>(it.get<QelBase>(), found);
  }
}

template <class T>
T* findIn(QelBase* layer) {
  std::vector<T*> found;
  collect<T>(layer, found);
  return found.empty() ? nullptr : found.front();
}

struct CrabFight {
  explicit CrabFight(int32_t difficulty = 0) {
    h.profile().startChapter = 1;
    h.profile().difficulty = difficulty;
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
  }

  ::testing::AssertionResult toTheBoss() {
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(99); });
    const bool built = h.runUntil(
        [&] {
          boss = findIn<BossCrab5Launch>(server->enemyLayer);
          return boss && h.onClient<BossCrab5Launch>(0, boss->objectUID);
        },
        20 * 60);
    if (!built) return ::testing::AssertionFailure() << "no boss: " << h.firstDifference.describe();
    bornFrame = h.frames;
    copy = h.onClient<BossCrab5Launch>(0, boss->objectUID);
    return ::testing::AssertionSuccess();
  }
  double since() const { return double(h.frames - bornFrame) * kStep; }

  // A blast of the player's over the boss that does it the damage once.
  void hit(int32_t amount) {
    h.asServer([&] {
      auto* blast = new Shockwave();
      h.serverRole().registerObject(blast);
      blast->construct(player, boss->position, 100.0f, amount, amount, 0x20, 20.0f);
      blast->sendNetPostReplicate();
      blast->sendNetPostReplicateLate();
      server->playerBulletLayer->sendAddChild(blast);
    });
  }

  EngineWithTexts texts;
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = true}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  BossCrab5Launch* boss = nullptr;
  BossCrab5Launch* copy = nullptr;
  int bornFrame = 0;
};

TEST(CrabFight, TheBossComesWithFourArmsOfTwoJointsAndAClaw) {
  CrabFight f;
  ASSERT_TRUE(f.toTheBoss());
  for (BossCrab5Launch* b : {f.boss, f.copy}) {
    EXPECT_EQ(b->health, 275000);
    EXPECT_FALSE(b->bCountsForWave);
    for (int k = 0; k < 4; ++k) {
      CrabTentacle5Launch* arm = b->arm(k);
      ASSERT_NE(arm, nullptr) << k;
      EXPECT_EQ(arm->getChildCount(), 3) << k;
      EXPECT_FALSE(arm->bCountsForWave);
      CrabSegment5Launch* claw = arm->getLaunchSegment();
      ASSERT_NE(claw, nullptr) << k;
      EXPECT_EQ(claw->size, 0.75f);
      EXPECT_EQ(claw->bMirrored, k == 1 || k == 3);
      EXPECT_TRUE(claw->bCountsForWave);
      EXPECT_EQ(arm->state, CrabTentacle5Launch::STATE_IDLE);
    }
  }
  EXPECT_EQ(f.boss->arm(0)->getClass(), CrabTentacle5LaunchB::staticClass());
  EXPECT_EQ(f.boss->arm(2)->getClass(), CrabTentacle5LaunchA::staticClass());
}

// Two volleys: the force field at 2 s, then each arm's three balls 6, 12 and
// 18 s after its start, the arms 1 s apart, all before the next field.
TEST(CrabFight, TheForceFieldComesFirstAndEachVolleyThrowsTwelveBallsOnTheirTimes) {
  CrabFight f;
  GameSessionHarness& h = f.h;
  ASSERT_TRUE(f.toTheBoss());
  std::vector<double> fields;
  std::vector<double> volleys;
  std::vector<std::pair<double, float>> balls;  // time, x side of the throw
  std::set<int32_t> seen;
  int32_t lastState = f.boss->state;
  const bool twoVolleys = h.runUntil(
      [&] {
        for (ChildIterator it(f.server->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
          auto* shot = it.get<QelBase>();
          if (!seen.insert(shot->objectUID).second) continue;
          if (dynamic_cast<BulletForceField*>(shot)) fields.push_back(f.since());
          if (auto* ball = dynamic_cast<BulletEnergyBall*>(shot)) balls.emplace_back(f.since(), ball->position.x);
        }
        if (f.boss->state != lastState && f.boss->state == BossCrab5Launch::STATE_VOLLEY) volleys.push_back(f.since());
        lastState = f.boss->state;
        return fields.size() == 3;
      },
      60 * 60);
  ASSERT_FALSE(h.firstDifference) << "at " << f.since() << " s: " << h.firstDifference.describe();
  ASSERT_TRUE(twoVolleys) << fields.size() << " fields";
  EXPECT_NEAR(fields[0], 2.0, 0.1);
  EXPECT_NEAR(fields[1], 28.0, 0.2);
  EXPECT_NEAR(fields[2], 54.0, 0.3);
  ASSERT_EQ(volleys.size(), 2u);
  EXPECT_NEAR(volleys[0], 6.0, 0.1);
  ASSERT_EQ(balls.size(), 24u);
  for (size_t v = 0; v < 2; ++v) {
    for (size_t b = 0; b < 12; ++b) {
      const double t = balls[12 * v + b].first;
      EXPECT_LT(t, fields[v + 1]) << "volley " << v << " ball " << b;
      EXPECT_GT(t, volleys[v]) << "volley " << v << " ball " << b;
    }
    // The first ball of each arm: 6, 7, 8 and 9 s into the volley, at the latest.
    for (size_t k = 0; k < 4; ++k) EXPECT_LE(balls[12 * v + k].first - volleys[v], 6.0 + double(k) + 0.1) << k;
    EXPECT_GE(balls[12 * v].first - volleys[v], 3.0) << "nothing is loaded before the first reload";
  }
}

// A client's copy shows a new stage by the graphics detail: from detail 1 the
// vents and the shell's debris where the panel broke, at 0 neither; the
// screen shakes at both, and no client drops anything.
TEST(CrabFight, AStageChangeShowsVentsAndDebrisFromDetailOneAndShakesAtEveryDetail) {
  CrabFight f;
  GameSessionHarness& h = f.h;
  ASSERT_TRUE(f.toTheBoss());
  GameController* gc = h.clientRoot(0)->getGameController();
  auto* camera = dynamic_cast<BlendCamera*>(gc->contextPlayfield->camera);
  ASSERT_NE(camera, nullptr);
  for (const int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    static int shown = 0;
    shown = detail;
    EffectHooks::detailSetting = [] { return shown; };
    camera->shakeAmplitude = 0.0f;
    const int32_t effects = f.client->effectLayer->getChildCount();
    const int32_t drops = f.client->dropLayer->getChildCount();
    h.asClient(0, [&] {
      f.copy->damageStage = 1 + detail;
      f.copy->onDamageStageChanged();
    });
    EffectHooks::detailSetting = nullptr;
    EXPECT_EQ(f.client->effectLayer->getChildCount() - effects, detail == 0 ? 0 : 2);
    EXPECT_EQ(f.client->dropLayer->getChildCount(), drops);
    EXPECT_EQ(camera->shakeAmplitude, 0.025f);
    EXPECT_EQ(camera->shakeDuration, 1.0f);
  }
}

// A client that joins the game after the crab has lost two stages sees its
// broken panels at once: panels 2 and 3 broken, 1 and 4 whole.
TEST(CrabFight, AClientJoiningLateSeesTheBrokenPanelsAtOnce) {
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(99); });
  BossCrab5Launch* boss = nullptr;
  ASSERT_TRUE(h.runUntil([&] { return (boss = findIn<BossCrab5Launch>(server->enemyLayer)) != nullptr; }, 20 * 60));
  h.runFrames(60);
  // A hit that takes it past two stage steps of 55000.
  h.asServer([&] { boss->damage(PlayerObject::of(firstPlayer(h.serverRoot())), 115000, 0x20, false, boss->position, nullptr); });
  h.runFrames(30);
  ASSERT_EQ(boss->damageStage, 2);
  h.joinClient();
  auto* late = h.onClient<BossCrab5Launch>(1, boss->objectUID);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->damageStage, 2);
  const char16_t* const expected[4] = {u"bossCrab5Body:1", u"bossCrab5Body:6", u"bossCrab5Body:7", u"bossCrab5Body:4"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(EffectRules::findSkin(expected[i]), nullptr) << i;
    EXPECT_EQ(late->panels[i].pSkin, EffectRules::findSkin(expected[i])) << i;
  }
  EXPECT_NE(late->panels[1].pSkin, EffectRules::findSkin(u"bossCrab5Body:2"));
}

// At each difficulty: the stages' drops in order, the kill's atom and 40
// coins, its points times 1, 3 and 9, and the wave's end with the boss.
TEST(CrabFight, EachStageDropsAnAtomOrAGiftAndTheKillPaysAndEndsTheWave) {
  for (const auto& [difficulty, factor] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, 9}}) {
    SCOPED_TRACE(difficulty);
    CrabFight f(difficulty);
    GameSessionHarness& h = f.h;
    ASSERT_TRUE(f.toTheBoss());
    // The first wave's enemies gone, the boss alone in its layer.
    ASSERT_TRUE(h.runUntil([&] { return f.server->enemyLayer->getChildCount() == 1; }, 30 * 60));
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    std::vector<std::string> drops;
    std::set<int32_t> seen;
    int coins = 0;
    const auto look = [&] {
      for (ChildIterator it(f.server->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        auto* d = it.get<QelBase>();
        if (!seen.insert(d->objectUID).second) continue;
        if (dynamic_cast<CollectibleCoin*>(d)) ++coins;
        else if (dynamic_cast<CollectibleGift*>(d)) drops.push_back("gift");
        else if (dynamic_cast<CollectibleAtom*>(d)) drops.push_back("atom");
      }
    };
    look();
    drops.clear();
    coins = 0;
    std::vector<int32_t> stages;
    const int32_t uid = f.boss->objectUID;
    int32_t killPoints = -1;
    // Blasts of 20000 (less at the harder levels) until one kills.
    for (int k = 0; k < 200 && killPoints < 0; ++k) {
      const int32_t before = f.player->score;
      f.hit(20000);
      ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
      look();
      // The kill may already have deleted the boss: look it up by its id.
      const BossCrab5Launch* boss = h.onServer<BossCrab5Launch>(uid);
      if (!boss || boss->health <= 0) {
        killPoints = f.player->score - before;
        break;
      }
      stages.push_back(boss->damageStage);
      EXPECT_EQ(f.copy->damageStage, boss->damageStage) << "the client's copy breaks alike";
    }
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.back(), 4);
    EXPECT_EQ(drops, (std::vector<std::string>{"atom", "gift", "atom", "gift", "atom"}));
    EXPECT_EQ(coins, 40);
    EXPECT_EQ(killPoints, 275000 * factor);
    const bool done = h.runUntil([&] { return f.server->state == GameWorld::GAMESTATE_WAVE_DONE; }, 10 * 60);
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    EXPECT_TRUE(done) << "the arms go with the boss";
  }
}

// The first ship under the scripted pilot, its gun raised to power level 20
// as a player's gathered power-ups raise it, with the lives the game gives:
// the pilot leaves each force field's disc, moves out of the course of every
// ball a claw throws at it and fires at the crab from its arrival. Its shots
// alone take the crab past its first damage stage through two volleys and on
// to the kill, the worlds equal field by field after every net tick, and the
// wave ends with lives to spare.
TEST(CrabFight, ThePilotDodgesTheRingsAndBallsAndShootsTheCrabDownInStep) {
  CrabFight f;
  GameSessionHarness& h = f.h;
  ASSERT_TRUE(f.toTheBoss());
  PlayerObject* ship = PlayerObject::of(f.player);
  ASSERT_TRUE(ship && ship->getWeapon());
  h.asServer([&] { ship->setWeapon(ship->getWeaponType(), 20); });
  const int32_t lives = f.player->lives;
  WavePilot pilot(h);
  pilot.bReckonCourses = true;
  int32_t fields = 0, balls = 0;
  std::set<int32_t> seen;
  const auto count = [&] {
    for (ChildIterator it(f.server->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      QelBase* shot = it.get<QelBase>();
      if (!seen.insert(shot->objectUID).second) continue;
      fields += dynamic_cast<BulletForceField*>(shot) != nullptr;
      balls += dynamic_cast<BulletEnergyBall*>(shot) != nullptr;
    }
  };
  const bool twoVolleys = pilot.flyUntil(
      [&] {
        count();
        return fields == 3;
      },
      60 * 60);
  ASSERT_FALSE(h.firstDifference) << "at " << f.since() << " s: " << h.firstDifference.describe();
  ASSERT_TRUE(twoVolleys);
  EXPECT_EQ(f.server->state, GameWorld::GAMESTATE_WAVE_PLAY);
  EXPECT_GE(f.boss->damageStage, 1);
  EXPECT_EQ(f.copy->damageStage, f.boss->damageStage);
  EXPECT_EQ(f.copy->health, f.boss->health);
  // The claws threw at the ship all through both volleys, three balls an arm
  // a volley.
  EXPECT_EQ(balls, 24);
  const int32_t uid = f.boss->objectUID;
  const bool killed = pilot.flyUntil(
      [&] {
        count();
        return !h.onServer<BossCrab5Launch>(uid);
      },
      150 * 60);
  ASSERT_FALSE(h.firstDifference) << "at " << f.since() << " s: " << h.firstDifference.describe();
  ASSERT_TRUE(killed) << "health " << f.boss->health << " at " << f.since() << " s";
  EXPECT_GT(f.player->lives, 0) << "of " << lives;
  const bool done = pilot.flyUntil([&] { return f.server->state == GameWorld::GAMESTATE_WAVE_DONE; }, 10 * 60);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_TRUE(done);
}

}  // namespace

}  // namespace CrabBossTest
