// The Henterprise fights that change sides, as waves 69 and 119 build them
// in a solo game with one client, the worlds compared after every net tick:
// the face signs and tilts of every damage stage; B's one side change at
// stage 2; C's start above the screen, its first sweep's energy balls and
// its next sweep's eggs, its side changes at every stage with their drops
// and satellite alike on both sides, its barrage of tapered beams along
// exactly the warned angles from stage 4, and its kill: points, no drops,
// no message and a burning ship destroyed in place; and both kills' points
// by difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "bosses/BossHenterpriseB.h"
#include "bosses/BossHenterpriseC.h"
#include "bosses/BossHenterpriseD.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletTaper.h"
#include "bullets/Egg5.h"
#include "enemies/Shockwave.h"
#include "fx/ArcEffect.h"
#include "ingame/ContextHud.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "session/MyRootObject.h"
#include "ship/Satellite.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "game/MorblingGame.h"

namespace BossHenterpriseSidesTest {

namespace {

constexpr double kStep = 1.0 / 30;
constexpr float kPi = 3.14159265f;

template <class T>
T* findIn(QelBase* layer) {
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> allIn(QelBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(t);
  return found;
}

template <class Boss>
struct SidesInPlay {
  explicit SidesInPlay(int32_t wave) {
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
    h.asServer([&] {
      player->setLives(99);
      h.serverRoot()->getGameController()->setWave(wave);
    });
    h.runUntil(
        [&] {
          boss = findIn<Boss>(server->enemyLayer);
          return boss && h.onClient<Boss>(0, boss->objectUID);
        },
        int(20 / kStep));
    if (boss) copy = h.onClient<Boss>(0, boss->objectUID);
  }

  // A player's shockwave on the boss's sphere of the amount.
  void hit(int32_t amount) {
    h.asServer([&] {
      auto* wave = new Shockwave();
      h.serverRole().registerObject(wave);
      wave->construct(player, boss->local2world(V3{0, BossHenterprise::kSphereOffsetY, 0}), 200.0f, amount, amount,
                      0x20, 8.0f);
      wave->sendNetPostReplicate();
      wave->sendNetPostReplicateLate();
      server->playerBulletLayer->sendAddChild(wave);
    });
  }
  // Hits until the next damage stage shows on both sides.
  bool toNextStage(int32_t amount) {
    const int32_t stage = boss->damageStage;
    hit(amount);
    return h.runUntil([&] { return boss->damageStage > stage && copy->damageStage > stage; }, 60);
  }
  bool runUntilState(int32_t state, double seconds) {
    return h.runUntil([&] { return boss->state == state; }, int(seconds / kStep));
  }

  EngineWithTexts texts;
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = true}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  Boss* boss = nullptr;
  Boss* copy = nullptr;
};

std::set<int32_t> uidsIn(QelBase* a, QelBase* b) {
  std::set<int32_t> uids;
  for (QelBase* layer : {a, b})
    for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) uids.insert(it.get<QelBase>()->objectUID);
  return uids;
}

struct Face {
  int32_t x, y;
  float tilt;
};

template <class Boss>
void expectFace(SidesInPlay<Boss>& play, const Face& f) {
  for (BossHenterprise* b : {static_cast<BossHenterprise*>(play.boss), static_cast<BossHenterprise*>(play.copy)}) {
    EXPECT_EQ(b->faceSignX, f.x);
    EXPECT_EQ(b->faceSignY, f.y);
    EXPECT_NEAR(b->angleOffset, f.tilt, 1e-5f);
  }
}

TEST(BossHenterpriseSides, FaceSignsAndTiltsOfEveryStage) {
  // Each fight's table read stage by stage on a body of its own.
  SidesInPlay<BossHenterpriseC> play(119);
  ASSERT_NE(play.boss, nullptr) << play.h.firstDifference.describe();
  const Face c[] = {{0, 1, 0.0f}, {-1, 0, kPi / 2}, {0, -1, kPi}, {1, 0, -kPi / 2}, {0, 1, 0.0f}};
  const Face b[] = {{-1, 0, kPi / 2}, {-1, 0, kPi / 2}, {1, 0, -kPi / 2}, {1, 0, -kPi / 2}};
  play.h.asServer([&] {
    BossHenterpriseC fightC;
    BossHenterpriseB fightB;
    for (int32_t stage = 0; stage < 5; ++stage) {
      SCOPED_TRACE(stage);
      fightC.damageStage = stage;
      fightC.updateFaceSigns();
      EXPECT_EQ(fightC.faceSignX, c[stage].x);
      EXPECT_EQ(fightC.faceSignY, c[stage].y);
      EXPECT_NEAR(fightC.angleOffset, c[stage].tilt, 1e-5f);
      if (stage >= 4) continue;
      fightB.damageStage = stage;
      fightB.updateFaceSigns();
      EXPECT_EQ(fightB.faceSignX, b[stage].x);
      EXPECT_EQ(fightB.faceSignY, b[stage].y);
      EXPECT_NEAR(fightB.angleOffset, b[stage].tilt, 1e-5f);
    }
  });
}

TEST(BossHenterpriseSides, BChangesSidesOnlyAtStageTwo) {
  SidesInPlay<BossHenterpriseB> play(69);
  GameSessionHarness& h = play.h;
  ASSERT_NE(play.boss, nullptr) << h.firstDifference.describe();
  const float hw = play.server->getPlayfieldRect().right;
  EXPECT_NEAR(play.copy->navigator->position.x, -(hw + 550.0f), 60.0f) << "starts 550 left of the screen";
  expectFace(play, {-1, 0, kPi / 2});
  // Stage 1, hit in the beam, bursts and drops but keeps the fight on its side.
  ASSERT_TRUE(play.runUntilState(BossHenterpriseB::SIDE_BEAM, 30)) << h.firstDifference.describe();
  ASSERT_TRUE(play.toNextStage(50000)) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(play.boss->state, BossHenterpriseB::SIDE_BEAM);
  expectFace(play, {-1, 0, kPi / 2});
  // The sweep fires bolt fans every 1.5 s; stage 2, hit in its dive, ends it
  // at once and the leave waits behind the moves still running.
  ASSERT_TRUE(play.runUntilState(BossHenterpriseB::SIDE_SWEEP, 30)) << h.firstDifference.describe();
  int bolts = 0;
  const float hwIn = hw - 200.0f;
  ASSERT_TRUE(h.runUntil(
      [&] {
        bolts = std::max(bolts, countOfClass<BulletBolt4>(play.client->enemyBulletLayer));
        return std::fabs(play.boss->position.x) < hwIn;
      },
      int(40 / kStep)))
      << h.firstDifference.describe();
  EXPECT_GE(bolts, 8) << "a fan of eight";
  ASSERT_TRUE(play.toNextStage(50000)) << h.firstDifference.describe();
  ASSERT_TRUE(play.runUntilState(BossHenterpriseB::SIDE_LEAVE, 0.2)) << h.firstDifference.describe();
  EXPECT_NE(play.boss->navigator->currentCommand, nullptr) << "the sweep's moves run on";
  ASSERT_TRUE(play.runUntilState(BossHenterpriseB::SIDE_CHANGE, 120)) << h.firstDifference.describe();
  expectFace(play, {1, 0, -kPi / 2});
  EXPECT_NEAR(play.copy->navigator->position.x, hw + 550.0f, 1.0f);
  EXPECT_NEAR(play.server->backgroundDirection.to, 0.0f, 1e-5f) << "turning to the new side's forward";
  ASSERT_TRUE(play.runUntilState(BossHenterpriseB::SIDE_BEAM, 10)) << h.firstDifference.describe();
  ASSERT_TRUE(play.toNextStage(50000)) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_NE(play.boss->state, BossHenterpriseB::SIDE_LEAVE) << "stage 3 stays";
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST(BossHenterpriseSides, CFightsFromEverySideAndEndsInWarnedBarrages) {
  SidesInPlay<BossHenterpriseC> play(119);
  GameSessionHarness& h = play.h;
  ASSERT_NE(play.boss, nullptr) << h.firstDifference.describe();
  const float hh = play.server->getPlayfieldRect().top;
  EXPECT_NEAR(play.copy->navigator->position.y, hh + 550.0f, 60.0f) << "starts 550 above the screen";
  // The first sweep fires energy balls and no eggs; the next eggs and no balls.
  ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_SWEEP, 30)) << h.firstDifference.describe();
  int sawBalls = 0, sawEggs = 0;
  ASSERT_TRUE(h.runUntil(
      [&] {
        sawBalls = std::max(sawBalls, countOfClass<BulletEnergyBall>(play.client->enemyBulletLayer));
        sawEggs = std::max(sawEggs, countOfClass<Egg5>(play.client->enemyBulletLayer));
        return play.boss->state == BossHenterpriseC::SIDE_PAUSE;
      },
      int(40 / kStep)))
      << h.firstDifference.describe();
  EXPECT_GE(sawBalls, 1);
  EXPECT_EQ(sawEggs, 0);
  ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_SWEEP, 30)) << h.firstDifference.describe();
  sawBalls = sawEggs = 0;
  ASSERT_TRUE(h.runUntil(
      [&] {
        sawEggs = std::max(sawEggs, countOfClass<Egg5>(play.client->enemyBulletLayer));
        return play.boss->state == BossHenterpriseC::SIDE_PAUSE;
      },
      int(40 / kStep)))
      << h.firstDifference.describe();
  EXPECT_GE(sawEggs, 2);
  // Every stage change: an atom, gifts and one satellite alike on both
  // sides, then the leave and the next side.
  const Face sides[] = {{-1, 0, kPi / 2}, {0, -1, kPi}, {1, 0, -kPi / 2}, {0, 1, 0.0f}};
  for (const Face& side : sides) {
    SCOPED_TRACE(side.tilt);
    // The first hit in the next sweep's dive, the others in the beam of the
    // new side's opening.
    if (play.boss->damageStage > 0) {
      ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_BEAM, 30)) << h.firstDifference.describe();
    } else {
      ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_SWEEP, 30)) << h.firstDifference.describe();
      ASSERT_TRUE(h.runUntil([&] { return std::fabs(play.boss->position.y) < hh - 200.0f; }, int(40 / kStep)))
          << h.firstDifference.describe();
    }
    const std::set<int32_t> before = uidsIn(play.server->dropLayer, play.server->satelliteLayer);
    ASSERT_TRUE(play.toNextStage(210000)) << h.firstDifference.describe();
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    int atoms = 0, gifts = 0, satellites = 0;
    for (QelBase* layer : {play.server->dropLayer, play.server->satelliteLayer})
      for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        auto* o = it.get<QelBase>();
        if (before.count(o->objectUID)) continue;
        EXPECT_NE(h.clientRole(0).lookupObject(o->objectUID), nullptr) << "on the client too";
        atoms += dynamic_cast<CollectibleAtom*>(o) ? 1 : 0;
        gifts += dynamic_cast<CollectibleGift*>(o) ? 1 : 0;
        satellites += dynamic_cast<Satellite*>(o) ? 1 : 0;
      }
    EXPECT_EQ(atoms, 1);
    EXPECT_LE(gifts, 3);
    EXPECT_EQ(satellites, 1);
    EXPECT_EQ(play.boss->state, BossHenterpriseC::SIDE_LEAVE);
    ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_CHANGE, 30)) << h.firstDifference.describe();
    expectFace(play, side);
    ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_ENTER, 3)) << h.firstDifference.describe();
  }
  // Stage 4, at the top: the opening ends in the beam, then barrages, each
  // along the angles of the warning lines before it.
  expectFace(play, {0, 1, 0.0f});
  ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_AIM, 20)) << h.firstDifference.describe();
  for (int volley = 0; volley < 2; ++volley) {
    ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_AIM, 4)) << h.firstDifference.describe();
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    std::vector<float> warned;
    for (ArcEffect* line : allIn<ArcEffect>(play.client->underlayLayer)) warned.push_back(line->rotation.z);
    ASSERT_EQ(warned.size(), 8u);
    for (float offset : play.copy->aimOffsets) {
      EXPECT_GE(offset, -0.4f * kPi);
      EXPECT_LT(offset, 0.4f * kPi);
    }
    ASSERT_TRUE(play.runUntilState(BossHenterpriseC::SIDE_FIRE, 3)) << h.firstDifference.describe();
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    const std::vector<BulletTaper3*> beams = allIn<BulletTaper3>(play.client->enemyBulletLayer);
    ASSERT_EQ(beams.size(), 8u);
    for (BulletTaper3* beam : beams) {
      bool onALine = false;
      for (float a : warned) onALine = onALine || std::fabs(std::remainder(beam->heading - a, 2.0f * kPi)) < 1e-3f;
      EXPECT_TRUE(onALine) << beam->heading;
    }
  }
  // The kill: its points, no drops, and a burning ship destroyed in place.
  const std::set<int32_t> before = uidsIn(play.server->dropLayer, play.server->satelliteLayer);
  const V3 at = play.boss->position;
  play.hit(1000000);
  const int killedAt = h.frames;
  BossHenterpriseD* wreck = nullptr;
  int32_t score = play.player->score;
  int32_t killPoints = 0;
  ASSERT_TRUE(h.runUntil(
      [&] {
        killPoints = std::max(killPoints, play.player->score - score);
        score = play.player->score;
        return (wreck = findIn<BossHenterpriseD>(play.server->enemyLayer)) != nullptr;
      },
      60))
      << h.firstDifference.describe();
  for (int i = 0; i < 5; ++i) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    killPoints = std::max(killPoints, play.player->score - score);
    score = play.player->score;
  }
  // The kill's points, and the bonus of any extra life that they cross.
  EXPECT_GE(killPoints, 1000000);
  EXPECT_LE(killPoints, 1000000 + 50000);
  int drops = 0;
  for (ChildIterator it(play.server->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    drops += before.count(it.get<QelBase>()->objectUID) ? 0 : 1;
  EXPECT_EQ(drops, 0) << "no drops";
  EXPECT_TRUE(wreck->bFinal);
  EXPECT_NEAR(wreck->navigator->position.x, at.x, 1.0f);
  EXPECT_NEAR(wreck->navigator->position.y, at.y, 1.0f);
  EXPECT_EQ(wreck->navigator->currentCommand == nullptr || wreck->navigator->pFirstChild == nullptr, true);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  // No message; the great explosions end the wreck 13.5 s after the kill.
  auto& hud = static_cast<ContextHud&>(*h.clientRoot(0)->getGameController()->contextHud);
  const int32_t wreckUid = wreck->objectUID;
  const bool gone = h.runUntil(
      [&] {
        EXPECT_NE(hud.shownText(1), u"Success!");
        EXPECT_NE(hud.shownText(2), u"The Henterprise retreats");
        return h.onServer<BossHenterpriseD>(wreckUid) == nullptr;
      },
      int(20 / kStep));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(gone);
  EXPECT_NEAR(double(h.frames - killedAt) * kStep, 13.6, 0.15);
}

// The kill's points at each difficulty: B's 180000 and C's 1000000 times 1,
// 3 or 9, extra lives out of the way (a hit deals a third at the hardest).
template <class Boss>
int32_t killPointsOf(int32_t wave, int32_t difficulty) {
  SidesInPlay<Boss> play(wave);
  GameSessionHarness& h = play.h;
  EXPECT_NE(play.boss, nullptr) << h.firstDifference.describe();
  if (!play.boss || !play.runUntilState(Boss::SIDE_CHARGE, 30)) return -1;
  play.server->difficulty = play.client->difficulty = difficulty;
  h.asServer([&] { play.player->nextExtraLifeScore = INT32_MAX; });
  h.asClient(0, [&] {
    if (auto* p = h.onClient<PlayerInfo>(0, play.player->objectUID)) p->nextExtraLifeScore = INT32_MAX;
  });
  const int32_t score = play.player->score;
  const int32_t uid = play.boss->objectUID;
  play.hit(4000000);
  h.runUntil([&] { return h.onServer<Boss>(uid) == nullptr; }, 60);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  return play.player->score - score;
}

class BossHenterpriseSidesKill : public ::testing::TestWithParam<int32_t> {};

TEST_P(BossHenterpriseSidesKill, PointsTimesTheDifficultysFactor) {
  const int32_t difficulty = GetParam();
  const int32_t factor = difficulty == 0 ? 1 : difficulty == 1 ? 3 : 9;
  EXPECT_EQ(killPointsOf<BossHenterpriseB>(69, difficulty), 180000 * factor);
  EXPECT_EQ(killPointsOf<BossHenterpriseC>(119, difficulty), 1000000 * factor);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BossHenterpriseSidesKill, ::testing::Values(0, 1, 2));

}  // namespace

}  // namespace BossHenterpriseSidesTest
