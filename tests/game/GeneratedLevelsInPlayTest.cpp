// The level generator's files in play, in solo games on the level planets:
// wave 30's first trigger spawns its generator's morblings once; water's
// floor crashes a ship flown into it and bounces a falling pick-up; wave 70
// makes the ship say the storm line once; with the quick files chapters 4, 6
// and 8 fly on by themselves to waves 40, 60 and 80; the boss wave of
// chapters 4, 6, 8 and 11 spawns the planet's boss; the water boss wave ends
// once its boss is shot down and the camera reaches the next wave's node.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "LevelGenerator.h"
#include "bosses/BossCave2.h"
#include "bosses/BossCoop2.h"
#include "bosses/BossIce2.h"
#include "bosses/BossJellyfish2.h"
#include "bullets/BulletBolt.h"
#include "editor/EditorEnemyGenerator.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "editor/EditorTrigger.h"
#include "engine/Console.h"
#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "enemies/Enemy.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGlueToGrid.h"
#include "nav/Navigator.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/Jellyfish.h"
#include "enemies/Submarine.h"
#include "language/Language.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "pickups/CollectibleFood.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/GeneratedLevels.h"
#include "support/game/IceBossPictures.h"
#include "support/game/ShipsInPlay.h"
#include "waves/WaveEditorLevel.h"
#include "world/GameController.h"

namespace GeneratedLevelsInPlayTest {

namespace {

constexpr int SERVER = GameSessionHarness::SERVER;

EditorLevel* levelOf(GameController* gc) { return dynamic_cast<EditorLevel*>(gc->level.get()); }

EditorTrigger* firstTrigger(GameController* gc) {
  return static_cast<EditorTrigger*>(static_cast<QelBase*>(levelOf(gc)->triggerList->pFirstChild));
}

// A solo game from the chapter's start, on the level files of the build
// (mounted as the program's loader mounts them). The comparison of the
// worlds is left to the lockstep tests.
struct LevelPlay {
  explicit LevelPlay(int32_t chapter, double step = 1.0 / 60) : h({.gameType = 0, .timeStep = step, .bCompare = false}) {
    h.profile().startChapter = chapter;
    h.start();
    gc = h.serverRoot()->getGameController();
    client = h.clientRoot(0)->getGameController();
  }
  bool runUntilLevelWave(int32_t wave) {
    return h.runUntil([&] {
      return gc->state == GameController::GAMESTATE_WAVE_PLAY && gc->wave == wave &&
             dynamic_cast<WaveEditorLevel*>(gc->currentWave.get());
    }, 90 * 60);
  }
  PlayerObject* ship(MyRootObject* root) { return PlayerObject::of(firstPlayer(root)); }

  GameSessionHarness h;
  GameController* gc = nullptr;
  GameController* client = nullptr;
};

}  // namespace

TEST(GeneratedLevelsInPlay, WaveThirtysFirstTriggerSpawnsItsMorblingsOnce) {
  LevelPlay play(4);
  GameController* gc = play.gc;
  ASSERT_TRUE(play.runUntilLevelWave(30));
  ASSERT_TRUE(levelOf(gc));
  EditorTrigger* trigger = firstTrigger(gc);
  auto* generator = dynamic_cast<EditorEnemyGenerator*>(trigger->pSpawned[0].get());
  ASSERT_TRUE(generator);
  ASSERT_TRUE(play.h.runUntil([&] { return trigger->fired; }, 20 * 60));
  std::set<int32_t> generators, members;
  // The members leave one by one and fly their path in six seconds.
  for (int f = 0; f < 10 * 60; ++f) {
    play.h.frame();
    for (ChildIterator it(gc->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      auto* group = dynamic_cast<EnemyGenerator*>(it.get<QelBase>());
      if (!group) continue;
      generators.insert(group->objectUID);
      // The released members fly as the generator's children.
      for (ChildIterator m(group, CHILD_INCLUDE_HIDDEN); !m.bAtEnd; m.step())
        if (auto* enemy = dynamic_cast<Enemy*>(m.get<QelBase>())) members.insert(enemy->objectUID);
    }
  }
  EXPECT_EQ(generators.size(), 1u);
  EXPECT_EQ(int32_t(members.size()), generator->instancesToSpawn);
  EXPECT_EQ(gc->wave, 30);
}

TEST(GeneratedLevelsInPlay, WatersFloorCrashesAShipFlownIntoItAndBouncesFood) {
  LevelPlay play(4);
  GameController* gc = play.gc;
  ASSERT_TRUE(play.runUntilLevelWave(30));
  ASSERT_TRUE(runUntilShipsInPlay(play.h, true));
  EditorLevel* level = levelOf(gc);
  auto* floor = dynamic_cast<EditorTerrain*>(static_cast<QelBase*>(level->terrainList->pFirstChild));
  ASSERT_TRUE(floor);
  PlayerObject* ship = play.ship(play.h.serverRoot());
  play.h.asServer([&] {
    // Above the floor the ship flies on; ten units under its upper edge it crashes.
    const V3 camera = level->getCameraPosition();
    const float bottom = camera.y - LevelGenerator::kViewHalfHeight;
    const auto playPoint = [&](float y) { return level->convertToPlayfield(gc->contextPlayfield, V3(camera.x, y, 0)); };
    ship->position = playPoint(bottom + LevelGenerator::kFloorBand + 20.0f);
    ship->checkTerrainCollisions();
    EXPECT_EQ(ship->state, PlayerObject::STATE_IN_PLAY);
    ship->position = playPoint(bottom + 0.2f * LevelGenerator::kFloorBand - 10.0f);
    ship->checkTerrainCollisions();
    EXPECT_EQ(ship->state, PlayerObject::STATE_DESTROYED);

    // Food falling into the floor bounces up; above it it falls on.
    CollectibleFood food;
    food.velocity = V3(30.0f, -120.0f, 0.0f);
    EXPECT_FALSE(food.checkTerrainBounces(playPoint(bottom + LevelGenerator::kFloorBand + 20.0f)));
    EXPECT_EQ(food.velocity.y, -120.0f);
    EXPECT_TRUE(food.checkTerrainBounces(playPoint(bottom + 0.2f * LevelGenerator::kFloorBand - 2.0f)));
    EXPECT_GT(food.velocity.y, 0.0f);
  });
}

TEST(GeneratedLevelsInPlay, WaveSeventyMakesTheSoloShipSayTheStormLineOnce) {
  EngineWithTexts texts;
  LevelPlay play(8);
  GameController* gc = play.gc;
  const UString storm = UString(qelCore->pLanguage->getText(u"BUBBLESTORM"));
  ASSERT_FALSE(storm.empty());
  ASSERT_TRUE(play.runUntilLevelWave(70));
  EditorTrigger* first = firstTrigger(gc);
  auto* second = static_cast<EditorTrigger*>(static_cast<QelBase*>(first->pNext));
  PlayerObject* ship = play.ship(play.h.clientRoot(0));
  int said = 0;
  bool bFirstFired = false;
  UString last;
  // Through wave 70 and on past wave 71's trigger (the seek into wave 71
  // re-arms wave 70's).
  const bool bPast = play.h.runUntil([&] {
    if (ship->speech != last && ship->speech == storm) ++said;
    last = ship->speech;
    bFirstFired = bFirstFired || first->fired;
    return second->fired && gc->wave == 71;
  }, 80 * 60);
  EXPECT_TRUE(bFirstFired);
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(play.ship(play.h.serverRoot())->speech.empty()) << "the server says nothing";
  if (!bPast) ADD_FAILURE() << "wave 71's trigger did not fire; the wave is " << gc->wave;
}

// The quick files: every morbling only waits 5 s and goes. Each chapter's ten
// level waves pass by themselves, the camera carrying each to the next wave's
// node.
TEST(GeneratedLevelsInPlay, QuickLevelsFlyChaptersFourSixAndEightOnToTheNextChapterWithoutInput) {
  for (auto [chapter, next] : {std::pair{4, 40}, std::pair{6, 60}, std::pair{8, 80}}) {
    SCOPED_TRACE(chapter);
    GeneratedLevels quick(GeneratedLevels::kOwn, true);
    LevelPlay play(chapter, 1.0 / 20);
    GameController* gc = play.gc;
    const bool bReached = play.h.runUntil([&] { return gc->wave >= next || gc->state == GameController::GAMESTATE_GAME_OVER; },
                                          20 * 400);
    ASSERT_TRUE(bReached) << "stopped at wave " << gc->wave << " in state " << gc->state;
    EXPECT_NE(gc->state, GameController::GAMESTATE_GAME_OVER);
    EXPECT_EQ(gc->wave, next);
  }
}

// Waves 33 to 35 (the chapter's third to fifth) each send one jellyfish
// across the view, on the server and its client alike; the other waves none.
TEST(GeneratedLevelsInPlay, WavesThirtyThreeToThirtyFiveSendOneJellyfishEach) {
  GeneratedLevels quick(GeneratedLevels::kOwn, true);
  LevelPlay play(4, 1.0 / 20);
  GameController* gc = play.gc;
  std::map<int32_t, std::set<int32_t>> seen, seenOnClient;
  auto look = [](GameController* side, std::set<int32_t>& uids) {
    for (ChildIterator it(side->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* j = dynamic_cast<Jellyfish*>(it.get<QelBase>())) uids.insert(j->objectUID);
  };
  const bool bReached = play.h.runUntil([&] {
    look(gc, seen[gc->wave]);
    look(play.client, seenOnClient[gc->wave]);
    return gc->wave >= 36 || gc->state == GameController::GAMESTATE_GAME_OVER;
  }, 20 * 300);
  ASSERT_TRUE(bReached) << "stopped at wave " << gc->wave;
  for (int32_t wave = 30; wave < 36; ++wave) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(seen[wave].size(), wave >= 32 && wave <= 34 ? 1u : 0u);
    EXPECT_EQ(seenOnClient[wave], seen[wave]);
  }
}

TEST(GeneratedLevelsInPlay, WavesThirtyThreeAndThirtySixSendOneSubmarineEachTheSecondMirrored) {
  GeneratedLevels quick(GeneratedLevels::kOwn, true);
  LevelPlay play(4, 1.0 / 20);
  GameController* gc = play.gc;
  // Per wave, the submarines seen and the x scale each showed on a side.
  std::map<int32_t, std::map<int32_t, float>> seen, seenOnClient;
  auto look = [](GameController* side, std::map<int32_t, float>& found) {
    for (ChildIterator it(side->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* s = dynamic_cast<Submarine*>(it.get<QelBase>()); s && s->editorSubmarine.get())
        found[s->objectUID] = s->scale.x;
  };
  const bool bReached = play.h.runUntil([&] {
    look(gc, seen[gc->wave]);
    look(play.client, seenOnClient[gc->wave]);
    return gc->wave >= 37 || gc->state == GameController::GAMESTATE_GAME_OVER;
  }, 20 * 400);
  ASSERT_TRUE(bReached) << "stopped at wave " << gc->wave;
  for (int32_t wave = 30; wave < 37; ++wave) {
    SCOPED_TRACE(wave);
    const bool expected = wave == 33 || wave == 36;
    ASSERT_EQ(seen[wave].size(), expected ? 1u : 0u);
    EXPECT_EQ(seenOnClient[wave], seen[wave]);
    if (expected) {
      EXPECT_EQ(seen[wave].begin()->second, wave == 36 ? -1.0f : 1.0f);
    }
  }
}

// Each level chapter's tenth wave, entered as a saved game enters it, spawns
// its planet's boss from its trigger: one boss, the same object on the
// client, in the enemy layer.
TEST(GeneratedLevelsInPlay, EachLevelChaptersBossWaveSpawnsThePlanetsOneBoss) {
  const struct {
    int32_t chapter;
    int32_t wave;
    bool (*isBoss)(QelBase*);
  } cases[] = {{4, 39, [](QelBase* o) { return dynamic_cast<BossJellyfish2*>(o) != nullptr; }},
               {6, 59, [](QelBase* o) { return dynamic_cast<BossCave2*>(o) != nullptr; }},
               {8, 79, [](QelBase* o) { return dynamic_cast<BossIce2*>(o) != nullptr; }},
               {11, 109, [](QelBase* o) { return dynamic_cast<BossCoop2*>(o) != nullptr; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    LevelPlay play(c.chapter, 1.0 / 30);
    IceBossPictures cubes;
    GameController* gc = play.gc;
    play.h.asServer([&] { gc->setWave(c.wave); });
    std::set<int32_t> server, client;
    const auto look = [&](GameController* side, std::set<int32_t>& uids) {
      for (ChildIterator it(side->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (c.isBoss(it.get<QelBase>())) uids.insert(it.get<Enemy>()->objectUID);
    };
    // Through the trigger's stretch and a few seconds of the fight.
    int32_t afterSpawn = 0;
    const bool bSpawned = play.h.runUntil([&] {
      look(gc, server);
      look(play.client, client);
      if (!server.empty()) ++afterSpawn;
      return afterSpawn > 3 * 30 || gc->state == GameController::GAMESTATE_GAME_OVER;
    }, 30 * 30);
    ASSERT_TRUE(bSpawned) << "no boss by wave " << gc->wave << " " << play.h.firstDifference.describe();
    EXPECT_EQ(gc->wave, c.wave);
    EXPECT_TRUE(dynamic_cast<WaveEditorLevel*>(gc->currentWave.get()));
    EXPECT_EQ(server.size(), 1u);
    EXPECT_EQ(client, server);
  }
}

// Wave 39's jellyfish boss holds its wave while its volleys shoot the first
// ship down and the ship flies in again, and is then the wave's last enemy:
// worn down by the first ship's shots, after its death the camera goes on to
// the next wave's node and the game to wave 40, which the console reports;
// the boss is gone on the client too.
TEST(GeneratedLevelsInPlay, TheWaterBossWaveEndsAfterItsJellyfishBossIsShotDown) {
  LevelPlay play(4, 1.0 / 20);
  GameController* gc = play.gc;
  play.h.asServer([&] { gc->setWave(39); });
  const auto bossOf = [](GameController* side) -> BossJellyfish2* {
    for (ChildIterator it(side->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* boss = dynamic_cast<BossJellyfish2*>(it.get<QelBase>()); boss && !boss->bDead) return boss;
    return nullptr;
  };
  ASSERT_TRUE(play.h.runUntil([&] { return bossOf(gc) != nullptr; }, 40 * 20)) << "no boss by wave " << gc->wave;
  const int32_t uid = bossOf(gc)->objectUID;
  const auto nowForty = [] {
    return std::count(qel->pConsole->lines.begin(), qel->pConsole->lines.end(), UString(u"Wave is now 40"));
  };
  // The boss holds the wave while it lives, its volleys flying until they
  // have shot the ship down and it is back in play.
  PlayerObject* ship = play.ship(play.h.serverRoot());
  std::set<int32_t> bolts;
  bool bDowned = false;
  ASSERT_TRUE(play.h.runUntil([&] {
    for (ChildIterator it(gc->enemyBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (dynamic_cast<BulletBolt5*>(it.get<QelBase>())) bolts.insert(it.get<QelBase>()->objectUID);
    bDowned = bDowned || ship->state == PlayerObject::STATE_DESTROYED;
    return (bDowned && ship->state == PlayerObject::STATE_IN_PLAY) || gc->wave != 39 ||
           gc->state == GameController::GAMESTATE_GAME_OVER;
  }, 35 * 20)) << "the ship was not shot down and back within a cycle";
  ASSERT_EQ(gc->wave, 39) << "the wave ended under the boss";
  ASSERT_NE(gc->state, GameController::GAMESTATE_GAME_OVER);
  EXPECT_FALSE(bolts.empty());
  EXPECT_EQ(nowForty(), 0);
  int frames = 0;
  ASSERT_TRUE(play.h.runUntil([&] {
    if (BossJellyfish2* boss = bossOf(gc); boss && ++frames % 10 == 0)
      play.h.asServer([&] { boss->damage(play.ship(play.h.serverRoot()), 30000, 0, false, boss->position, nullptr); });
    return bossOf(gc) == nullptr;
  }, 60 * 20)) << "the boss outlived the shots";
  ASSERT_TRUE(play.h.runUntil([&] { return gc->wave == 40; }, 60 * 20)) << "the wave held at " << gc->wave;
  // The server and its client each report it, on the one console.
  EXPECT_EQ(nowForty(), 2);
  EXPECT_EQ(play.h.onServer<BossJellyfish2>(uid), nullptr);
  EXPECT_EQ(bossOf(play.client), nullptr);
}

// Wave 34's trigger spawns its grid, then twelve morblets that fly in and
// glue to the grid's knots in water's spiral: every knot of the 4 x 3 grid
// taken once, the client's commands on the same knots.
TEST(GeneratedLevelsInPlay, WaveThirtyFoursMorbletsTakeEveryKnotOfTheGridOnce) {
  LevelPlay play(4, 1.0 / 30);
  GameController* gc = play.gc;
  play.h.asServer([&] { gc->setWave(34); });
  using Knots = std::map<int32_t, std::pair<int32_t, int32_t>>;
  const auto glued = [](GameController* side) {
    Knots knots;
    std::function<void(QelBase*)> visit = [&](QelBase* node) {
      for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        auto* enemy = dynamic_cast<Enemy*>(it.get<QelBase>());
        auto* glue = enemy && enemy->navigator ? dynamic_cast<NavGlueToGrid*>(enemy->navigator->currentCommand) : nullptr;
        if (glue && glue->getGrid()) knots[enemy->objectUID] = {glue->knotX, glue->knotY};
        visit(it.get<QelBase>());
      }
    };
    visit(side->enemyLayer);
    return knots;
  };
  ASSERT_TRUE(play.h.runUntil([&] { return glued(gc).size() == 12 || gc->wave != 34; }, 40 * 30))
      << "glued: " << glued(gc).size();
  const Knots server = glued(gc);
  ASSERT_EQ(server.size(), 12u) << "by wave " << gc->wave;
  std::set<std::pair<int32_t, int32_t>> taken;
  for (const auto& [uid, knot] : server) taken.insert(knot);
  EXPECT_EQ(taken.size(), 12u) << "each knot once";
  EXPECT_EQ(*taken.begin(), std::pair(0, 0));
  EXPECT_EQ(*taken.rbegin(), std::pair(3, 2));
  EXPECT_EQ(glued(play.client), server);
}

}  // namespace GeneratedLevelsInPlayTest
