// The Henperor as wave 49 builds it in a solo game with one client, the
// worlds compared after every net tick: parked below the play field, the
// entrance 4 s after the build, then two fight cycles of 14 s (force field
// 6 s, warning star 2 s, beams 2 s, charge 4 s) with the force field first,
// the five warning lines on both sides and the five beams starting on them
// and sweeping a fifth of a turn, the ship's remark in the charge; the
// kill's points and the enemy shots cleared. In a network game the charge
// says nothing; the kill's points by difficulty. And the body's rules: the breath's sound marks, the limbs' bend
// and their segments by detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "bosses/BossHenperor2.h"
#include "bullets/BulletForceField.h"
#include "bullets/BulletTaperWide.h"
#include "enemies/Shockwave.h"
#include "fx/ArcEffect.h"
#include "fx/EffectHooks.h"
#include "gfx/StretchQuad.h"
#include "language/Language.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "game/MorblingGame.h"

namespace BossHenperorTest {

namespace {

constexpr double kStep = 1.0 / 30;
constexpr float kTwoPi = 6.28318531f;

template <class T>
std::vector<T*> allIn(QelBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(t);
  return found;
}

int detailForTest = 1;
int testDetail() { return detailForTest; }

float angleBetween(float a, float b) { return std::fabs(std::remainder(a - b, kTwoPi)); }

// Whether the first player's ship on a side says one of the charge's remarks.
bool saysARemark(MyRootObject* root) {
  PlayerObject* ship = PlayerObject::of(firstPlayer(root));
  if (!ship || ship->speech.empty()) return false;
  for (const char16_t* key : {u"BUBBLEHENPEROR1", u"BUBBLEHENPEROR2", u"BUBBLEHENPEROR3"})
    if (ship->speech == UString(qelCore->pLanguage->getText(key))) return true;
  return false;
}

// A game at wave 49 until the Henperor's copy is on the client.
struct HenperorInPlay {
  explicit HenperorInPlay(GameSessionHarness::Options options) : h(options) {
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
    h.asServer([&] {
      player->setLives(99);
      h.serverRoot()->getGameController()->setWave(49);
    });
    h.runUntil(
        [&] {
          const auto found = allIn<BossHenperor2>(server->enemyLayer);
          boss = found.empty() ? nullptr : found.front();
          return boss && h.onClient<BossHenperor2>(0, boss->objectUID);
        },
        int(20 / kStep));
  }
  bool runUntilState(int32_t state) {
    return boss && h.runUntil([&] { return boss->state == state; }, int(40 / kStep));
  }

  EngineWithTexts texts;
  GameSessionHarness h;
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  BossHenperor2* boss = nullptr;
};

TEST(BossHenperor, TheFightCyclesThroughItsAttacksAlikeOnBothSides) {
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = true});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  PlayerInfo* player = firstPlayer(h.serverRoot());
  h.asServer([&] {
    player->setLives(99);
    h.serverRoot()->getGameController()->setWave(49);
  });
  BossHenperor2* boss = nullptr;
  BossHenperor2* copy = nullptr;
  ASSERT_TRUE(h.runUntil(
      [&] {
        const auto found = allIn<BossHenperor2>(server->enemyLayer);
        boss = found.empty() ? nullptr : found.front();
        return boss && (copy = h.onClient<BossHenperor2>(0, boss->objectUID)) != nullptr;
      },
      int(20 / kStep)))
      << h.firstDifference.describe();
  const float height = server->getPlayfieldRect().top - server->getPlayfieldRect().bottom;
  EXPECT_NEAR(copy->navigator->position.y, -height, 1.0f) << "parked below the play field";
  EXPECT_EQ(copy->health, 140000);
  EXPECT_EQ(copy->breathPhase, boss->breathPhase);
  const int built = h.frames;
  ASSERT_TRUE(h.runUntil([&] { return boss->state == BossHenperor2::STATE_ENTRANCE; }, int(5 / kStep)));
  EXPECT_NEAR(double(h.frames - built) * kStep, 4.0, 2 * kStep);
  // Two cycles: the states' times, the force field first, the star and
  // the beams on both sides.
  std::vector<int32_t> states;
  std::vector<double> times;
  int32_t last = boss->state;
  const auto onEntry = [&](int32_t state) {
    if (state == BossHenperor2::STATE_FORCE_FIELD) {
      EXPECT_EQ(countOfClass<BulletForceField1>(client->enemyBulletLayer), 1);
    } else if (state == BossHenperor2::STATE_WARNING) {
      for (GameWorld* world : {server, client}) {
        const auto lines = allIn<ArcEffect>(world->underlayLayer);
        ASSERT_EQ(lines.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
          EXPECT_LT(angleBetween(lines[i]->rotation.z, float(i) * kTwoPi / 5 + copy->beamAngle), 1e-4f);
      }
      EXPECT_GE(copy->beamAngle, 0.0f);
      EXPECT_LT(copy->beamAngle, kTwoPi / 4);
    } else if (state == BossHenperor2::STATE_CHARGE) {
      EXPECT_TRUE(saysARemark(h.clientRoot(0))) << "the solo ship's remark";
    } else if (state == BossHenperor2::STATE_BEAMS) {
      const auto beams = allIn<BulletTaperWide1>(client->enemyBulletLayer);
      ASSERT_EQ(beams.size(), 5u);
      for (size_t i = 0; i < 5; ++i) {
        const float warned = float(i) * kTwoPi / 5 + copy->beamAngle;
        EXPECT_LT(angleBetween(beams[i]->sweep.to, warned + 1.2566371f), 1e-4f) << "a fifth of a turn on";
        EXPECT_LT(angleBetween(beams[i]->heading, warned), 0.1f) << "starting on the warned line";
      }
    }
  };
  int32_t copyLast = copy->state;
  int entries = 0;
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (boss->state != last) {
          states.push_back(boss->state);
          times.push_back(double(h.frames) * kStep);
          last = boss->state;
        }
        // Each state's attack, looked at as the client's copy enters it.
        if (copy->state != copyLast) {
          copyLast = copy->state;
          onEntry(copyLast);
          ++entries;
        }
        return states.size() >= 9 && entries >= 9;
      },
      int(50 / kStep)))
      << h.firstDifference.describe();
  EXPECT_EQ(entries, 9);
  const std::vector<int32_t> cycle = {2, 3, 4, 5, 2, 3, 4, 5, 2};
  EXPECT_EQ(states, cycle);
  const double lengths[] = {6.0, 2.0, 2.0, 4.0};
  for (size_t i = 0; i + 1 < times.size(); ++i) EXPECT_NEAR(times[i + 1] - times[i], lengths[i % 4], 2 * kStep) << i;
  EXPECT_NEAR(times[4] - times[0], 14.0, 2 * kStep);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  // The kill: its points and every enemy shot gone on both sides.
  int32_t score = player->score;
  int32_t killPoints = 0;
  const int32_t uid = boss->objectUID;
  h.asServer([&] {
    auto* wave = new Shockwave();
    h.serverRole().registerObject(wave);
    wave->construct(player, boss->position, 200.0f, 1000000, 1000000, 0x20, 8.0f);
    wave->sendNetPostReplicate();
    wave->sendNetPostReplicateLate();
    server->playerBulletLayer->sendAddChild(wave);
  });
  for (int i = 0; i < 30; ++i) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    killPoints = std::max(killPoints, player->score - score);
    score = player->score;
  }
  EXPECT_EQ(h.onServer<BossHenperor2>(uid), nullptr);
  EXPECT_GE(killPoints, 140000);
  EXPECT_LE(killPoints, 140000 + 50000) << "the kill's points and any extra life's bonus";
  EXPECT_EQ(countOfClass<BulletTaperWide1>(client->enemyBulletLayer), 0);
  EXPECT_EQ(countOfClass<BulletForceField1>(client->enemyBulletLayer), 0);
}

TEST(BossHenperor, InANetworkGameTheChargeSaysNothing) {
  // A frame per net tick, at which a LAN client runs each call in the frame
  // the server made it.
  HenperorInPlay play({.gameType = 2, .clients = 1, .timeStep = 1.0 / 20});
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(play.runUntilState(BossHenperor2::STATE_CHARGE)) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(int(1.0 / kStep))) << h.firstDifference.describe();
  EXPECT_FALSE(saysARemark(h.clientRoot(0)));
  EXPECT_EQ(h.onClient<BossHenperor2>(0, play.boss->objectUID)->state, BossHenperor2::STATE_CHARGE);
}

// The kill's 140000 points times 1, 3 or 9, extra lives out of the way (a
// hit deals a third at the hardest).
class BossHenperorKill : public ::testing::TestWithParam<int32_t> {};

TEST_P(BossHenperorKill, PointsTimesTheDifficultysFactor) {
  const int32_t difficulty = GetParam();
  HenperorInPlay play({.gameType = 0, .clients = 1, .timeStep = kStep});
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(play.runUntilState(BossHenperor2::STATE_FORCE_FIELD)) << h.firstDifference.describe();
  play.server->difficulty = play.client->difficulty = difficulty;
  h.asServer([&] { play.player->nextExtraLifeScore = INT32_MAX; });
  h.asClient(0, [&] { firstPlayer(h.clientRoot(0))->nextExtraLifeScore = INT32_MAX; });
  const int32_t score = play.player->score;
  const int32_t uid = play.boss->objectUID;
  h.asServer([&] {
    auto* wave = new Shockwave();
    h.serverRole().registerObject(wave);
    wave->construct(play.player, play.boss->position, 200.0f, 1000000, 1000000, 0x20, 8.0f);
    wave->sendNetPostReplicate();
    wave->sendNetPostReplicateLate();
    play.server->playerBulletLayer->sendAddChild(wave);
  });
  // The points of the kill's frame (the ship may take a drop of the wave's
  // set-up after it, whose points no factor changes).
  ASSERT_TRUE(h.runUntil(
      [&] {
        auto* b = h.onServer<BossHenperor2>(uid);
        return !b || b->bDead;
      },
      60));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(play.player->score - score, 140000 * (difficulty == 0 ? 1 : difficulty == 1 ? 3 : 9));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BossHenperorKill, ::testing::Values(0, 1, 2));

TEST(BossHenperor, TheBreathMarksTheBendAndTheLimbSegments) {
  // A mark is passed by a step from at most it to beyond it; a step that
  // wraps past 1.0 and beyond 0.1 passes no 0.1 in that cycle.
  const struct {
    float old, now, mark;
    bool passes;
  } steps[] = {{0.05f, 0.15f, 0.1f, true}, {0.1f, 0.2f, 0.1f, true},  {0.1f, 0.1f, 0.1f, false},
               {0.95f, 0.15f, 0.1f, false}, {0.55f, 0.65f, 0.6f, true}, {0.65f, 0.7f, 0.6f, false}};
  for (const auto& s : steps) EXPECT_EQ(BossHenperor::passes(s.old, s.now, s.mark), s.passes) << s.old << " " << s.now;
  EXPECT_NEAR(BossHenperor::bendOf(-1.0f), -0.7853982f, 1e-6f);
  EXPECT_NEAR(BossHenperor::bendOf(1.0f), 0.9817477f, 1e-6f);
  EXPECT_EQ(BossHenperor::bendOf(-0.1111111f), 0.0f) << "a bend below 0.001 is none";
  // The bent limbs' strips: 16 segments, 8 at detail 0; the second mirrored.
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep});
  h.start();
  EffectHooks::DetailFunction saved = EffectHooks::detailSetting;
  EffectHooks::detailSetting = &testDetail;
  for (int detail : {1, 0}) {
    detailForTest = detail;
    BossHenperor body;
    for (Renderable& limb : body.bentLimbs) {
      auto* strip = dynamic_cast<StretchQuad*>(limb.pSkin);
      ASSERT_NE(strip, nullptr);
      EXPECT_EQ(strip->segments, detail ? 16 : 8);
    }
    EXPECT_EQ(body.bentLimbs[1].scale.x, -1.0f);
    EXPECT_EQ(body.startHealth, 140000);
    EXPECT_EQ(body.points, 140000);
  }
  EffectHooks::detailSetting = saved;
}

}  // namespace

}  // namespace BossHenperorTest
