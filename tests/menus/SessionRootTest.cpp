// The session root over a server and clients on emulated connections, on the
// loaded game root: players admitted and removed, ids given again, the full
// session, overlays and the pause menu, system messages, and a solo game
// resumed from a saved game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "menus/MenuFixture.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "overlays/OverlayStack.h"
#include "overlays/PauseOverlay.h"
#include "session/MyRootObject.h"
#include "support/game/ServicesOverride.h"
#include "support/game/ShipPlaces.h"
#include "support/net/LockstepHarness.h"
#include "world/GameController.h"
#include "object/QelCore.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "weapons/Weapon.h"
#include "world/CurrentProfile.h"
#include "world/ProfileData.h"

namespace SessionRootTest {

namespace {

using menutest::MenuFixture;

// Each test starts a harness with a server and clients, lets frames or net ticks pass, and then
// reads the roots of both sides through the static helpers. The harness compares the worlds as it
// runs and keeps what it finds in firstDifference, so most tests check replication merely by
// ticking.
class SessionRootTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Screens take their step from the engine's frame clock: the harness's step.
    qel->frameTimer.previousTime = qel->frameTimer.currentTime - LockstepHarness::Options().timeStep;
  }
  // The solo tests pass 0 clients and GAME_LOCAL, so the server starts with nobody in it and the
  // test decides when the first player joins.
  static LockstepHarness::Options options(int clients, int32_t gameType = 2, int32_t maxPlayers = 8) {
    LockstepHarness::Options o;
    o.clients = clients;
    o.gameType = gameType;
    o.maxPlayers = maxPlayers;
    return o;
  }
  // The factory returns a new root at each call, so no two roles share one. The compare hook is
  // set here, before a test calls start().
  static std::unique_ptr<LockstepHarness> harness(const LockstepHarness::Options& o) {
    auto h = std::make_unique<LockstepHarness>([] { return static_cast<NetRoleSync*>(new MyRootObject()); }, o);
    h->beforeCompare = ShipPlaces::aside;
    return h;
  }
  // The role must already hold a MyRootObject as its root, since the result of the cast is
  // dereferenced without a test.
  static MyRootObject& rootOf(NetRole& role) { return *dynamic_cast<MyRootObject*>(role.root); }
  // The records of a side's list, in list order.
  static std::vector<PlayerInfo*> players(NetRole& role) {
    std::vector<PlayerInfo*> out;
    // Hidden records are walked too, so a record cannot drop out of the counts and ids below just
    // because it is not shown.
    for (ChildIterator it(rootOf(role).getPlayerInfoList(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      out.push_back(dynamic_cast<PlayerInfo*>(it.get<QelBase>()));
    return out;
  }
  // The ids come in list order and are not sorted, so the expected vectors below also fix where a
  // record stands in the list.
  static std::vector<int32_t> idsOf(NetRole& role) {
    std::vector<int32_t> ids;
    for (const PlayerInfo* pi : players(role)) ids.push_back(pi->playerID);
    return ids;
  }
  // A line matches when it ends with the text, so whatever stands before it is ignored but one
  // more character after it fails. A short text therefore also matches a longer line with the same
  // ending: "Player 'Player 2' joined." is found in "System message: Player 'Player 2' joined."
  // too. The whole log so far is searched.
  bool logHas(const std::string& text) const {
    for (const std::string& line : data.logLines())
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    return false;
  }
  // A call as a client's payload carries it.
  static void sendCall(LockstepHarness::End& end, RPC& rpc) {
    // The order of the writes is the wire format: two bits of code, the class of the call, then
    // the call's own fields. The packet goes straight to the connection's end, so none of the
    // root's methods run on the sending side.
    Packet w(PACKET_NETWORK, 4096);
    uint8_t code = 3;
    w.doBits(&code, 2);
    const ClassInfo* c = rpc.getClass();
    w.doClassID(&c);
    rpc.serialize(w);
    end.sendPayload(w);
  }
  // A saved game as the game writes one: the controller's part, then the
  // player's, and extra bytes after them.
  static std::unique_ptr<PointerPacket> savedGame(int32_t kind, int32_t wave, int32_t difficulty, int32_t score,
                                                  int extraBytes = 0,
                                                  const std::function<void(GameController&)>& damage = nullptr) {
    auto p = std::make_unique<PointerPacket>(0, 4096);
    GameController controller;
    // The wave counts through the whole campaign, and the two fields after it are derived from it
    // at ten waves to a planet: wave 23 is planet 2, wave 3 within it.
    controller.wave = wave;
    controller.planet = wave / 10;
    controller.waveInPlanet = wave % 10;
    controller.difficulty = difficulty;
    // The damage comes after the good values are set and before anything is written, so the bytes
    // carry it while every other field stays valid.
    if (damage) damage(controller);
    controller.serializeSavegame(kind, *p);
    PlayerInfo player;
    player.score = score;
    player.lives = 3;
    player.missiles = 2;
    player.serializeSavegame(kind, *p);
    // Each extra byte leaves the packet one byte longer than what the two parts read, which is how
    // a test makes a save that does not end where it should.
    for (int k = 0; k < extraBytes; ++k) {
      uint8_t zero = 0;
      p->doBytes(&zero, 1);
    }
    // Without the rewind the reader would start at the end of what was just written. The caller
    // owns the packet, and reading uses it up.
    p->rewindToRead();
    return p;
  }
  // The chapters' story stacks stay empty: a new game's intro is not played.
  NoStorySequences noStories;
};

TEST_F(SessionRootTest, PlayersGetTheSmallestFreeIdAndTheWorldsStayEqualAcrossJoinsAndLeaves) {
  auto h = harness(options(2));
  h->start();
  // runNetTicks yields true once the worlds differ, so a passing EXPECT_FALSE means that server
  // and clients were equal throughout; the message names the first property that was not.
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
  EXPECT_EQ(idsOf(h->server()), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(idsOf(h->client(1)), (std::vector<int32_t>{0, 1}));
  // The record is tied to its connection by the peer's UID as the server's end sees it. The index
  // is the place in the list, which equals the id only while nobody has left.
  EXPECT_EQ(players(h->server())[1]->hostUID, h->serverEnd(1).getPeerUID());
  EXPECT_EQ(toUtf8(players(h->client(0))[1]->name), "Player 2");
  EXPECT_TRUE(logHas("Player 'Player 1' joined."));
  EXPECT_TRUE(logHas("Player 'Player 2' joined."));
  // Both clients were told of the join, without the beep.
  EXPECT_TRUE(logHas("System message: Player 'Player 2' joined."));

  // The first player leaves; the next one to join takes id 0 again.
  h->client(0).disconnectAll();
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
  EXPECT_TRUE(logHas("Player 'Player 1' left."));
  EXPECT_EQ(idsOf(h->server()), (std::vector<int32_t>{1}));
  EXPECT_EQ(idsOf(h->client(1)), (std::vector<int32_t>{1}));
  const int third = h->addClient();
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
  // The new record goes to the end of the list although its id is the smaller one, hence {1, 0}
  // and the index 1 for the third client below.
  EXPECT_EQ(idsOf(h->server()), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(players(h->server())[1]->hostUID, h->serverEnd(third).getPeerUID());
  EXPECT_EQ(rootOf(h->server()).countPlayers(), 2);
}

TEST_F(SessionRootTest, AJoinerBeyondSixteenPlayersIsRefusedAndTheSessionGoesOn) {
  // The session's own limit is set one above MAX_PLAYERS, so that the seventeenth client gets past
  // it and is refused for want of a free id.
  auto h = harness(options(MyRootObject::MAX_PLAYERS, 2, MyRootObject::MAX_PLAYERS + 1));
  h->start();
  ASSERT_FALSE(h->runNetTicks(1)) << h->firstDifference.describe();
  // With every id taken the search returns -1, the condition under which the next joiner has to be
  // refused.
  ASSERT_EQ(rootOf(h->server()).getAvailablePlayerID(), -1);
  const int late = h->addClient();
  // The result is left unchecked because the refused client counts as a difference, which is
  // examined further down.
  h->runNetTicks(3);
  EXPECT_EQ(h->server().getPeerCount(), MyRootObject::MAX_PLAYERS);
  EXPECT_EQ(players(h->server()).size(), size_t(MyRootObject::MAX_PLAYERS));
  EXPECT_TRUE(logHas("Player 'Player 17' refused: Server is full."));
  EXPECT_FALSE(logHas("Player 'Player 17' joined."));
  EXPECT_FALSE(h->clientEnd(late).isOpen());
  EXPECT_EQ(h->client(late).quitReason, QUIT_DISCONNECTED);
  // The peer that had no record left without a fault.
  EXPECT_TRUE(logHas("WARNING: a peer without a player record left: Player 17"));
  // The harness saw the refused client never join; the others go on in step.
  EXPECT_EQ(h->firstDifference.client, late);
  EXPECT_EQ(h->firstDifference.property, "(join)");
  // The refused client's entry is expected and has been checked. Clearing it lets the next run be
  // judged on the remaining clients alone.
  h->firstDifference = {};
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
}

TEST_F(SessionRootTest, AClientsSystemMessageIsDroppedAndItsSenderDisconnected) {
  auto h = harness(options(2));
  h->start();
  RPC_MyRootObject_addSystemMessage call;
  // The target is the client's own copy of the root, the object that the server knows as its root
  // too.
  call.target = h->client(0).root;
  call.args = {UString(u"forged"), true};
  sendCall(h->clientEnd(0), call);
  // Not checked for equality, since client 0 is expected to lose its connection during these
  // ticks.
  h->runNetTicks(2);
  EXPECT_FALSE(h->serverEnd(0).isOpen());
  EXPECT_FALSE(logHas("System message: forged"));
  // The disconnection ends like an ordinary departure: the leaving line is logged and the record
  // goes, so the other client keeps a matching list.
  EXPECT_TRUE(logHas("Player 'Player 1' left."));
  EXPECT_EQ(idsOf(h->server()), (std::vector<int32_t>{1}));
  EXPECT_FALSE(h->runNetTicks(2)) << h->firstDifference.describe();
}

TEST_F(SessionRootTest, EscapeOpensOnePauseMenuAndOnlyTheCurrentOverlayCanBeClosedByItsUid) {
  auto h = harness(options(1));
  h->start();
  MyRootObject& server = rootOf(h->server());
  PlayerInfo* player = players(h->server())[0];
  // The chapter's story stack comes first; the pause menu opens over play.
  for (int k = 0; k < 200 && (server.getContextOverlay() || server.pendingStack.get()); ++k) h->frame();
  // The loop gives up after 200 frames, so this stops the test if a story stack is still up and
  // would be mistaken for the menu.
  ASSERT_EQ(server.getContextOverlay(), nullptr);

  player->lastKey = MyRootObject::KEY_ESCAPE;
  player->lastInputFrame = qelCore->frameNumber + 1;  // as an input of the coming frame
  h->frame();
  auto* first = dynamic_cast<PauseOverlay*>(server.getContextOverlay());
  ASSERT_NE(first, nullptr);
  // Still down in the next frames: no second menu.
  h->frame();
  // The same pointer as before: the key is still in lastKey, yet the open menu was neither
  // replaced nor stacked upon.
  EXPECT_EQ(server.getContextOverlay(), first);
  EXPECT_FALSE(h->runNetTicks(2)) << h->firstDifference.describe();
  ASSERT_NE(rootOf(h->client(0)).getContextOverlay(), nullptr);
  EXPECT_EQ(rootOf(h->client(0)).getContextOverlay()->objectUID, first->objectUID);
  // Copied while the menu exists, because the UID is needed after the menu has been closed and its
  // object must no longer be read.
  const int32_t firstUID = first->objectUID;

  // Closed; every player's input is cleared so the key does not reopen it.
  h->asServer([&] { server.hideOverlay(); });
  EXPECT_TRUE(player->bClearInput);
  // No real input arrives here, so the test itself releases the key and takes back the clear
  // request before the next frames run.
  player->lastKey = 0;
  player->bClearInput = false;
  EXPECT_FALSE(h->runNetTicks(2)) << h->firstDifference.describe();
  EXPECT_EQ(rootOf(h->client(0)).getContextOverlay(), nullptr);
  EXPECT_EQ(h->onClient(0, firstUID), nullptr);

  // Pause opens a newer menu; a late request for the old one changes nothing.
  player->lastKey = MyRootObject::KEY_PAUSE;
  player->lastInputFrame = qelCore->frameNumber + 1;
  h->frame();
  player->lastKey = 0;
  ContextOverlay* second = server.getContextOverlay();
  ASSERT_NE(second, nullptr);
  // The late request below proves something only if the two menus have different UIDs.
  ASSERT_NE(second->objectUID, firstUID);
  EXPECT_FALSE(h->runNetTicks(2)) << h->firstDifference.describe();
  // The client names the overlay it means to close. The server now shows another one, so the stale
  // UID matches nothing and the second menu stays.
  h->asClient(0, [&] { rootOf(h->client(0)).hideOverlayIfCurrent(firstUID); });
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
  EXPECT_EQ(server.getContextOverlay(), second);
  // The same call with the current UID closes the menu on the server, and the ticks after it carry
  // the removal to the client.
  h->asClient(0, [&] { rootOf(h->client(0)).hideOverlayIfCurrent(second->objectUID); });
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
  EXPECT_EQ(server.getContextOverlay(), nullptr);
  EXPECT_EQ(rootOf(h->client(0)).getContextOverlay(), nullptr);
}

TEST_F(SessionRootTest, AResumedSoloGameWaitsForItsPlayerWhoTakesThePlaceholder) {
  auto h = harness(options(0, NetRole::GAME_LOCAL));
  h->start();
  MyRootObject& server = rootOf(h->server());
  GameController* controller = server.getGameController();
  ASSERT_NE(controller, nullptr);
  // A solo game without a save to resume starts in state 1. After the resume the controller waits
  // in state 0 and reaches 4 only once a player is there.
  EXPECT_EQ(controller->state, 1);
  std::unique_ptr<PointerPacket> save = savedGame(0, 23, 1, 4500);
  bool bResumed = false;
  h->asServer([&] { bResumed = server.resumeFromSavegame(0, *save); });
  ASSERT_TRUE(bResumed);
  EXPECT_TRUE(logHas("Found savegame type 0. "));
  EXPECT_TRUE(controller->bResumed);
  EXPECT_EQ(controller->wave, 23);
  // Derived from the saved wave: 23 / 10 gives planet 2.
  EXPECT_EQ(controller->sceneryPlanet, 2);
  ASSERT_EQ(players(h->server()).size(), 1u);
  PlayerInfo* placeholder = players(h->server())[0];
  EXPECT_EQ(placeholder->hostUID, MyRootObject::PLACEHOLDER_HOST_UID);
  EXPECT_EQ(toUtf8(placeholder->name), "DummyPlayer");
  EXPECT_EQ(placeholder->score, 4500);
  // The placeholder stands in the list and carries the saved score, but is not counted as a
  // player.
  EXPECT_EQ(server.countPlayers(), 0);

  // No player: nothing ticks, so the delayed change to GameState 4 waits.
  for (int f = 0; f < 20; ++f) h->frame();
  EXPECT_EQ(controller->state, 0);

  const int first = h->addClient();
  EXPECT_FALSE(h->runNetTicks(10)) << h->firstDifference.describe();
  ASSERT_EQ(players(h->server()).size(), 1u);
  // The same object as before the join: the first player takes over the placeholder with its score
  // and lives, and only the host UID and the name change. A fresh record would lose the saved
  // progress.
  EXPECT_EQ(players(h->server())[0], placeholder);
  EXPECT_EQ(placeholder->playerID, 0);
  EXPECT_EQ(placeholder->hostUID, h->serverEnd(first).getPeerUID());
  EXPECT_EQ(toUtf8(placeholder->name), "Player 1");
  EXPECT_EQ(players(h->client(first))[0]->score, 4500);
  EXPECT_EQ(controller->state, 4);

  // The placeholder is used up, so a second joiner gets a record of its own with the next free id.
  h->addClient();
  EXPECT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
  EXPECT_EQ(idsOf(h->server()), (std::vector<int32_t>{0, 1}));
}

// A wave save resumes at its chapter's introduction; a planet save, kept as
// its chapter begins, at the chapter's set-up, which shows the chapter's
// story stack once the player has joined.
TEST_F(SessionRootTest, AResumedPlanetSaveOpensWithItsChaptersStoryStackAndAWaveSaveWithout) {
  // The stack expected is one above the planet's index: wave 20 is planet 2 and shows stack 3,
  // wave 110 is planet 11 and shows stack 12.
  const struct {
    int32_t kind, wave;
    int32_t stackID;  // 0: none shown
  } cases[] = {{0, 20, 0}, {1, 20, 3}, {1, 110, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + ", wave " + std::to_string(c.wave));
    auto h = harness(options(0, NetRole::GAME_LOCAL));
    h->start();
    MyRootObject& server = rootOf(h->server());
    GameController* controller = server.getGameController();
    std::unique_ptr<PointerPacket> save = savedGame(c.kind, c.wave, 0, 100);
    bool bResumed = false;
    h->asServer([&] { bResumed = server.resumeFromSavegame(c.kind, *save); });
    ASSERT_TRUE(bResumed);
    h->addClient();
    std::vector<int32_t> shown;
    std::vector<int32_t> states;
    // The set-up 0.25 s on, its 1 s, the arrival's 3 s, and the introduction.
    const int frames = int(6.0 / LockstepHarness::Options().timeStep);
    for (int f = 0; f < frames && !h->firstDifference; ++f) {
      h->frame();
      // A state is noted only when it differs from the last one noted, so the counts below tell
      // how often a state was entered, not how many frames it lasted.
      if (states.empty() || states.back() != controller->state) states.push_back(controller->state);
      // Overlays of other types fail the cast and are passed over. A stack that stays up for many
      // frames is noted once.
      if (auto* stack = dynamic_cast<OverlayStack*>(server.getContextOverlay());
          stack && (shown.empty() || shown.back() != stack->stackID))
        shown.push_back(stack->stackID);
    }
    EXPECT_FALSE(h->firstDifference) << h->firstDifference.describe();
    EXPECT_EQ(shown, c.stackID ? std::vector<int32_t>{c.stackID} : std::vector<int32_t>{});
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), 0);
    // Only the planet save goes through the set-up, and just once; both kinds then reach the
    // introduction once.
    EXPECT_EQ(std::count(states.begin(), states.end(), int32_t(GameController::GAMESTATE_PLANET_SETUP)),
              c.kind == 1 ? 1 : 0);
    EXPECT_EQ(std::count(states.begin(), states.end(), int32_t(GameController::GAMESTATE_PLANET_INTRO)), 1);
    EXPECT_EQ(controller->wave, c.wave);
  }
}

TEST_F(SessionRootTest, ASavedGameThatDoesNotReadCleanlyToItsEndIsDiscarded) {
  // Each case spoils one thing and leaves the rest valid, so a refusal can be put down to that one
  // check. A null damage leaves the controller as it was filled in.
  struct Case {
    const char* what;
    int32_t wave, difficulty;
    int extraBytes;
    std::function<void(GameController&)> damage;
  } const cases[] = {
      {"one byte more", 23, 1, 1, nullptr},
      {"a difficulty beyond 2", 23, 3, 0, nullptr},
      {"a wave beyond the campaign", 121, 0, 0, nullptr},
      {"a weapon tally below 0", 23, 1, 0, [](GameController& gc) { gc.progress.weapons[10] = -1; }},
      {"a chapter's start tally below 0", 23, 1, 0,
       [](GameController& gc) { gc.chapterStartProgress.bonuses[3] = INT32_MIN; }},
      {"a mission's statistics counter below 0", 23, 1, 0,
       [](GameController& gc) { gc.missionStats.weaponSeconds[10] = -2147483647; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = harness(options(0, NetRole::GAME_LOCAL));
    h->start();
    MyRootObject& server = rootOf(h->server());
    std::unique_ptr<PointerPacket> save = savedGame(0, c.wave, c.difficulty, 100, c.extraBytes, c.damage);
    // Starts as true, so that the check below fails if the call does not set it.
    bool bResumed = true;
    h->asServer([&] { bResumed = server.resumeFromSavegame(0, *save); });
    EXPECT_FALSE(bResumed);
    EXPECT_TRUE(logHas("Corrupted saved game. Discarding."));
    EXPECT_TRUE(players(h->server()).empty());
    EXPECT_FALSE(server.getGameController()->bResumed);
    // A refused save leaves no trace: wave 0 and state 1 are the values of a game that never tried
    // to resume, and no placeholder remains in the list.
    EXPECT_EQ(server.getGameController()->wave, 0);
    EXPECT_EQ(server.getGameController()->state, 1);
  }
}

// A wave save that the game writes to its file (with its digest), as the
// controller's save step does, while the ship carries a hypergun at the level
// given; the next solo game finds it: a level outside the weapon's range
// makes it a damaged save, discarded with the line of every other, and the
// game starts afresh; a level inside resumes.
TEST_F(SessionRootTest, AWaveSaveWithAWeaponLevelOutOfRangeIsDiscarded) {
  // The first case is the control, a level that must survive the trip through the file. The others
  // lie below and above the range, the last by exactly one.
  struct Case {
    int32_t level;
    bool bResumed;
  } const cases[] = {{3, true}, {-2147483647, false}, {-2, false}, {ShipWeapon::kMaxPowerLevel + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    {
      // The first game lives in a block of its own, so it is torn down before the second one
      // starts and only the saved file passes between them.
      auto h = harness(options(0, NetRole::GAME_LOCAL));
      h->start();
      h->addClient();
      ASSERT_FALSE(h->runNetTicks(3)) << h->firstDifference.describe();
      ASSERT_EQ(players(h->server()).size(), 1u);
      PlayerObject* ship = PlayerObject::of(players(h->server())[0]);
      ASSERT_NE(ship, nullptr);
      h->asServer([&] { ship->setWeapon(10, 3); });
      auto* weapon = dynamic_cast<Weapon*>(ship->weapon.get());
      ASSERT_NE(weapon, nullptr);
      // Written straight into the weapon, past setWeapon, so that the save holds exactly the level
      // of the case.
      weapon->powerLevel = c.level;
      h->asServer([&] {
        PointerPacket written(0u);
        rootOf(h->server()).getGameController()->serializeSavegame(0, written);
        // The player's part must follow the controller's, the order in which savedGame writes them
        // too.
        players(h->server())[0]->serializeSavegame(0, written);
        ASSERT_TRUE(CurrentProfile::get().saveSavegamePacket(SAVEGAME_WAVE, &written));
      });
      // Put back to the valid level before the block ends, so the game is torn down with a sound
      // weapon.
      weapon->powerLevel = 3;
    }
    // The log goes on from one case and one game to the next. Only lines from this index on belong
    // to the game that is to find the save.
    const size_t mark = data.logLines().size();
    auto h = harness(options(0, NetRole::GAME_LOCAL));
    // No resume is asked for here: starting a solo game looks for the save by itself.
    h->start();
    MyRootObject& server = rootOf(h->server());
    const std::vector<std::string> lines = data.logLines();
    const auto logged = [&](const std::string& text) {
      return std::any_of(lines.begin() + long(mark), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Found savegame type 0. "));
    EXPECT_EQ(logged("Corrupted saved game. Discarding."), !c.bResumed);
    // A resumed game already holds one record before anyone joins, the placeholder; a fresh one
    // holds none.
    EXPECT_EQ(players(h->server()).size(), c.bResumed ? 1u : 0u);
    EXPECT_EQ(server.getGameController()->bResumed, c.bResumed);
  }
}

// A root whose profile holds the saved games the test made.
class RootWithSaves : public MyRootObject {
 public:
  using Source = std::function<std::unique_ptr<PointerPacket>(int32_t kind)>;
  explicit RootWithSaves(Source source) : source(std::move(source)) {}
  // Replaces the lookup in the profile, so the choice between the saves runs unchanged on packets
  // made by the test. A null result means that there is no save of that kind.
  std::unique_ptr<PointerPacket> loadSavegamePacket(int32_t kind) const override { return source(kind); }
  Source source;
};

TEST_F(SessionRootTest, ASoloGameResumesFromTheWaveSaveAndFromThePlanetSaveOnlyWithoutAGoodOne) {
  struct Case {
    const char* what;
    bool bWave, bWaveCorrupted, bPlanet, bPlanetCorrupted;
    int32_t resumedWave;  // -1: not resumed
    // The kinds in the order they were tried. With a good wave save the planet save is not
    // reached, hence {0} although both exist.
    std::vector<int32_t> kindsFound;
  } const cases[] = {
      {"both saves", true, false, true, false, 23, {0}},
      {"a corrupted wave save", true, true, true, false, 30, {0, 1}},
      {"a planet save only", false, false, true, false, 30, {1}},
      {"both corrupted", true, true, true, true, -1, {0, 1}},
      {"none", false, false, false, false, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t mark = data.logLines().size();
    // A new packet is built at each call, since reading uses one up. The lambda refers to the
    // case, and the harness below to the lambda; both outlive the harness.
    auto source = [&c](int32_t kind) -> std::unique_ptr<PointerPacket> {
      if (kind == 0 && c.bWave) return savedGame(0, 23, 0, 700, c.bWaveCorrupted ? 1 : 0);
      if (kind == 1 && c.bPlanet) return savedGame(1, 30, 0, 0, c.bPlanetCorrupted ? 1 : 0);
      return nullptr;
    };
    LockstepHarness h([&] { return static_cast<NetRoleSync*>(new RootWithSaves(source)); },
                      options(0, NetRole::GAME_LOCAL));
    h.beforeCompare = ShipPlaces::aside;
    h.start();
    MyRootObject& server = rootOf(h.server());
    std::vector<int32_t> found;
    const std::vector<std::string> lines = data.logLines();
    // Going line by line, and through the kinds within each line, keeps the order of the log, so
    // {0, 1} also proves that the wave save was tried first.
    for (size_t i = mark; i < lines.size(); ++i)
      for (int32_t kind : {0, 1})
        if (lines[i].find(toUtf8(formatString(u"Found savegame type %d. ", kind))) != std::string::npos)
          found.push_back(kind);
    EXPECT_EQ(found, c.kindsFound);
    EXPECT_EQ(server.getGameController()->bResumed, c.resumedWave >= 0);
    // The -1 of a case that does not resume becomes 0, the wave of a fresh game.
    EXPECT_EQ(server.getGameController()->wave, std::max(c.resumedWave, 0));
    EXPECT_EQ(players(h.server()).size(), c.resumedWave >= 0 ? 1u : 0u);
  }
}

} // namespace

}  // namespace SessionRootTest
