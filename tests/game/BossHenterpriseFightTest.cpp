// The first Henterprise fight as wave 9 builds it in a solo game with one
// client: the wave's set-up, the opening's states on their times with the
// four taper pairs straight down, the sweep's eggs every quarter second
// until the moves end; every sweep's dive through the screen centre and back
// to the waiting point, where the launches and swarms begin; the kill's points by difficulty, its power-up and
// gift, the shots cleared and the burning ship that keeps the tilt, shows
// the retreat's two messages, fades the music and holds the wave until it
// is removed 550 above the top edge; and the destruction's wreck, silent,
// with its great explosions 13.6 s after its begin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossHenterpriseA.h"
#include "bosses/BossHenterpriseD.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletTaper.h"
#include "bullets/Egg5.h"
#include "enemies/Shockwave.h"
#include "fx/SmokeBurst.h"
#include "ingame/ContextHud.h"
#include "nav/NavGotoBezierForward.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/Wave.h"
#include "game/MorblingGame.h"

namespace BossHenterpriseFightTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr float kPi = 3.14159265f;
constexpr int32_t kWave = 9;

// The one object of class T under the layer (groups' members included), or none.
template <class T>
T* findIn(QelBase* layer) {
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) return t;
    if (T* t = findIn<T>(it.get<QelBase>())) return t;
  }
  return nullptr;
}

struct FightInPlay {
  FightInPlay() {
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
  }

  // Wave 9 from the start of its set-up to its boss on both sides.
  ::testing::AssertionResult toTheBoss() {
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWave); });
    const bool built = h.runUntil(
        [&] {
          boss = findIn<BossHenterpriseA>(server->enemyLayer);
          return boss && h.onClient<BossHenterpriseA>(0, boss->objectUID);
        },
        20 * 60);
    if (!built) return ::testing::AssertionFailure() << "no boss: " << h.firstDifference.describe();
    bornFrame = h.frames;
    copy = h.onClient<BossHenterpriseA>(0, boss->objectUID);
    return ::testing::AssertionSuccess();
  }
  double since() const { return double(h.frames - bornFrame) * kStep; }

  // A player's shockwave over the boss that kills it on every side.
  void killBoss() {
    h.asServer([&] {
      auto* wave = new Shockwave();
      h.serverRole().registerObject(wave);
      wave->construct(player, boss->position + V3{0, 1200, 0}, 200.0f, 1000000, 1000000, 0x20, 8.0f);
      wave->sendNetPostReplicate();
      wave->sendNetPostReplicateLate();
      server->playerBulletLayer->sendAddChild(wave);
    });
  }

  EngineWithTexts texts;
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = true}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  BossHenterpriseA* boss = nullptr;
  BossHenterpriseA* copy = nullptr;
  int bornFrame = 0;
};

TEST(BossHenterpriseFight, TheOpeningKeepsItsTimesAndTheSweepDropsEggsUntilTheMovesEnd) {
  FightInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(play.toTheBoss());
  Wave* wave = play.server->getCurrentWave();
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(wave->bBossWave);
  EXPECT_EQ(wave->music, 5);
  EXPECT_EQ(wave->zoom, 2.0f);
  EXPECT_EQ(play.boss->state, BossHenterpriseA::STATE_ENTER);
  EXPECT_EQ(play.copy->state, BossHenterpriseA::STATE_ENTER);
  EXPECT_EQ(play.boss->maxHealth, 60000);
  const float hh = play.server->getPlayfieldRect().top;

  // When each state was first seen on the server, the taper pairs' times and
  // the egg drops of the sweep.
  std::vector<std::pair<int32_t, double>> states;
  std::vector<double> taperTimes, eggTimes;
  int tapers = 0;
  int32_t drops = 0;
  bool idleAtPause = false;
  const bool paused = h.runUntil(
      [&] {
        const int32_t s = play.boss->state;
        if (states.empty() || states.back().first != s) {
          states.emplace_back(s, play.since());
          if (s == BossHenterpriseA::STATE_PAUSE)
            idleAtPause = !play.boss->navigator->currentCommand && !play.boss->navigator->pFirstChild;
        }
        const int t = countOfClass<BulletTaper3>(play.server->enemyBulletLayer);
        if (t > tapers) {
          taperTimes.push_back(play.since());
          for (ChildIterator it(play.server->enemyBulletLayer); !it.bAtEnd; it.step())
            if (auto* beam = dynamic_cast<BulletTaper3*>(it.get<QelBase>())) {
              EXPECT_NEAR(beam->heading, -kPi / 2.0f, 1e-5f) << "straight down";
            }
        }
        tapers = t;
        // A drop advances the counter (eggs dropped above the top edge go at once).
        if (s == BossHenterpriseA::STATE_SWEEP && play.boss->attackCounter > drops) eggTimes.push_back(play.since());
        drops = s == BossHenterpriseA::STATE_SWEEP ? play.boss->attackCounter : 0;
        return s == BossHenterpriseA::STATE_PAUSE;
      },
      40 * 60);
  ASSERT_FALSE(h.firstDifference) << "at " << play.since() << " s, state " << play.boss->state << ": "
                                  << h.firstDifference.describe();
  ASSERT_TRUE(paused) << "state " << play.boss->state;
  // The opening: 1 at the build, then 2, 3, 4 and the volley's re-entry
  // step (state 0) at 11.0; 6 after the fourth pair; the sweep 5 s later.
  const std::vector<std::pair<int32_t, double>> wanted{{1, 0.0},  {2, 4.0},  {3, 6.0},   {4, 10.0},
                                                       {0, 11.0}, {5, 11.75}, {6, 12.75}, {7, 17.75}};
  ASSERT_GE(states.size(), wanted.size() + 1);
  for (size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_EQ(states[i].first, wanted[i].first) << i;
    EXPECT_NEAR(states[i].second, wanted[i].second, 0.15) << "state " << wanted[i].first;
  }
  EXPECT_EQ(states[wanted.size()].first, BossHenterpriseA::STATE_PAUSE);
  EXPECT_TRUE(idleAtPause);
  // Four pairs, a quarter second apart from 11.0.
  ASSERT_EQ(taperTimes.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(taperTimes[i], 11.0 + 0.25 * double(i), 0.15) << i;
  EXPECT_EQ(tapers, 0) << "each beam lives 1 s";
  // Egg pairs every quarter second through the sweep (the frame after the
  // quarter second has passed).
  ASSERT_GE(eggTimes.size(), 8u);
  // The first pair as the sweep begins (each state's delay ends in the frame
  // after it has run out, so the times lag a frame per state).
  EXPECT_NEAR(eggTimes.front(), states[wanted.size() - 1].second, kStep / 2);
  for (size_t i = 1; i < eggTimes.size(); ++i) {
    EXPECT_GE(eggTimes[i] - eggTimes[i - 1], 0.25 - 1e-9) << i;
    EXPECT_LE(eggTimes[i] - eggTimes[i - 1], 0.25 + 1.5 * kStep) << i;
  }
  // The sweep ends at the waiting point 256 above the top edge.
  EXPECT_NEAR(play.boss->position.x, 0.0f, 1.0f);
  EXPECT_NEAR(play.boss->position.y, hh + 256.0f, 1.0f);
  ASSERT_FALSE(h.runFrames(90)) << h.firstDifference.describe();
  EXPECT_EQ(play.boss->state, BossHenterpriseA::STATE_REENTER) << "the launches have begun";
}

// Three whole cycles after the opening. Each sweep flies the curve to a
// point of the waiting line, then dives through the screen centre, where the
// hit sphere reaches down into the play field, and back out to the waiting
// point, where the launches and the swarm begin; the client's boss flies the
// same track.
TEST(BossHenterpriseFight, EverySweepDivesThroughTheScreenCentreAndTheLaunchesStartFromTheWaitingPoint) {
  FightInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(play.toTheBoss());
  const GameWorld::Rect field = play.server->getPlayfieldRect();
  const float hw = field.right, hh = field.top;
  ASSERT_EQ(hh, 480.0f) << "the zoom of wave 9";
  struct Sweep {
    V3 lineStart;           // where the forward path took over
    float lowest = 1e9f;    // the lowest y of the track
    float nearest = 1e9f;   // the nearest approach to the centre
    float reachIn = 1e9f;   // the lowest bottom of the hit sphere
    int framesInReach = 0;  // frames with the hit sphere's bottom inside the field
    V3 end;                 // where the sweep ended
  };
  std::vector<Sweep> sweeps;
  std::vector<V3> swarmsFrom;
  float offWaitingPoint = 0.0f;
  int32_t last = play.boss->state;
  float drift = 0.0f;
  const bool cycled = h.runUntil(
      [&] {
        const BossHenterpriseA& b = *play.boss;
        const bool entered = b.state != last;
        if (entered && last == BossHenterpriseA::STATE_SWEEP && !sweeps.empty()) sweeps.back().end = b.position;
        if (entered && b.state == BossHenterpriseA::STATE_SWEEP) sweeps.emplace_back();
        if (entered && b.state == BossHenterpriseA::STATE_SWARM) swarmsFrom.push_back(b.position);
        last = b.state;
        // From the pause through the launches and the swarm the boss rocks
        // at the waiting point.
        if (b.state != BossHenterpriseA::STATE_SWEEP && !sweeps.empty())
          offWaitingPoint = std::max(offWaitingPoint, (b.position - V3(0.0f, hh + 256.0f, 0.0f)).length());
        drift = std::max(drift, (b.position - play.copy->position).length());
        if (b.state != BossHenterpriseA::STATE_SWEEP || sweeps.empty()) return sweeps.size() > 3;
        Sweep& sweep = sweeps.back();
        if (dynamic_cast<NavGotoBezierForward*>(b.navigator->currentCommand) && sweep.lowest > 1e8f)
          sweep.lineStart = b.position;
        if (!dynamic_cast<NavGotoBezierForward*>(b.navigator->currentCommand)) return false;
        sweep.lowest = std::min(sweep.lowest, b.position.y);
        sweep.nearest = std::min(sweep.nearest, b.position.length());
        const HitSphere* sphere = static_cast<const HitSphere*>(b.hitSpheres.pFirstChild);
        const float bottom = sphere->center.y - sphere->radius;
        sweep.reachIn = std::min(sweep.reachIn, bottom);
        if (bottom < hh) ++sweep.framesInReach;
        return false;
      },
      120 * 60);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(cycled) << sweeps.size() << " sweeps";
  sweeps.pop_back();  // the fourth has only begun
  ASSERT_EQ(swarmsFrom.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Sweep& sweep = sweeps[i];
    SCOPED_TRACE("sweep " + std::to_string(i + 1));
    // The curve ends on the waiting line, within 0.8 of the half-width.
    EXPECT_NEAR(sweep.lineStart.y, hh + 256.0f, 2.0f);
    EXPECT_LE(std::fabs(sweep.lineStart.x), 0.8f * hw + 2.0f);
    // Through the centre and well inside the play field.
    EXPECT_LT(sweep.nearest, 2.0f);
    EXPECT_LT(sweep.lowest, 2.0f);
    EXPECT_LT(sweep.reachIn, 0.0f) << "the hit sphere reaches below the centre";
    EXPECT_GT(double(sweep.framesInReach) * kStep, 5.0) << "seconds in the shots' reach";
    // Back out to the waiting point, where the launches begin.
    EXPECT_NEAR(sweep.end.x, 0.0f, 2.0f);
    EXPECT_NEAR(sweep.end.y, hh + 256.0f, 2.0f);
    EXPECT_NEAR(swarmsFrom[i].x, 0.0f, 4.0f);
    EXPECT_NEAR(swarmsFrom[i].y, hh + 256.0f, 4.0f);
  }
  EXPECT_LT(offWaitingPoint, 4.0f) << "the jolts are small";
  // The random points of the line differ from sweep to sweep.
  EXPECT_NE(sweeps[0].lineStart.x, sweeps[1].lineStart.x);
  EXPECT_LT(drift, 2.0f) << "the client's boss flies the same track";
}

class BossHenterpriseKill : public ::testing::TestWithParam<int32_t> {};

TEST_P(BossHenterpriseKill, PointsDropsAndTheRetreatingWreckThatHoldsTheWaveUntilItIsGone) {
  const int32_t difficulty = GetParam();
  FightInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(play.toTheBoss());
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  const float hh = play.server->getPlayfieldRect().top;
  play.server->difficulty = play.client->difficulty = difficulty;
  // In the great beam, tilted a little on both sides so that the wreck's
  // tilt shows.
  ASSERT_TRUE(h.runUntil([&] { return play.boss->state == BossHenterpriseA::STATE_BEAM; }, 10 * 60));
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  ASSERT_EQ(countOfClass<BulletElectricityArc2>(play.client->enemyBulletLayer), 1);
  h.asServer([&] { play.boss->angleOffset = 0.25f; });
  h.asClient(0, [&] { play.copy->angleOffset = 0.25f; });
  const int32_t score = play.player->score;
  const int atoms = countOfClass<CollectibleAtom>(play.server->dropLayer);
  const int gifts = countOfClass<CollectibleGift>(play.server->dropLayer);
  const int32_t uid = play.boss->objectUID;
  play.killBoss();
  BossHenterpriseD* wreck = nullptr;
  ASSERT_TRUE(h.runUntil([&] { return (wreck = findIn<BossHenterpriseD>(play.server->enemyLayer)) != nullptr; }, 60))
      << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<BossHenterpriseA>(uid), nullptr);
  EXPECT_EQ(play.player->score - score, 25000 * int32_t(std::pow(3, difficulty)));
  EXPECT_EQ(countOfClass<CollectibleAtom>(play.server->dropLayer), atoms + 1);
  EXPECT_EQ(countOfClass<CollectibleGift>(play.server->dropLayer), gifts + 1);
  EXPECT_EQ(play.server->enemyBulletLayer->getChildCount(), 0);
  EXPECT_EQ(play.client->enemyBulletLayer->getChildCount(), 0);
  const int32_t wreckUid = wreck->objectUID;
  ASSERT_FALSE(h.runFrames(45)) << h.firstDifference.describe();
  auto* wreckCopy = h.onClient<BossHenterpriseD>(0, wreckUid);
  ASSERT_NE(wreckCopy, nullptr);
  for (BossHenterpriseD* d : {wreck, wreckCopy}) {
    EXPECT_FALSE(d->bFinal);
    EXPECT_FALSE(d->bCountsAsEnemy);
    EXPECT_TRUE(d->bCountsForWave);
    EXPECT_NEAR(d->angleOffset, 0.25f, 1e-3f);
    EXPECT_EQ(d->state, BossHenterpriseD::STATE_EXPLODE);
  }
  auto& hud = static_cast<ContextHud&>(*h.clientRoot(0)->getGameController()->contextHud);
  EXPECT_EQ(hud.shownText(1), u"Success!");
  EXPECT_EQ(hud.shownText(2), u"The Henterprise retreats");
  EXPECT_EQ(play.client->music, 0) << "the music fades";
  // The messages go after 3 s; the wreck flies on, and the wave with it.
  ASSERT_FALSE(h.runFrames(int(3.0 / kStep))) << h.firstDifference.describe();
  EXPECT_TRUE(hud.shownText(1).empty());
  V3 last;
  const bool gone = h.runUntil(
      [&] {
        BossHenterpriseD* d = h.onServer<BossHenterpriseD>(wreckUid);
        if (!d) return true;
        last = d->position;
        EXPECT_EQ(play.server->state, GameWorld::GAMESTATE_WAVE_PLAY);
        return false;
      },
      20 * 60);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(gone);
  EXPECT_NEAR(last.x, 0.0f, 1.0f);
  EXPECT_NEAR(last.y, hh + 550.0f, 2.0f);
  ASSERT_TRUE(h.runUntil([&] { return play.server->state == GameWorld::GAMESTATE_WAVE_DONE; }, 60))
      << "the wave ends once the wreck is gone";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BossHenterpriseKill, ::testing::Values(0, 1, 2));

TEST(BossHenterpriseWreck, TheDestructionShowsNoMessageAndEndsInItsGreatExplosions) {
  FightInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  BossHenterpriseD* wreck = nullptr;
  h.asServer([&] {
    wreck = new BossHenterpriseD();
    h.serverRole().registerObject(wreck);
    wreck->begin(0.0f, true);
    wreck->sendNetPostReplicate();
    wreck->sendNetPostReplicateLate();
    play.server->enemyLayer->sendAddChild(wreck);
    wreck->navigator->setPosition(V3{0, 0, 0}, 0.0f, nullptr);
  });
  const int begun = h.frames;
  const int32_t uid = wreck->objectUID;
  auto& hud = static_cast<ContextHud&>(*h.clientRoot(0)->getGameController()->contextHud);
  // The states seen on the server before each frame, when the wreck went,
  // and the most smoke bursts that the client's effect layer gained in one
  // frame (a hull explosion adds one, the great explosions six).
  std::vector<std::pair<int32_t, double>> states;
  double goneAt = -1.0;
  int32_t musicInExplosions = -1;
  int bursts = countOfClass<SmokeBurst>(play.client->effectLayer), mostNewBursts = 0;
  const bool gone = h.runUntil(
      [&] {
        const int n = countOfClass<SmokeBurst>(play.client->effectLayer);
        mostNewBursts = std::max(mostNewBursts, n - bursts);
        bursts = n;
        BossHenterpriseD* d = h.onServer<BossHenterpriseD>(uid);
        if (!d) {
          goneAt = double(h.frames - begun) * kStep;
          return true;
        }
        if (states.empty() || states.back().first != d->state) {
          states.emplace_back(d->state, double(h.frames - begun) * kStep);
          if (d->state == BossHenterpriseD::STATE_EXPLODE) musicInExplosions = play.client->music;
        }
        EXPECT_NE(hud.shownText(1), u"Success!");
        EXPECT_NE(hud.shownText(2), u"The Henterprise retreats");
        return false;
      },
      20 * 60);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(gone);
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[1].first, BossHenterpriseD::STATE_BURN);
  EXPECT_NEAR(states[1].second, 0.1, 0.05);
  EXPECT_EQ(states[2].first, BossHenterpriseD::STATE_EXPLODE);
  EXPECT_NEAR(states[2].second, 0.6, 0.05);
  // State 3 marks it dead in the tick it begins.
  EXPECT_NEAR(goneAt, 13.6, 0.1);
  EXPECT_GE(mostNewBursts, 6) << "the six great explosions";
  EXPECT_EQ(musicInExplosions, 0) << "the music fades in state 1";
}

}  // namespace

}  // namespace BossHenterpriseFightTest
