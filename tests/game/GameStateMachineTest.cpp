// The game's state machine over whole sessions with stub waves: the states
// and their delays through waves, a chapter's end, the campaign's end and
// game over; the end-of-game processing; the save points and a resume from
// them; what network games leave out; and whole campaigns in lockstep.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "engine/Console.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "language/Language.h"
#include "engine/ContextManager.h"
#include "pickups/CollectibleAtom.h"
#include "session/ContextNetManager.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "session/SessionServer.h"
#include "session/MyRootObject.h"
#include "support/EngineTestSupport.h"
#include "editor/EditorLevel.h"
#include "support/game/ServicesOverride.h"
#include "support/game/RailLevel.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/StubWave.h"
#include "ingame/ContextHud.h"
#include "world/CurrentProfile.h"
#include "world/GameController.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "support/game/FirstPlayer.h"

namespace GameStateMachineTest {

namespace {

constexpr double kStep = 1.0 / 60;

struct Entry {
  int32_t state;
  double time;  // seconds since start when the server entered it
};

// The server's states, recorded frame by frame.
class StateLog {
 public:
  explicit StateLog(GameSessionHarness& h) : h(h) {}

  GameController* server() { return h.serverRoot()->getGameController(); }
  GameController* client(int i) { return h.clientRoot(i)->getGameController(); }

  // Frames until the server enters the state anew (at most maxFrames);
  // false on a difference between the sides or when it is not reached.
  bool runUntilState(int32_t state, int maxFrames) {
    const size_t known = entries.size();
    for (int k = 0; k <= maxFrames; ++k) {
      note();
      if (entries.size() > known && entries.back().state == state) return true;
      if (k == maxFrames) break;
      h.frame();
      if (h.firstDifference) return false;
    }
    return false;
  }

  std::vector<int32_t> states() const {
    std::vector<int32_t> out;
    for (const Entry& e : entries) out.push_back(e.state);
    return out;
  }

  // The index of the n-th entry (from 1) of the state, or entries.size().
  size_t indexOf(int32_t state, int n = 1) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].state == state && --n == 0) return i;
    return entries.size();
  }

  // The entries from `first` on follow the path: path[k] = {state, delay
  // after the state before}; path[0]'s delay is not checked.
  void expectPath(size_t first, const std::vector<std::pair<int32_t, double>>& path) {
    ASSERT_LE(first + path.size(), entries.size());
    EXPECT_EQ(entries[first].state, path[0].first) << "entry " << first;
    for (size_t k = 1; k < path.size(); ++k) {
      const Entry& before = entries[first + k - 1];
      const Entry& after = entries[first + k];
      EXPECT_EQ(after.state, path[k].first) << "entry " << first + k;
      // A delay runs out on the frame that reaches it: up to one step late.
      EXPECT_NEAR(after.time - before.time, path[k].second, kStep + 1e-9)
          << before.state << " -> " << after.state;
    }
  }

  std::vector<Entry> entries;

  // The texts that client 0's HUD was given, in order, with the messenger's slot.
  std::vector<std::pair<int32_t, UString>> messages;
  // How many of them on that slot began with the prefix.
  int countMessages(int32_t slot, const UString& prefix) const {
    return int(std::count_if(messages.begin(), messages.end(), [&](const auto& m) {
      return m.first == slot && m.second.rfind(prefix, 0) == 0;
    }));
  }

 private:
  // The server's state; its entry time from the time spent in it. The
  // messages that client 0's messengers took since the last frame.
  void note() {
    GameController* shown = h.clientRoot(0) ? client(0) : nullptr;
    if (shown && shown->contextHud)
      for (int32_t slot = 0; slot < ContextHud::MESSENGER_COUNT; ++slot) {
        const ContextHud::Messenger& m = static_cast<ContextHud*>(shown->contextHud)->messengers[size_t(slot)];
        auto& [at, text] = lastMessages[size_t(slot)];
        if (m.shownAt != at || m.text != text) messages.emplace_back(slot, m.text);
        at = m.shownAt;
        text = m.text;
      }
    GameController* gc = h.serverRoot() ? server() : nullptr;
    if (!gc) return;
    if (entries.empty() || entries.back().state != gc->state || gc->timeInState < lastTimeInState)
      entries.push_back({gc->state, h.frames * kStep - gc->timeInState});
    lastTimeInState = gc->timeInState;
  }

  GameSessionHarness& h;
  double lastTimeInState = 0.0;
  std::array<std::pair<double, UString>, ContextHud::MESSENGER_COUNT> lastMessages{};
};

int countConsoleLines(const std::u16string& prefix) {
  return int(std::count_if(qel->pConsole->lines.begin(), qel->pConsole->lines.end(),
                           [&](const UString& line) { return line.rfind(prefix, 0) == 0; }));
}

// The first player record of a session root.
bool fileExists(const UString& path) { return std::filesystem::exists(toUtf8(path)); }

// An engine, a data folder and the game root of the test's own, so that
// sessions run one after another share the folder and the profile.
struct OwnEngine {
  TestDataFolder data;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  FakeClock clock;
  std::unique_ptr<Qel> engine = makeEngine();
  std::unique_ptr<MyGlobal> root = std::make_unique<MyGlobal>();

  static std::unique_ptr<Qel> makeEngine() {
    auto engine = std::make_unique<Qel>();
    qel->pLanguage->setCurrentLanguage(0);
    return engine;
  }

  ~OwnEngine() {
    root.reset();
    engine.reset();
  }
};

// A session of stub waves from the start chapter, started.
struct StubSession {
  StubSession(int32_t startChapter, GameSessionHarness::Options options = {}, double playTime = 0.5,
              void (*prepare)(ProfileData&) = nullptr)
      : stubs(playTime), h(options) {
    h.profile().startChapter = startChapter;
    if (prepare) prepare(h.profile());
    h.start();
  }

  StubWaves stubs;
  GameSessionHarness h;
  StateLog log{h};
};

}  // namespace

TEST(GameStateMachine, AFreshGameRunsTheChapterTheWavesAndTheChaptersEndWithTheirDelays) {
  OwnEngine own;
  StubSession s(1);
  GameSessionHarness& h = s.h;
  StateLog& log = s.log;
  // After the tenth wave, the chapter's end leads to the next chapter's set-up.
  while (log.server()->planet == 0) {
    ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_DONE, 2000)) << h.firstDifference.describe();
    ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_SAVE_PROGRESS, 1000)) << h.firstDifference.describe();
  }
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_PLANET_SETUP, 2000)) << h.firstDifference.describe();

  log.expectPath(log.indexOf(2), {{2, 0.0}, {3, 1.0}, {4, 3.0}, {5, 4.0}, {6, 3.0}, {7, 0.1}, {8, 0.5}, {9, 1.5},
                                  {5, 1.0}, {6, 3.0}});
  // The ninth wave waits 3.0 before its save point: the last of the chapter comes next.
  log.expectPath(log.indexOf(8, 9), {{8, 0.0}, {9, 3.0}, {5, 1.0}});
  // The tenth: the chapter's end; chapter 0 is left through hyperspace.
  log.expectPath(log.indexOf(8, 10), {{8, 0.0}, {10, 3.0}, {9, 3.0}, {11, 1.0}, {12, 7.0}, {2, 2.0}});
  EXPECT_EQ(log.server()->wave, 10);
  EXPECT_EQ(log.client(0)->wave, 10);
  EXPECT_EQ(StubWave::created, 2 * 10);  // server and client made each wave

  // Each save point wrote the wave save, the chapter's end the planet save too.
  const ProfileData& profile = CurrentProfile::get();
  EXPECT_TRUE(profile.savegameExists[SAVEGAME_WAVE]);
  EXPECT_TRUE(profile.savegameExists[SAVEGAME_PLANET]);
  const UString wavePath = profile.getSavegameFile(SAVEGAME_WAVE);
  EXPECT_TRUE(fileExists(wavePath));
  EXPECT_TRUE(fileExists(profile.getSavegameFile(SAVEGAME_PLANET)));
  EXPECT_EQ(toUtf8(wavePath),
            own.data.path() + toUtf8(formatString(u"ZK5.pro.W%08x", profile.profileId)));
  EXPECT_EQ(countConsoleLines(u"Saving progress: WAVE ("), 10);
  EXPECT_EQ(countConsoleLines(u"Saving progress: PLANET (1)"), 1);
  EXPECT_EQ(countConsoleLines(u"Wave is now 10"), 2);
  // The statistics of the ten waves went into the profile, wave by wave.
  EXPECT_EQ(profile.careerWaveStats[0 * ProfileData::kWavesPerDifficulty + 0].wavesFlown, 1);
  EXPECT_EQ(profile.careerWaveStats[0 * ProfileData::kWavesPerDifficulty + 9].wavesFlown, 1);
  EXPECT_EQ(log.server()->missionStats.wavesFlown, 10);
  EXPECT_EQ(log.server()->planetStats.wavesFlown, 0);
}

TEST(GameStateMachine, TheLastWavePaysTheBonusEntersTheHighScoreAndEndsWithoutASave) {
  OwnEngine own;
  StubSession s(12, {}, 0.5, [](ProfileData& p) { std::snprintf(p.name, sizeof(p.name), "%s", "Ace"); });
  GameSessionHarness& h = s.h;
  StateLog& log = s.log;
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_PLAY, 1200)) << h.firstDifference.describe();
  GameController* gc = log.server();
  EXPECT_EQ(gc->wave, 110);
  PlayerInfo* player = firstPlayer(h.serverRoot());
  ASSERT_NE(player, nullptr);
  h.asServer([&] {
    gc->setWave(119);
    player->setMissiles(3);
  });
  const int32_t scoreBefore = player->score;
  const int32_t lives = player->lives;
  ASSERT_GT(lives, 0);
  const size_t done = log.entries.size();
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_END, 3000)) << h.firstDifference.describe();
  log.expectPath(done, {{8, 0.0}, {9, 3.0}, {15, 1.0}, {16, 12.0}, {18, 0.001}});
  EXPECT_EQ(player->score, scoreBefore + 25000 * lives + 10000 * 3);
  EXPECT_EQ(h.serverRole().quitReason, QUIT_GAMEOVER);
  EXPECT_EQ(h.clientRole(0).quitReason, QUIT_GAMEOVER);

  const HIGHSCOREENTRY& entry = theGlobal->gameConfiguration.highScores[theGlobal->newHighScoreIndex];
  ASSERT_GE(theGlobal->newHighScoreIndex, 0);
  EXPECT_EQ(entry.wave, 121);
  EXPECT_EQ(entry.score, player->score);
  const ProfileData& profile = CurrentProfile::get();
  EXPECT_FALSE(profile.savegameExists[SAVEGAME_WAVE]);
  EXPECT_FALSE(profile.savegameExists[SAVEGAME_PLANET]);
  EXPECT_FALSE(fileExists(profile.getSavegameFile(SAVEGAME_WAVE)));
  EXPECT_EQ(countConsoleLines(u"Saving progress"), 0);
  EXPECT_EQ(profile.careerStats.missionsFlown, 1);
  EXPECT_EQ(profile.careerStats.missionsCompleted, 1);
}

TEST(GameStateMachine, GameOverFinalizesOnceAndKeepsThePlanetSave) {
  OwnEngine own;
  StubSession s(1, {}, 1.0);
  GameSessionHarness& h = s.h;
  StateLog& log = s.log;
  // One save point, then game over in the next wave.
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_SAVE_PROGRESS, 1200)) << h.firstDifference.describe();
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_PLAY, 600)) << h.firstDifference.describe();
  ProfileData& profile = CurrentProfile::get();
  EXPECT_TRUE(profile.savegameExists[SAVEGAME_WAVE]);
  // A planet save from an earlier game.
  profile.savegameExists[SAVEGAME_PLANET] = true;
  PlayerInfo* player = firstPlayer(h.serverRoot());
  h.asServer([&] {
    player->addPoints(5000000);
    player->setLives(0);
  });
  const size_t over = log.entries.size();
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_END, 1200)) << h.firstDifference.describe();
  log.expectPath(over, {{13, 0.0}, {14, 3.0}, {17, 10.0}, {18, 2.0}});
  EXPECT_EQ(profile.careerStats.missionsFlown, 1);
  EXPECT_EQ(profile.careerStats.missionsCompleted, 0);
  EXPECT_EQ(profile.careerStats.wavesFlown, 1);
  // Once on the server and once on the client's copy.
  EXPECT_EQ(countConsoleLines(u"Finalizing game."), 2);
  EXPECT_FALSE(profile.savegameExists[SAVEGAME_WAVE]);
  EXPECT_TRUE(profile.savegameExists[SAVEGAME_PLANET]);
  ASSERT_GE(theGlobal->newHighScoreIndex, 0);
  EXPECT_EQ(theGlobal->gameConfiguration.highScores[theGlobal->newHighScoreIndex].wave, 2);
}

TEST(GameStateMachine, ANewGameResumesTheSavedWaveAtTheChaptersIntroWithoutTheFireTip) {
  OwnEngine own;
  // Messenger 9 is the HUD's fourth.
  constexpr int32_t kTips = 3;
  const std::u16string fireTip = u"Press ";
  uint32_t profileId = 0;
  {
    StubSession s(1);
    GameSessionHarness& h = s.h;
    StateLog& log = s.log;
    h.clientInput(0).setInputMode(QelInput::INPUT_MOUSE);
    ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_SAVE_PROGRESS, 1200)) << h.firstDifference.describe();
    ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_SETUP, 200)) << h.firstDifference.describe();
    EXPECT_EQ(log.server()->wave, 1);
    profileId = CurrentProfile::get().profileId;
    // The fresh start showed the movement tip on arrival and the fire tip in the intro.
    EXPECT_EQ(log.countMessages(kTips, u"Use your mouse"), 1);
    EXPECT_EQ(log.countMessages(kTips, fireTip), 1);
  }

  StubSession s(1, {}, 0.5, [](ProfileData& p) { p = CurrentProfile::get(); });
  GameSessionHarness& h = s.h;
  StateLog& log = s.log;
  h.clientInput(0).setInputMode(QelInput::INPUT_MOUSE);
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_SETUP, 600)) << h.firstDifference.describe();
  EXPECT_EQ(CurrentProfile::get().profileId, profileId);
  // The change to 2 that state 1 asked for is dropped: the intro of the saved wave.
  const std::vector<int32_t> states = log.states();
  EXPECT_EQ(std::count(states.begin(), states.end(), 2), 0);
  EXPECT_EQ(std::count(states.begin(), states.end(), 3), 0);
  log.expectPath(log.indexOf(4), {{4, 0.0}, {5, 4.0}});
  EXPECT_NEAR(log.entries[log.indexOf(4)].time, 0.25, kStep + 1e-9);
  for (GameController* gc : {log.server(), log.client(0)}) {
    EXPECT_EQ(gc->wave, 1);
    EXPECT_TRUE(gc->bResumed);
    EXPECT_EQ(gc->state, GameController::GAMESTATE_WAVE_SETUP);
  }
  EXPECT_EQ(log.countMessages(kTips, fireTip), 0) << "no fire tip on a resume";
}

TEST(GameStateMachine, ANetworkGameKeepsNoStatisticsSavesOrHighScoresButSavesTheRecords) {
  OwnEngine own;
  StubSession s(1, {.gameType = 2, .clients = 2});
  GameSessionHarness& h = s.h;
  StateLog& log = s.log;
  const std::string store = own.data.path() + "ZK5.pro";
  std::filesystem::remove(store);
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_SAVE_PROGRESS, 1200)) << h.firstDifference.describe();
  EXPECT_TRUE(std::filesystem::exists(store)) << "the profiles are saved at the save point";
  std::filesystem::remove(store);
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_PLAY, 600)) << h.firstDifference.describe();
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_SAVE_PROGRESS, 600)) << h.firstDifference.describe();
  EXPECT_TRUE(std::filesystem::exists(store));

  h.asServer([&] {
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(0);
  });
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_END, 1200)) << h.firstDifference.describe();
  const ProfileData& profile = CurrentProfile::get();
  EXPECT_FALSE(profile.savegameExists[SAVEGAME_WAVE]);
  EXPECT_FALSE(fileExists(profile.getSavegameFile(SAVEGAME_WAVE)));
  EXPECT_EQ(profile.careerStats.missionsFlown, 0);
  EXPECT_EQ(profile.careerWaveStats[0].wavesFlown, 0);
  EXPECT_EQ(theGlobal->newHighScoreIndex, -1);
  EXPECT_EQ(countConsoleLines(u"Saving progress"), 0);
}

TEST(GameStateMachine, TheCleanSweepBonusComparesTheWavesOwnKillsAndSpawns) {
  struct Case {
    const char* what;
    bool bOffered, bEscaped;
    int32_t spawned, killed;
    int32_t bonus;
  };
  const Case cases[] = {
      {"all killed", true, false, 4, 4, 150 * 4},
      {"one left", true, false, 4, 3, 0},
      {"one escaped", true, true, 4, 4, 0},
      {"not offered", false, false, 4, 4, 0},
  };
  OwnEngine own;
  for (const Case& c : cases) {
    StubSession s(1);
    StubWave::bOfferCleanSweep = c.bOffered;
    GameSessionHarness& h = s.h;
    StateLog& log = s.log;
    ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_PLAY, 1200)) << c.what;
    GameController* server = log.server();
    PlayerInfo* player = firstPlayer(h.serverRoot());
    for (GameController* gc : {server, log.client(0)}) {
      // Earlier waves' tallies differ; only the wave's own count.
      gc->missionStats.enemiesSpawned = 40;
      gc->missionStats.enemiesKilled = 17;
      gc->waveStats.enemiesSpawned = c.spawned;
      gc->waveStats.enemiesKilled = c.killed;
      gc->getCurrentWave()->bEnemyEscaped = c.bEscaped;
    }
    const int32_t before = player->score;
    ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_SAVE_PROGRESS, 600)) << c.what;
    EXPECT_EQ(player->score - before, c.bonus) << c.what;
    EXPECT_EQ(firstPlayer(h.clientRoot(0))->score, player->score) << c.what;
  }
}

TEST(GameStateMachine, ABossWaveGivesCharityToAShipBelowTheMinimumPower) {
  OwnEngine own;
  StubSession s(2);
  GameSessionHarness& h = s.h;
  StateLog& log = s.log;
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_PLAY, 1200)) << h.firstDifference.describe();
  GameController* gc = log.server();
  PlayerInfo* player = firstPlayer(h.serverRoot());
  ASSERT_NE(PlayerObject::of(player), nullptr);
  auto charityCount = [&] {
    return gc->progress.bonuses[PlayerInfo::BONUS_CHARITY];
  };
  // Chapter 1 asks for power 1 in a wave and 4 in its boss wave.
  h.asServer([&] { PlayerObject::of(player)->setWeapon(PlayerObject::of(player)->getWeaponType(), 1); });
  const int32_t atStart = charityCount();
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_CREATE, 600)) << h.firstDifference.describe();
  EXPECT_EQ(charityCount(), atStart) << "power 1 is enough outside a boss wave";
  auto linkedAtoms = [&] {
    int n = 0;
    for (ChildIterator it(gc->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* atom = dynamic_cast<CollectibleAtom*>(it.get<QelBase>())) n += atom->linkedObject.get() == player;
    return n;
  };
  const int atomsBefore = linkedAtoms();
  // The next wave is the chapter's boss wave.
  h.asServer([&] { gc->setWave(18); });
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_SETUP, 600)) << h.firstDifference.describe();
  EXPECT_TRUE(gc->getCurrentWave()->bBossWave);
  EXPECT_EQ(charityCount(), atStart + 1);
  // One power-up per missing level (4 - 1), reserved for that player.
  EXPECT_EQ(linkedAtoms(), atomsBefore + 3);
  h.asServer([&] { PlayerObject::of(player)->setWeapon(PlayerObject::of(player)->getWeaponType(), 4); });
  ASSERT_TRUE(log.runUntilState(GameController::GAMESTATE_WAVE_CREATE, 600)) << h.firstDifference.describe();
  // The boss arrives with its quip.
  EXPECT_FALSE(PlayerObject::of(firstPlayer(h.clientRoot(0)))->speech.empty());
}

// The whole stub campaign to its end, compared after every net tick. Ten
// frames a second: every delay of the state machine still runs out on its
// own frame, at a third of the frames (the sanitizer build runs it too).
void runWholeStubCampaign(int32_t type) {
  OwnEngine own;
  // The level planets' rails stand still: each level wave ends once finished.
  PointRailLevels rails;
  StubSession s(1, {.gameType = type, .clients = 2, .timeStep = 1.0 / 10}, 0.2);
  GameSessionHarness& h = s.h;
  GameController* gc = h.serverRoot()->getGameController();
  const bool bEnded =
      h.runUntil([&] { return gc->state == GameController::GAMESTATE_END || h.firstDifference; }, 10 * 60 * 20);
  EXPECT_FALSE(h.firstDifference) << type << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bEnded) << type;
  EXPECT_EQ(gc->wave, GameController::LAST_WAVE) << type;
  for (int i = 0; i < h.clientCount(); ++i) {
    EXPECT_EQ(h.clientRoot(i)->getGameController()->state, GameController::GAMESTATE_END) << type;
    EXPECT_EQ(h.clientRole(i).quitReason, QUIT_GAMEOVER) << type;
  }
}

TEST(GameStateMachine, AWholeStubCampaignRunsInLockstepSolo) { runWholeStubCampaign(0); }

TEST(GameStateMachine, AWholeStubCampaignRunsInLockstepWithTwoRemoteClients) { runWholeStubCampaign(2); }

TEST(GameStateMachine, ASoloSessionOnTheRunningStackReachesThePlayOfTheFirstWave) {
  // The chapter's story stack stays empty: the intro is the cutscenes' tests'.
  NoStorySequences noStories;
  TestDataFolder data;
  ScopedEnv headless("ZK5_HEADLESS", "1");
  FakeClock clock;
  auto engine = std::make_unique<Qel>();
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  ContextManager& stack = *root->contextManager;
  auto frame = [&] {
    FakeClock::advance(1.0 / 60);
    qel->frame(&stack);
  };
  for (int k = 0; k < 5000 && dynamic_cast<Loader*>(stack.getTop()); ++k) frame();
  ASSERT_EQ(dynamic_cast<Loader*>(stack.getTop()), nullptr) << "the loader finished";

  auto* m = new ContextNetManager(ContextNetManager::GAME_SOLO);
  stack.addContext(m);
  // The first wave builds its formations in GameState 6 and is in play
  // within a minute of frames; its first formation flies in from the enemy
  // layer's master generator while the wave is not yet won.
  auto serverController = [&]() -> GameController* {
    auto* sessionRoot = m->server ? dynamic_cast<MyRootObject*>(m->server->root) : nullptr;
    return sessionRoot ? sessionRoot->getGameController() : nullptr;
  };
  bool bPlayed = false;
  for (int k = 0; k < 60 * 60 && !bPlayed; ++k) {
    frame();
    const GameController* gc = serverController();
    bPlayed = gc && gc->state == GameController::GAMESTATE_WAVE_PLAY;
  }
  ASSERT_TRUE(bPlayed) << "the play of wave 0 within a minute of frames";
  for (int k = 0; k < 120; ++k) frame();
  GameController* gc = serverController();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->wave, 0);
  EXPECT_EQ(gc->state, GameController::GAMESTATE_WAVE_PLAY);
  EXPECT_GT(gc->requiredEnemyCount, 0) << "the enemies that the wave waits for";
  EXPECT_EQ(countConsoleLines(u"Wave is now 1"), 0);
  int enemies = 0;
  for (ChildIterator it(gc->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) ++enemies;
  EXPECT_EQ(enemies, 1) << "the wave's master generator";
  root.reset();
  engine.reset();
}

}  // namespace GameStateMachineTest
