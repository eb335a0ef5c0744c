// The level waves' trigger step in lockstep games on planet 3's level (solo,
// and a LAN game of two clients): the server fires each armed trigger that
// the camera passed since the wave's first rail node, and every side runs it
// on its own copy of the document, in list order; a zone makes one warning
// strip on each client and none on the server; a seek re-arms the triggers;
// a client whose document lacks a trigger drops the call; the worlds stay
// equal throughout.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editor/A99Object.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTrigger.h"
#include "editor/EditorZone.h"
#include "ingame/WarningStrip.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "waves/WaveEditorLevel.h"
#include "world/GameController.h"
#include "world/ProfileData.h"

namespace LevelTriggersLockstepTest {

constexpr double kStep = 1.0 / 60;
// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;
// Wave 0 starts at rail distance 1000, wave 1 at 7000.
constexpr float kWave0Start = 1000.0f;
constexpr float kWave1Start = 7000.0f;

// What fired on one side, in order: each probe's UID as its trigger ran it.
using FiringLog = std::vector<int32_t>;

// A linked item that spawns nothing and notes its firing in its side's log.
class FiringProbe : public A99Object {
 public:
  explicit FiringProbe(FiringLog* log) : log(log) {}
  QelBase* spawnInGameObject(int32_t& /*sequence*/) override {
    log->push_back(editorObjectUID);
    return nullptr;
  }
  FiringLog* log;
};

// Every side loads the same rail; the test adds the same items to each.
struct TriggerLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    EditorLevel* level = makeRailLevel(
        {{0, 0, 0}, {0, kWave0Start, 2}, {0, 4000, 0}, {0, kWave1Start, 2}, {0, 8000, 0}, {0, 9000, 0}});
    FiringLog& log = logs[level];
    if (items) items(*level, log);
    return std::unique_ptr<SceneryLevel>(level);
  }
  // A trigger at L linking a probe of the same UID + 100 (or the item given).
  static EditorTrigger* addTrigger(EditorLevel& level, FiringLog& log, int32_t uid, float l, A99Object* item = nullptr) {
    if (!item) {
      item = new FiringProbe(&log);
      item->editorObjectUID = uid + 100;
      level.miscList->addChild(item);
    }
    auto* trigger = new EditorTrigger();
    trigger->editorObjectUID = uid;
    trigger->railActivationLength = l;
    trigger->pSpawned[0].set(item);
    level.triggerList->addChild(trigger);
    return trigger;
  }
  std::function<void(EditorLevel&, FiringLog&)> items;
  std::map<const SceneryLevel*, FiringLog> logs;
};

EditorLevel* levelOf(GameController* gc) { return static_cast<EditorLevel*>(gc->level.get()); }

int stripsIn(const QelBase* layer) {
  int n = 0;
  for (ChildIterator it(const_cast<QelBase*>(layer), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<WarningStrip*>(it.get<QelBase>()) != nullptr;
  return n;
}

// A started game at the level chapter with real level waves, run until the
// first wave plays.
struct TriggerGame {
  explicit TriggerGame(GameSessionHarness::Options options, std::function<void(EditorLevel&, FiringLog&)> items)
      : h(options) {
    levels.items = std::move(items);
    h.profile().startChapter = kLevelChapter;
    // The ships' shield rings fade on the clients alone (their colour's alpha).
    h.ignoredProperties.insert("color");
    h.start();
    gc = h.serverRoot()->getGameController();
    for (int i = 0; i < h.clientCount(); ++i) clients.push_back(h.clientRoot(i)->getGameController());
  }
  WaveEditorLevel* wave() const { return dynamic_cast<WaveEditorLevel*>(gc->currentWave.get()); }
  bool runUntilPlay() {
    return h.runUntil([&] { return gc->state == GameController::GAMESTATE_WAVE_PLAY && wave(); }, 60 * 60);
  }
  FiringLog& logOf(GameController* side) { return levels.logs[side->level.get()]; }
  std::vector<GameController*> sides() const {
    std::vector<GameController*> all{gc};
    all.insert(all.end(), clients.begin(), clients.end());
    return all;
  }

  TriggerLevels levels;
  GameSessionHarness h;
  GameController* gc = nullptr;
  std::vector<GameController*> clients;
};

// The rule, with the camera's distance set between frames on the server and
// put back before the next frame.
TEST(LevelTriggersLockstep, TheServerFiresWhatTheCameraPassedFromTheWavesFirstNodeOnAndEverySideRunsIt) {
  TriggerGame game({.gameType = 0, .timeStep = kStep}, [](EditorLevel& level, FiringLog& log) {
    TriggerLevels::addTrigger(level, log, 1, kWave0Start - 0.5f);  // below D0: never in this wave
    TriggerLevels::addTrigger(level, log, 2, kWave0Start);         // at D0: fires
    TriggerLevels::addTrigger(level, log, 3, 5000.0f);             // at D: waits
    TriggerLevels::addTrigger(level, log, 4, 6000.0f);             // the jump: three in one frame
    TriggerLevels::addTrigger(level, log, 5, 6000.0f);
    TriggerLevels::addTrigger(level, log, 6, 6050.0f);
    TriggerLevels::addTrigger(level, log, 7, kWave1Start + 10.0f);  // the next wave's
  });
  GameSessionHarness& h = game.h;
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(game.runUntilPlay()) << h.firstDifference.describe();
  ASSERT_EQ(game.gc->waveInPlanet, 0);
  ASSERT_LT(game.gc->railDistance, 4000.0f);
  GameController* gc = game.gc;
  WaveEditorLevel* wave = game.wave();
  auto tickAt = [&](float d) {
    h.asServer([&] {
      const float saved = gc->railDistance;
      gc->railDistance = d;
      wave->tick(0.0, 0.0);
      gc->railDistance = saved;
    });
  };
  // Trigger 2 may have fired in the frames so far; nothing else could.
  FiringLog& server = game.logOf(gc);
  tickAt(5000.0f);
  EXPECT_EQ(server, (FiringLog{102})) << "from D0 on, below D";
  tickAt(5000.0f);
  EXPECT_EQ(server, (FiringLog{102})) << "once";
  tickAt(5990.0f);
  EXPECT_EQ(server, (FiringLog{102, 103}));
  tickAt(6060.0f);
  EXPECT_EQ(server, (FiringLog{102, 103, 104, 105, 106})) << "passed in one frame, in list order";
  tickAt(kWave1Start + 500.0f);
  EXPECT_EQ(server, (FiringLog{102, 103, 104, 105, 106})) << "the next wave's trigger waits for its wave";
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(game.logOf(game.clients[0]), server) << "the client ran the same calls";
  for (int32_t uid : {1, 7}) {
    EXPECT_FALSE(levelOf(gc)->findTriggerPointByUID(uid)->fired) << uid;
    EXPECT_FALSE(levelOf(game.clients[0])->findTriggerPointByUID(uid)->fired) << uid;
  }
}

// A whole stretch of play, solo and on a LAN of two clients.
void playAStretch(GameSessionHarness::Options options) {
  TriggerGame game(options, [](EditorLevel& level, FiringLog& log) {
    TriggerLevels::addTrigger(level, log, 1, kWave0Start - 0.5f);
    TriggerLevels::addTrigger(level, log, 2, kWave0Start);
    auto* zone = new EditorZone();
    zone->editorObjectUID = 50;
    zone->zoneRadius = 100.0f;
    zone->position = V3(0.0f, kWave0Start + 1000.0f, 0.0f);
    level.miscList->addChild(zone);
    TriggerLevels::addTrigger(level, log, 3, kWave0Start + 600.0f, zone);
    TriggerLevels::addTrigger(level, log, 4, kWave0Start + 700.0f);
  });
  GameSessionHarness& h = game.h;
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* gc = game.gc;
  // The second client's document lacks trigger 4: it drops the server's call.
  GameController* lacking = game.clients.back();
  levelOf(lacking)->findTriggerPointByUID(4)->release();

  ASSERT_TRUE(game.runUntilPlay()) << h.firstDifference.describe();
  ASSERT_TRUE(h.runUntil([&] { return gc->railDistance > kWave0Start + 800.0f; }, 30 * 60))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(game.logOf(gc), (FiringLog{102, 104}));
  for (GameController* client : game.clients)
    EXPECT_EQ(game.logOf(client), client == lacking ? FiringLog{102} : (FiringLog{102, 104}));
  EXPECT_EQ(stripsIn(gc->underlayLayer), 0) << "the server shows nothing";
  for (GameController* client : game.clients) EXPECT_EQ(stripsIn(client->underlayLayer), 1);

  // A seek back to the wave's lead-in re-arms every side: trigger 2 fires again.
  h.asServer([&] { gc->seekRail(0, 2.0f); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (GameController* side : game.sides()) EXPECT_FALSE(levelOf(side)->findTriggerPointByUID(2)->fired);
  ASSERT_TRUE(h.runUntil([&] { return gc->railDistance > kWave0Start + 10.0f; }, 30 * 60))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(game.logOf(gc), (FiringLog{102, 104, 102}));
  for (GameController* side : game.sides()) {
    EXPECT_FALSE(levelOf(side)->findTriggerPointByUID(1)->fired) << "below the wave's first node";
    EXPECT_TRUE(levelOf(side)->findTriggerPointByUID(2)->fired);
  }
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST(LevelTriggersLockstep, SoloAZoneShowsOnTheClientASeekReArmsAndAClientDropsAnUnknownTrigger) {
  playAStretch({.gameType = 0, .timeStep = kStep});
}

// Over the network a client takes the server's calls on net ticks (every
// 0.05 s) and runs its copy of the rail from the tick that brings them, so a
// frame here is a net tick, as in the other LAN runs, and the worlds compare.
TEST(LevelTriggersLockstep, LanTwoClientsEachShowTheZoneAndOneDropsATriggerItLacks) {
  playAStretch({.gameType = 2, .clients = 2, .timeStep = 0.05});
}

}  // namespace LevelTriggersLockstepTest
