// The campaign flown chapter by chapter over the LAN, one remote client, at a
// step of a tenth of a second, on the quick level files, with every enemy
// that counts for a wave's end killed as it comes into play: each chapter
// passes from its first wave to the next chapter's first, the last one to
// the end of the game, and the worlds agree after every net tick.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/StringUtils.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/EachMachinesLooks.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace CampaignQuickRunTest {

namespace {

constexpr double kStep = 0.1;
// Game time a chapter may take at most.
constexpr int kMaxFrames = int(900.0 / kStep);

// What keeps the wave going, for a failure's message: the counting enemies
// under the layers (class, UID, health, harmless, spheres).
void describeCounting(QelBase* parent, std::string& out) {
  if (!parent) return;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    describeCounting(object, out);
    if (auto* g = dynamic_cast<EnemyGenerator*>(object); g && g->reserveContainer.hasMember())
      out += " waiting in " + toUtf8(UString(g->getClass()->name)) + "#" + std::to_string(g->objectUID);
    if (auto* g = dynamic_cast<EnemyGeneratorN*>(object); g && g->reserveContainer.hasMember())
      out += " waiting in " + toUtf8(UString(g->getClass()->name)) + "#" + std::to_string(g->objectUID);
    if (auto* e = dynamic_cast<Enemy*>(object); e && e->bCountsForWave)
      out += " " + toUtf8(UString(e->getClass()->name)) + "#" + std::to_string(e->objectUID) + " h" +
             std::to_string(e->health) + (e->bHarmless ? " harmless" : "") + (e->hitSpheres.pFirstChild ? "" : " nosphere");
  }
}

std::string countingLeft(GameWorld* gc) {
  std::string out = "counted " + std::to_string(gc->requiredEnemyCount) + ", optional " +
                    std::to_string(gc->optionalEnemyCount) + ":";
  describeCounting(gc->enemyLayer, out);
  describeCounting(gc->enemyLayerBack, out);
  return out;
}

class CampaignQuickRun : public ::testing::TestWithParam<int32_t> {};

TEST_P(CampaignQuickRun, TheChapterPassesToTheNextAndTheWorldsAgreeAfterEveryNetTick) {
  const int32_t chapter = GetParam();
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = kStep, .killOnSpawn = true, .bQuickLevels = true});
  ignoreEachMachinesLooks(h.comparer, chapter);
  h.profile().startChapter = chapter;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(std::filesystem::exists(toUtf8(theGlobal->dataFilePath + u".levels.o1")))
      << "the build writes the quick level files";
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  ASSERT_EQ(server->wave, 10 * (chapter - 1));
  // The ship stands still where the waves fly in: what rams it or shoots it
  // before it is killed costs lives, and the run flies on.
  h.asServer([&] {
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(99);
  });

  int32_t lastWave = server->wave;
  bool bInOrder = true;
  const auto watch = [&] {
    // Wave by wave, none skipped.
    if (server->wave == lastWave) return;
    bInOrder = bInOrder && server->wave == lastWave + 1;
    lastWave = server->wave;
  };
  if (chapter < 12) {
    const int32_t next = 10 * chapter;
    const bool bReached = h.runUntil([&] {
      watch();
      return server->state == GameWorld::GAMESTATE_GAME_OVER || (server->wave >= next && client->wave >= next);
    }, kMaxFrames);
    EXPECT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
    ASSERT_TRUE(bReached) << "wave " << server->wave << ", state " << server->state << "; " << countingLeft(server);
    EXPECT_NE(server->state, GameWorld::GAMESTATE_GAME_OVER) << "wave " << server->wave;
    EXPECT_EQ(server->wave, next);
  } else {
    const bool bEnded = h.runUntil([&] {
      watch();
      return server->state == GameWorld::GAMESTATE_END && client->state == GameWorld::GAMESTATE_END;
    }, kMaxFrames);
    EXPECT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
    ASSERT_TRUE(bEnded) << "wave " << server->wave << ", state " << server->state << "; " << countingLeft(server);
    EXPECT_EQ(client->wave, GameWorld::LAST_WAVE);
    EXPECT_EQ(h.clientRole(0).quitReason, QUIT_GAMEOVER);
  }
  EXPECT_TRUE(bInOrder) << "a wave was skipped before wave " << lastWave;
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

INSTANTIATE_TEST_SUITE_P(Chapters, CampaignQuickRun, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Chapter" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace CampaignQuickRunTest
