// The speech bubble item of a level document: a trigger that links it makes
// the solo ship say the text of its key on the sides that show the game, never
// on the server; a key with an empty text, or none, says nothing; each spawn
// says it again and none records an object; the role's server-side flag comes
// back as it was. In play on planet 3's level, solo and on a LAN of two
// clients, with the worlds compared throughout.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "editor/EditorLevel.h"
#include "editor/EditorSpeechBubble.h"
#include "editor/EditorTrigger.h"
#include "language/Language.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "waves/WaveEditorLevel.h"
#include "world/GameController.h"

namespace LevelSpeechBubbleTest {

// Chapter 4 is planet 3, which has a level file; its wave 0 starts at rail
// distance 1000, the trigger fires 200 further on.
constexpr int32_t kLevelChapter = 4;
constexpr float kWave0Start = 1000.0f;
constexpr float kTriggerAt = kWave0Start + 200.0f;
constexpr int32_t kBubbleUID = 50;

// One line said: the text and the role's server-side flag while saying it.
struct Said {
  UString text;
  bool bExecutesOnServer;
  bool operator==(const Said&) const = default;
};
using SaidLog = std::vector<Said>;

// A bubble that notes each line in its log, then says it as every bubble does.
class NotingBubble : public EditorSpeechBubble {
 public:
  explicit NotingBubble(SaidLog* log) : log(log) {}
  void say(const UString& text) override {
    log->push_back({text, ::ReplicationRole::current && ::ReplicationRole::current->bExecutesOnServer});
    EditorSpeechBubble::say(text);
  }
  SaidLog* log;
};

// Every side loads the same rail with a bubble of the key and a trigger for it.
struct BubbleLevels : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    EditorLevel* level =
        makeRailLevel({{0, 0, 0}, {0, kWave0Start, 2}, {0, 4000, 0}, {0, 7000, 2}, {0, 8000, 0}});
    auto* bubble = new NotingBubble(&logs[level]);
    bubble->editorObjectUID = kBubbleUID;
    bubble->bubbleTextID = key;
    level->miscList->addChild(bubble);
    auto* trigger = new EditorTrigger();
    trigger->editorObjectUID = 1;
    trigger->railActivationLength = kTriggerAt;
    trigger->pSpawned[0].set(bubble);
    level->triggerList->addChild(trigger);
    return std::unique_ptr<SceneryLevel>(level);
  }
  UString key = u"BUBBLESTORM";
  std::map<const SceneryLevel*, SaidLog> logs;
};

UString textOf(const char16_t* key) { return UString(qelCore->pLanguage->getText(key)); }

// A started game at the level chapter, played until the camera is past the
// trigger.
struct BubbleGame {
  explicit BubbleGame(GameSessionHarness::Options options) : h(options) {
    h.profile().startChapter = kLevelChapter;
    // The ships' shield rings fade on the clients alone (their colour's alpha).
    h.ignoredProperties.insert("color");
    h.start();
    gc = h.serverRoot()->getGameController();
    for (int i = 0; i < h.clientCount(); ++i) clients.push_back(h.clientRoot(i)->getGameController());
  }
  bool playPastTheTrigger() {
    const bool bPlaying = h.runUntil(
        [&] { return gc->state == GameController::GAMESTATE_WAVE_PLAY && dynamic_cast<WaveEditorLevel*>(gc->currentWave.get()); },
        60 * 60);
    return bPlaying && h.runUntil([&] { return gc->railDistance > kTriggerAt + 100.0f; }, 30 * 60) &&
           !h.runFrames(2);
  }
  SaidLog& logOf(GameController* side) { return levels.logs[side->level.get()]; }
  NotingBubble* bubbleOf(GameController* side) {
    return dynamic_cast<NotingBubble*>(
        EditorLevel::findEditorObjectByUID(static_cast<EditorLevel*>(side->level.get())->miscList, kBubbleUID));
  }
  static PlayerObject* shipOf(MyRootObject* root) { return PlayerObject::of(firstPlayer(root)); }

  EngineWithTexts texts;
  BubbleLevels levels;
  GameSessionHarness h;
  GameController* gc = nullptr;
  std::vector<GameController*> clients;
};

TEST(LevelSpeechBubble, SoloTheClientsShipSaysTheKeysTextOnceAndTheServerNothing) {
  BubbleGame game({.gameType = 0, .timeStep = 1.0 / 60});
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.playPastTheTrigger()) << h.firstDifference.describe();
  const UString storm = textOf(u"BUBBLESTORM");
  ASSERT_FALSE(storm.empty());
  // Inside the trigger's call, which runs on both sides, the client's side
  // says it with the server-side flag cleared.
  EXPECT_TRUE(game.logOf(game.gc).empty()) << "the server says nothing";
  EXPECT_EQ(game.logOf(game.clients[0]), (SaidLog{{storm, false}}));
  EXPECT_EQ(BubbleGame::shipOf(h.clientRoot(0))->speech, storm);
  EXPECT_TRUE(BubbleGame::shipOf(h.serverRoot())->speech.empty());
  EXPECT_EQ(game.bubbleOf(game.clients[0])->spawnedObjects.getChildCount(), 0) << "no spawn recorded";
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();

  // Spawned by hand, as a trigger's call would (both flags set).
  const auto spawnAs = [&](NetRole& role, NotingBubble& bubble) {
    QelBase* object = reinterpret_cast<QelBase*>(1);
    h.as(role, [&] {
      role.bExecutesOnServer = role.bExecutesOnClient = true;
      int32_t sequence = 7;
      object = bubble.spawnInGameObject(sequence);
      EXPECT_TRUE(role.bExecutesOnServer) << "the flag comes back";
      role.bExecutesOnServer = role.bExecutesOnClient = false;
    });
    return object;
  };
  NotingBubble* serverBubble = game.bubbleOf(game.gc);
  NotingBubble* clientBubble = game.bubbleOf(game.clients[0]);
  PlayerObject* ship = BubbleGame::shipOf(h.clientRoot(0));
  EXPECT_EQ(spawnAs(h.serverRole(), *serverBubble), nullptr);
  EXPECT_TRUE(game.logOf(game.gc).empty());
  // Twice on the client: said twice, and the ship shows it each time.
  for (int i = 1; i <= 2; ++i) {
    ship->speech.clear();
    EXPECT_EQ(spawnAs(h.clientRole(0), *clientBubble), nullptr);
    EXPECT_EQ(game.logOf(game.clients[0]).size(), size_t(1 + i));
    EXPECT_EQ(ship->speech, storm) << i;
  }
  // Keys that give no text say nothing.
  ASSERT_TRUE(textOf(u"PLACEHOLDER0").empty());
  for (const char16_t* key : {u"PLACEHOLDER0", u"NOSUCHKEY", u""}) {
    clientBubble->bubbleTextID = key;
    ship->speech.clear();
    EXPECT_EQ(spawnAs(h.clientRole(0), *clientBubble), nullptr);
    EXPECT_EQ(game.logOf(game.clients[0]).size(), 3u) << toUtf8(UString(key));
    EXPECT_TRUE(ship->speech.empty());
  }
  EXPECT_EQ(clientBubble->spawnedObjects.getChildCount(), 0);
}

// Over the network each client says the line on its own side; no game but a
// solo one shows the ship's bubble. A frame is a net tick, as in the other
// LAN runs.
TEST(LevelSpeechBubble, LanTwoClientsEachSayTheLineAndTheServerNone) {
  BubbleGame game({.gameType = 2, .clients = 2, .timeStep = 0.05});
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.playPastTheTrigger()) << h.firstDifference.describe();
  const UString storm = textOf(u"BUBBLESTORM");
  EXPECT_TRUE(game.logOf(game.gc).empty());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(game.logOf(game.clients[size_t(i)]), (SaidLog{{storm, false}})) << i;
    EXPECT_TRUE(BubbleGame::shipOf(h.clientRoot(i))->speech.empty()) << "not a solo game";
  }
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

}  // namespace LevelSpeechBubbleTest
