// The wave of the five arches: its build census (alike on both sides,
// nothing sent, two draws per Morblet), the arches' points, the two
// danger-zone strips that only the clients show, the wave played unshot
// (no Clean sweep) and shot clean (the Clean sweep for all 160), and the
// whole wave in lock step under the scripted pilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "gfx/Quad.h"
#include "enemies/Morblet.h"
#include "enemies/Shockwave.h"
#include "enemies/MorblingEnemy.h"
#include "ingame/WarningStrip.h"
#include "nav/AnimatedPath.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/ProfileData.h"
#include "world/Wave.h"

namespace WaveSurfingTest {

namespace {

// Plays one wave from several angles, each test with a harness of its own. The first two drive the
// build directly, by census or by stepping the controller's states by hand, and look at what was
// made. The others start a game, send the server to the wave and run frames until a condition
// holds or a frame limit is reached. SoloGame holds the harness and the pointers into it for the
// solo tests, while the last test sets up a game of type 2 itself. Tests that depend on both sides
// agreeing check the harness's firstDifference.
constexpr int32_t kWave = 5;

// Looks at the layer's direct children, hidden ones included, and keeps their order. The
// danger-zone test relies on that order when it takes the first strip as the left one.
std::vector<WarningStrip*> stripsIn(QelBase* layer) {
  std::vector<WarningStrip*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>())) found.push_back(s);
  return found;
}

TEST(WaveSurfing, TheBuildIsAlikeOnBothSidesSendsNothingAndDrawsOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, kWave);
  EXPECT_EQ(census.firstDifference, "");
  for (const WaveCensus::Trace* trace : {&census.server, &census.client}) {
    SCOPED_TRACE(trace == &census.server ? "server" : "client");
    EXPECT_EQ(trace->count("sent "), 0);
    EXPECT_EQ(trace->count("state 6 W 400 H 240"), 1);
    WaveCensus::Trace built;
    // Cuts the trace down to the part from the creation call on, so that lines traced by the
    // set-up before it do not enter the counts.
    built.lines = trace->from("call RPC_Wave_createWave");
    // The counts hang together: 96 Morblets and 64 Morblings make 160 enemies, each total of 160
    // below is one per enemy, and 320 started commands are two per enemy. The 15 segment calls are
    // three for each of 5 arches, and 192 draws are two for each of 96 Morblets. A change to the
    // group sizes has to move these numbers together.
    const struct {
      const char* prefix;
      int count;
    } counts[] = {{"register AnimatedPath ", 5},
                  {"call RPC_AnimatedPath_addSegment", 15},
                  {"register EnemyGeneratorN ", 1},
                  {"register EnemyGenerator ", 4},
                  {"register EnemyGroup ", 64},
                  {"register Morblet ", 96},
                  {"register MorblingEnemy ", 64},
                  {"register NavFollowPathBetween ", 160},
                  {"call RPC_NavFollowPathBetween_setFlag", 80},
                  {"register NavKill ", 160},
                  {"call RPC_Navigator_startCommand", 320},
                  {"draw ", 192}};
    for (const auto& c : counts) EXPECT_EQ(built.count(c.prefix), c.count) << c.prefix;
    // Every draw falls between a Morblet's construct and its first set-up call.
    bool bInConstruct = false;
    for (const std::string& line : built.lines) {
      // Searching backwards from position 0 can match at the very start alone, so this is a prefix
      // test. The flag is updated before the draw is checked, so each draw is judged by the last
      // construct or skin call above it.
      if (line.rfind("call RPC_Morblet_construct", 0) == 0) bInConstruct = true;
      if (line.rfind("call RPC_Morblet_setSkinStyle", 0) == 0) bInConstruct = false;
      if (line.rfind("draw ", 0) == 0) {
        EXPECT_TRUE(bInConstruct) << line;
      }
    }
  }
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(WaveSurfing, TheArchesRiseFromTheCentreLineToFeetBelowTheBottomAndACrestHighUp) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_NE(gc, nullptr);
  std::vector<AnimatedPath*> arches;
  int enemies = -1;
  std::vector<std::vector<V3>> points;
  WaveCensus::Trace trace;
  // Builds the wave on the server alone by calling the local methods and entering the set-up and
  // creation states by hand, without running frames. Everything needed later is copied out inside
  // the block, because the wave is cleared at its end.
  WaveCensus::record(h, h.serverRole(), [&] {
    const int enemiesBefore = gc->enemyLayer->getChildCount();
    gc->local_setWave(kWave);
    gc->state = GameController::GAMESTATE_WAVE_SETUP;
    gc->local_onStateChange();
    gc->state = GameController::GAMESTATE_WAVE_CREATE;
    gc->local_onStateChange();
    enemies = gc->enemyLayer->getChildCount() - enemiesBefore;
    for (ChildIterator it(gc->enemyLayerBack, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* arch = dynamic_cast<AnimatedPath*>(it.get<QelBase>())) {
        EXPECT_EQ(arch->speed, 0.0f);
        std::vector<V3> vertices;
        // The bound is inclusive because a path of n segments has n + 1 vertices: two segments
        // give the three points expected below, foot, crest and foot. The second output of
        // getVertex is not used.
        for (int32_t v = 0; v <= arch->path.getSegmentCount(); ++v) {
          V3 p, t;
          arch->path.getVertex(v, &p, &t);
          vertices.push_back(p);
        }
        points.push_back(vertices);
      }
    // Clears the wave after the enemy count and the points have been taken; clearing it earlier
    // would leave nothing to measure.
    if (Wave* w = gc->getCurrentWave()) w->local_clearWave();
  }, trace);
  EXPECT_EQ(enemies, 1) << "only the outer generator";
  ASSERT_EQ(points.size(), 5u);
  // Checks the first, middle and last arch. From one checked arch to the next the feet drop by 138
  // and the crest rises by 90, starting from a flat line at 0. The coordinates are whole numbers
  // that a float holds exactly, so they can be compared without a tolerance.
  const struct {
    int arch;
    float foot, crest;
  } cases[] = {{0, 0.0f, 0.0f}, {2, -138.0f, 90.0f}, {4, -276.0f, 180.0f}};
  for (const auto& c : cases) {
    ASSERT_EQ(points[size_t(c.arch)].size(), 3u) << c.arch;
    EXPECT_EQ(points[size_t(c.arch)][0], (V3{-440.0f, c.foot, 0.0f})) << c.arch;
    EXPECT_EQ(points[size_t(c.arch)][1], (V3{0.0f, c.crest, 0.0f})) << c.arch;
    EXPECT_EQ(points[size_t(c.arch)][2], (V3{440.0f, c.foot, 0.0f})) << c.arch;
  }
}

struct SoloGame {
  explicit SoloGame(double step = 1.0 / 60) : h({.gameType = 0, .clients = 1, .timeStep = step}) {
    // The chapter goes into the profile before start(), and the controllers and the player are
    // looked up after it, when the roots exist. Keep this order.
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot()->getGameController();
    client = h.clientRoot(0)->getGameController();
    player = firstPlayer(h.serverRoot());
    // Lives to spare, so that the wave is played to its end whatever hits the ship.
    h.asServer([&] { player->setLives(99); });
  }
  // Asks for the wave as the server, through setWave. The wave is not in play when this returns;
  // the caller still has to run frames.
  void toTheWave() {
    h.asServer([&] { server->setWave(kWave); });
  }
  GameSessionHarness h;
  GameController* server = nullptr;
  GameController* client = nullptr;
  PlayerInfo* player = nullptr;
};

TEST(WaveSurfing, TheTwoDangerZonesStandLeftAndRightOfTheCentreOnTheClientsOnly) {
  SoloGame game;
  GameSessionHarness& h = game.h;
  game.toTheWave();
  // Waits for the strips themselves and not for a wave state, for at most 600 frames, which is ten
  // seconds at 1/60 s a frame.
  ASSERT_TRUE(h.runUntil([&] { return stripsIn(game.client->underlayLayer).size() == 2; }, 10 * 60))
      << h.firstDifference.describe();
  const std::vector<WarningStrip*> strips = stripsIn(game.client->underlayLayer);
  EXPECT_EQ(strips[0]->position, (V3{-320.0f, 0.0f, 0.0f}));
  EXPECT_EQ(strips[1]->position, (V3{320.0f, 0.0f, 0.0f}));
  // Radius 100: the ring of a danger zone of that radius.
  std::unique_ptr<WarningStrip> expected(WarningStrip::makeDangerZone(V3(), 100.0f));
  const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
  ASSERT_NE(ring, nullptr);
  for (WarningStrip* s : strips) {
    // The colour's own (its alpha runs the fade).
    EXPECT_EQ(s->color & 0xFFFFFFu, WarningStrip::DANGER_ZONE_COLOUR & 0xFFFFFFu);
    const auto* shown = dynamic_cast<Quad*>(s->pSkin);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, ring->width);
  }
  EXPECT_TRUE(stripsIn(game.server->underlayLayer).empty());
}

// Frames until the server has finished the wave and both sides have seen it.
template <class F>
bool toTheWaveDone(SoloGame& game, F&& eachFrame, int maxFrames) {
  return game.h.runUntil(
      [&] {
        // The callback runs before the states are tested, so it also sees the frame on which the
        // wave is found done. The score bookkeeping of the Clean sweep test depends on this.
        eachFrame();
        return game.server->state == GameWorld::GAMESTATE_WAVE_DONE &&
               game.client->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      maxFrames);
}

TEST(WaveSurfing, UnshotEveryMemberRidesOnceAndIsGoneWithoutACleanSweep) {
  // A step of 0.05 s makes 20 frames a second, so the limit of 90 * 20 frames below is 90 seconds
  // of play.
  SoloGame game(0.05);
  GameSessionHarness& h = game.h;
  game.toTheWave();
  const int32_t spawnedBefore = game.server->waveStats.enemiesSpawned;
  const int32_t tally = game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  // The pilot keeps the ship low and out of the way, never firing.
  WavePilot pilot(h);
  pilot.bFire = false;
  int most = 0;
  const bool bDone = pilot.flyUntil(
      [&] {
        most = std::max(most, int(WavePilot::enemiesInPlay(*game.server).size()));
        return game.server->state == GameWorld::GAMESTATE_WAVE_DONE &&
               game.client->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      90 * 20);
  // A difference between the sides is asserted before the timeout, so that a run that went apart
  // is reported as such and not just as a wave that did not end.
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << game.server->state;
  EXPECT_EQ(game.server->waveStats.enemiesSpawned - spawnedBefore, 160);
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 0);
  EXPECT_EQ(game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP], tally);
  // A group every 0.35 s for 6 s rides: about seventeen groups at once.
  EXPECT_GE(most, 30);
}

TEST(WaveSurfing, ShotCleanItPaysTheCleanSweepForAllOneHundredAndSixty) {
  SoloGame game(0.05);
  GameSessionHarness& h = game.h;
  // No extra life's bonus mixes into the score.
  game.player->nextExtraLifeScore = firstPlayer(h.clientRoot(0))->nextExtraLifeScore = 1 << 30;
  game.toTheWave();
  const int32_t tally = game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  int32_t scoreBeforeDone = 0;
  const bool bDone = toTheWaveDone(
      game,
      [&] {
        // Keeps the last score seen before the wave is done. Points for the kills are already in
        // it, so the final difference is what the end of the wave pays.
        if (game.server->state != GameWorld::GAMESTATE_WAVE_DONE) scoreBeforeDone = game.player->score;
        // Every member on the screen shot down by a blast of the player's
        // that covers the play field, a new one every tenth of a second.
        if (h.frames % 2 != 0 || game.server->state != GameWorld::GAMESTATE_WAVE_PLAY) return;
        h.asServer([&] {
          auto* blast = new Shockwave();
          // The blast is registered before it is constructed, then its state is sent, and it joins
          // the bullet layer last, so that it is complete when it starts to take part in the game.
          h.serverRole().registerObject(blast);
          blast->construct(game.player, V3{}, 1000.0f, 100000, 100000, 0x20, 20.0f);
          blast->sendNetPostReplicate();
          blast->sendNetPostReplicateLate();
          game.server->playerBulletLayer->sendAddChild(blast);
        });
      },
      60 * 60);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << game.server->state;
  EXPECT_EQ(game.server->waveStats.enemiesKilled, 160);
  EXPECT_EQ(game.server->waveStats.enemiesSpawned, 160);
  EXPECT_EQ(game.server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP], tally + 1);
  // Kind 9 for the 160 killed, at 150 points each.
  EXPECT_EQ(game.player->score - scoreBeforeDone, 150 * 160);
}

TEST(WaveSurfing, ThePilotFliesTheWholeWaveInLockStepToItsEnd) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 0.05});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] {
    // Gives the spare lives to each player in the list, and does it on the server before the wave
    // is set.
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(99);
    h.serverRoot()->getGameController()->setWave(kWave);
  });
  WavePilot pilot(h);
  int most = 0;
  const bool bDone = pilot.flyUntil(
      [&] {
        // Counts the enemies on the client, where the unshot test counts them on the server, so
        // the bound also shows that the stream of enemies reached the client.
        most = std::max(most, int(WavePilot::enemiesInPlay(*client).size()));
        return server->state == GameWorld::GAMESTATE_WAVE_DONE && client->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      90 * 20);
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "server state " << server->state << ", " << WavePilot::enemiesInPlay(*server).size()
                     << " in play";
  EXPECT_GE(most, 30);
  EXPECT_GT(server->waveStats.enemiesKilled, 0) << "the pilot shot some";
  // Equal positions in the shared random sequence mean that both sides drew equally often over the
  // whole wave. One extra draw on either side would shift every later draw there.
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace

}  // namespace WaveSurfingTest
