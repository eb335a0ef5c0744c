// The session manager screen and the game's session roles over the loaded
// game root: the set-up states of each game type, the ends of a session, the
// messages of the roles and the developer views. The engine clock is the
// test's own and moves by one frame step per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/FileNames.h"
#include "base/Format.h"
#include "base/NetAddress.h"
#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "session/ContextHighScores.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuButton.h"
#include "menus/MenuFixture.h"
#include "net/NetConnection.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/NetRoleSync.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "plat/Clock.h"
#include "plat/KeyCodes.h"
#include "plat/Sockets.h"
#include "session/ContextNetManager.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "support/game/ServicesOverride.h"
#include "support/game/ShipPlaces.h"
#include "support/net/LockstepHarness.h"
#include "support/net/RunAsRole.h"
#include "menus/MessageViewer.h"
#include "world/PlayerInfo.h"
#include "ingame/ProgressBar.h"
#include "menus/WorldMap.h"

namespace ContextNetManagerTest {

namespace {

using menutest::MenuFixture;

// Nanoseconds. SetUp puts it to one second and step() adds to it; nothing else moves it. A loop
// that sends packets or calls without stepping therefore happens in a single instant of engine
// time, and waits are counted in frames.
int64_t g_clockNs = 0;
int64_t testClock() { return g_clockNs; }

// Records the order in which the roles' worlds are drawn.
std::vector<std::string>* g_drawn = nullptr;
// The probe hangs under a role's session root, so its tag is noted when that root's tree is drawn.
// While g_drawn is null it does nothing, and ordinary frames leave no trace; a test points g_drawn
// at a list just around the one draw it wants to see.
class DrawProbe : public QelBase {
 public:
  explicit DrawProbe(const char* tag) : tag(tag) {}
  void render() override {
    if (g_drawn) g_drawn->push_back(tag);
  }
  std::string tag;
};

// The helpers here drive a manager on the real screen stack: pushManager() creates one, step() and
// runUntilState() move time and frames together, and the message and log helpers read what it
// reported. The screen can delete itself when it closes, so a test asks isOnStack() before it
// touches a manager that may have closed.
class ContextNetManagerTest : public MenuFixture {
 protected:
  void SetUp() override {
    // Each test starts from the same time, whatever an earlier test left in the global.
    g_clockNs = 1'000'000'000;
    plat::setClockSource(&testClock);
    // The games draw the HUD's texts.
    bClearGlyphPages = true;
    // The clock source and the glyph flag come before this call, so that the base set-up already
    // runs with them.
    MenuFixture::SetUp();
    // Tests that host run side by side: each takes a free port as its LAN port.
    ContextNetManager::lanPort = freeUdpPort();
    // Built from the port just chosen, so it has to follow the line above; otherwise the search
    // would go to a port where no host of this test listens.
    ContextNetManager::lanSearchAddress = NetAddress::broadcast(ContextNetManager::lanPort);
  }
  void TearDown() override {
    // The base goes first, so that whatever it takes down still runs on the test's clock and
    // ports. After it the statics are put back, as they outlive the fixture and would reach the
    // next test.
    MenuFixture::TearDown();
    bClearGlyphPages = false;
    plat::setClockSource(nullptr);
    ContextNetManager::lanPort = ContextNetManager::LAN_PORT;
    ContextNetManager::lanSearchAddress = NetAddress::broadcast(ContextNetManager::LAN_PORT);
  }
  // A UDP port that no socket of this machine holds now.
  static int freeUdpPort() {
    plat::SocketHandle probe = plat::INVALID_SOCKET_HANDLE;
    plat::SocketAddress bound;
    int port = 0;
    // Binding to port 0 lets the system choose a free port, and the local address then tells which
    // one it was. If a step fails the port stays 0, which the expectation below reports.
    if (plat::openUdpSocket(probe) == 0 &&
        plat::bindSocket(probe, NetAddress(NetAddress::ANY_ADDRESS, 0).getSockAddr()) == 0 &&
        plat::getLocalAddress(probe, bound) == 0)
      port = bound.port;
    // The probe has to let go of the port before it is returned, because the session binds the
    // same one later.
    plat::closeSocket(probe);
    EXPECT_NE(port, 0) << "no free UDP port";
    return port;
  }
  // A frame with the engine clock one step on.
  void step(int n = 1, std::initializer_list<int> held = {}) {
    for (int k = 0; k < n; ++k) {
      // The clock moves before the frame, so the frame already sees the new time. At 48 frames for
      // three seconds one step is about 62.5 ms.
      g_clockNs += int64_t(kStep * 1e9);
      frame(held);
    }
  }
  // The stack takes the new screen, and the returned pointer is good only while the screen stays
  // there. One frame runs before the return, so callers see the manager after its first tick, with
  // its first state and roles set up, and frame counts in the tests have to include that frame.
  ContextNetManager* pushManager(int32_t gameType, bool bDoNotMatch = false) {
    auto* m = new ContextNetManager(gameType, false, bDoNotMatch);
    manager().addContext(m);
    step();
    return m;
  }
  // Frames until the screen is in the state (or closed), at most n.
  bool runUntilState(ContextNetManager* m, int32_t wanted, int n) {
    for (int k = 0; k < n; ++k) {
      // This test comes before the state is read, because a manager that has left the stack may
      // already be deleted.
      if (!isOnStack(m)) return false;
      if (m->state == wanted) return true;
      step();
    }
    // The loop looks before each step, so the state reached by the last frame is seen only here.
    // With n = 1 the order is look, step, look.
    return isOnStack(m) && m->state == wanted;
  }
  // Only addresses are compared and the argument is never dereferenced, so a pointer to a deleted
  // screen may be passed in.
  bool isOnStack(const Context* c) const {
    for (BasicLink* l = manager().pFirstChild; l; l = l->pNext)
      if (l == c) return true;
    return false;
  }
  static std::vector<std::string> messagesOf(const ContextNetManager* m) {
    std::vector<std::string> out;
    for (const UString& line : m->messageViewer->lines) out.push_back(toUtf8(line));
    return out;
  }
  // The whole line has to match; a part of it is not enough. Tests that count attempts rely on
  // this, as they ask for the complete text with its number.
  static bool hasMessage(const ContextNetManager* m, const std::string& text) {
    const auto lines = messagesOf(m);
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  static bool isShown(const MenuButton* b) { return !b->bHidden && !b->bDisabled; }
  // Log lines carry the writing function's name in front.
  bool logHas(const std::string& text) const {
    // The text is compared with the end of each line: a text of 10 characters against a line of 25
    // is looked for at position 15. A line shorter than the text is passed over first, since the
    // subtraction would wrap around.
    for (const std::string& line : data.logLines())
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    return false;
  }
  std::vector<std::string> stateLines() const {
    std::vector<std::string> out;
    for (const std::string& line : data.logLines()) {
      // Three characters are skipped, the closing bracket, the colon and the space, which leaves
      // "State=6" and the like. The lines come from the log and not from the manager, so they can
      // still be read after the manager is gone.
      const size_t at = line.find("): State=");
      if (at != std::string::npos) out.push_back(line.substr(at + 3));
    }
    return out;
  }
  // Takes every screen off the stack, deleting those that go when done.
  void clearStack() {
    // Ends when getTop() finds no screen, so each round has to unlink one.
    while (Context* top = manager().getTop()) {
      // The qualified name calls the plain list removal, whatever the context manager itself may
      // do on removing a child. The screen is unlinked before it is deleted, so the list never
      // holds a dead link.
      manager().BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    // These two pointers are kept apart from the list and could still name a screen deleted above.
    manager().activeContext = manager().topContext = nullptr;
  }
  // Until the client has the session root as well as its server peer.
  void awaitClientRoot(ContextNetManager* m) {
    // The client can reach the playing state before its root has arrived, so tests that use the
    // root wait here for up to 100 more frames. A failed assertion leaves only this helper; the
    // calling test goes on.
    for (int k = 0; k < 100 && !m->client->root; ++k) step();
    ASSERT_NE(m->client->root, nullptr);
  }
  // Until the chapter's story stack, shown as the game starts, has closed on
  // both sides: while an overlay is shown only the overlay is drawn.
  void awaitStoryEnd(ContextNetManager* m) {
    auto shown = [&] {
      // A role without a root yet counts as showing nothing, because the cast of a null pointer
      // gives null.
      for (QelBase* root : {m->server->root, m->client->root})
        if (auto* r = dynamic_cast<MyRootObject*>(root); r && r->getContextOverlay()) return true;
      return false;
    };
    for (int k = 0; k < 200 && shown(); ++k) step();
    ASSERT_FALSE(shown());
  }
  // The sessions' story stacks stay empty: a new game's intro is not played.
  NoStorySequences noStories;
};

// Follows a game on one machine from its start into play. The list of states is compared as a
// whole, so a detour through any other state would fail the test as well.
TEST_F(ContextNetManagerTest, ASoloGameGoesFromSixToSevenAndThenShowsOnlyTheGame) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  EXPECT_TRUE(logHas("Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0"));
  EXPECT_FALSE(m->bClosable);
  ASSERT_TRUE(m->server && m->client);
  // Both roles tick at a thousandth of a second, far less than a frame step, while a LAN host is
  // given 0.05 further down.
  EXPECT_EQ(m->server->netTickInterval, 0.001);
  EXPECT_EQ(m->client->netTickInterval, 0.001);
  EXPECT_EQ(m->server->maxPeers, 1);
  EXPECT_NE(dynamic_cast<MyRootObject*>(m->server->root), nullptr);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  EXPECT_GE(m->client->getPeerCount(), 1);
  EXPECT_EQ(stateLines(), (std::vector<std::string>{"State=6", "State=7"}));
  EXPECT_TRUE(hasMessage(m, "Play!"));

  // Playing: no pointer, no backdrop, the menu part stands still.
  step();
  EXPECT_FALSE(m->bShowMousePointer);
  EXPECT_FALSE(m->bNavigationEnabled);
  EXPECT_EQ(m->background, nullptr);
  // The flag is set by hand as if the button had been clicked. Read by the manager, it would close
  // the screen within the three frames.
  m->cancelButton->bActivated = true;
  step(3);
  EXPECT_TRUE(isOnStack(m)) << "the buttons are not read while the game runs";

  // The client's world is what is drawn.
  std::vector<std::string> drawn;
  g_drawn = &drawn;
  // The probes need both roots; the client's comes over the connection and may still be on its
  // way.
  awaitClientRoot(m);
  m->client->root->addChild(new DrawProbe("client"));
  m->server->root->addChild(new DrawProbe("server"));
  // Drawn by a direct call between frames, so the list holds exactly one draw.
  m->renderContents();
  g_drawn = nullptr;
  EXPECT_EQ(drawn, (std::vector<std::string>{"client"}));
}

// Compares the two worlds at the server's ticks and then looks up the player as the client knows
// it.
TEST_F(ContextNetManagerTest, ASoloPlayerJoinsTheSessionRootAndTheClientsWorldEqualsTheServers) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  awaitClientRoot(m);
  EXPECT_TRUE(logHas("Player 'Anonymous' joined."));
  // The harness brings its own time source into the network, so the engine's is remembered before
  // the harness is built and put back after it. In any other order the session would run on the
  // harness's time.
  double (*engineTime)() = QelNetwork::current()->timeSource;
  // The factory yields no session root: the harness is wanted for its comparison and its role
  // switching, not for a session of its own.
  LockstepHarness h([] { return static_cast<NetRoleSync*>(nullptr); });
  h.beforeCompare = ShipPlaces::aside;
  QelNetwork::current()->setTimeSource(engineTime);
  LockstepDifference first;
  int compared = 0;
  for (int f = 0; f < 20 && !first; ++f) {
    step();
    // Worlds are compared only after a frame in which the server ticked; the other frames are
    // passed over.
    if (!m->server->bNetTick) continue;
    first = h.compareWorlds(*m->server, *m->client, 0);
    ++compared;
  }
  // Without this the test would also pass if the server had not ticked once in the 20 frames.
  EXPECT_GT(compared, 0);
  EXPECT_FALSE(first) << first.describe();
  auto& root = *dynamic_cast<MyRootObject*>(m->client->root);
  EXPECT_EQ(root.countPlayers(), 1);
  PlayerInfo* local = nullptr;
  // Which player is the local one depends on the role that asks, so the search runs as the client.
  h.as(*m->client, [&] { local = root.findLocalPlayerInfo(); });
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(toUtf8(local->name), "Anonymous");
  EXPECT_EQ(local->playerID, 0);
}

// F3 adds the server's world, drawn before the client's, and F2 takes the client's away. Both
// together leave the server's alone, and F2 by itself leaves nothing. With the lock closed the
// keys change nothing.
TEST_F(ContextNetManagerTest, TheDebugKeysShowTheServersWorldOnlyWithTheLockOpen) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  awaitClientRoot(m);
  awaitStoryEnd(m);
  m->client->root->addChild(new DrawProbe("client"));
  m->server->root->addChild(new DrawProbe("server"));
  struct Case {
    bool bLocked;
    std::vector<int> keys;
    std::vector<std::string> drawn;
  } const cases[] = {
      {false, {}, {"client"}},
      {false, {plat::KEY_F3}, {"server", "client"}},
      {false, {plat::KEY_F3, plat::KEY_F2}, {"server"}},
      {false, {plat::KEY_F2}, {}},
      {true, {plat::KEY_F3}, {"client"}},
      {true, {plat::KEY_F3, plat::KEY_F2}, {"client"}},
  };
  for (const Case& c : cases) {
    qel->bDebugLocked = c.bLocked;
    // Keys of the case before would otherwise still be down.
    std::fill(std::begin(input().keyState), std::end(input().keyState), uint8_t(0));
    // 0x80 is the bit that marks a key as held in the state array.
    for (int k : c.keys) input().keyState[k] = 0x80;
    std::vector<std::string> drawn;
    g_drawn = &drawn;
    m->renderContents();
    g_drawn = nullptr;
    EXPECT_EQ(drawn, c.drawn) << "locked " << c.bLocked << ", keys " << c.keys.size();
  }
  qel->bDebugLocked = true;
}

// Two local clients share one server, and the quit of the first one is enough to close the whole
// game.
TEST_F(ContextNetManagerTest, TwoPlayersOnOneMachineRunTwoClientsAndGoWithTheClose) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_TWO_PLAYERS);
  ASSERT_TRUE(m->client && m->secondClient);
  EXPECT_FALSE(m->client->bSecondLocalClient);
  EXPECT_TRUE(m->secondClient->bSecondLocalClient);
  EXPECT_EQ(m->server->maxPeers, 2);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  // The playing state does not wait for the second client, so its connection gets up to 100 frames
  // more.
  for (int k = 0; k < 100 && m->server->getPeerCount() < 2; ++k) step();
  EXPECT_EQ(m->server->getPeerCount(), 2);

  // Set directly, in place of a player leaving through the game's menu.
  m->client->quitReason = QUIT_USERQUIT;
  for (int k = 0; k < 20 && isOnStack(m); ++k) step();
  EXPECT_FALSE(isOnStack(m)) << "state 8 closes a game on one machine";
  EXPECT_EQ(stateLines().back(), "State=8");
}

// Two ends of a solo game: game over puts the high scores above the closing manager, while a quit
// by the user leaves its text in the message list. The second part then starts a new session on
// the same screen.
TEST_F(ContextNetManagerTest, TheQuitReasonEndsTheSessionWithItsText) {
  {
    ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
    ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
    m->client->quitReason = QUIT_GAMEOVER;
    step();
    ASSERT_NE(manager().getTop(), nullptr);
    EXPECT_NE(dynamic_cast<ContextHighScores*>(manager().getTop()), nullptr) << "the high scores on top";
    EXPECT_TRUE(m->bCloseRequested);
    EXPECT_FALSE(m->server || m->client);
    // The stack pops from the top: the manager goes when the high scores close.
    press(plat::KEY_ESCAPE);
    EXPECT_FALSE(isOnStack(m));
    EXPECT_EQ(manager().getTop(), nullptr);
  }
  // The second part needs an empty stack, so that its manager is the screen on top and gets the
  // frames.
  clearStack();
  {
    // Kept on the stack by a second screen above it is not needed: the
    // manager's own close is only requested, so the list can be read first.
    ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
    ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
    m->client->quitReason = QUIT_USERQUIT;
    // A direct tick instead of step(): the stack does not run, so it cannot act on the close
    // request and delete the manager that is read below.
    m->tickContents(0.0, kStep);
    EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
    EXPECT_TRUE(m->bCloseRequested);
    EXPECT_FALSE(m->server || m->client || m->connection) << "state 8 drops the roles";
    const auto lines = messagesOf(m);
    ASSERT_GE(lines.size(), 2u);
    // The text of the quit reason stands just before the closing "Stop.", hence the second line
    // from the end.
    EXPECT_EQ(toUtf8(UString(qel->pLanguage->getText(u"QUITUSERQUIT"))), lines[lines.size() - 2]);
    EXPECT_EQ(lines.back(), "Stop.");
    EXPECT_TRUE(isShown(m->tryAgainButton));

    // Try again: a new session with a new session id.
    const uint32_t oldId = m->sessionId;
    // The request from the first end is still pending; left set, the next frame would close the
    // screen in the middle of the new session.
    m->bCloseRequested = false;
    m->startSession();
    EXPECT_NE(m->sessionId, oldId);
    EXPECT_EQ(m->state, ContextNetManager::STATE_WAIT_LOCAL_CONNECT);
    EXPECT_TRUE(m->server && m->client);
    ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  }
}

// A client that leaves its server for the calls the server sent ends the
// session with a box: Escape closes it, and the manager with it, back to the
// screen beneath (none here); the program goes on.
TEST_F(ContextNetManagerTest, LeavingAServerThatSentRefusedCallsEndsTheSessionWithABox) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  awaitClientRoot(m);
  NetRole& server = *m->server;
  // The calls are sent as the server, so that they go out from its side to the client.
  runAsRole(server, [&] {
    // The bound is included, so one call more than the permitted number is sent: with a limit of
    // 10, k runs from 0 to 10 and makes 11 calls. The clock stands still in the loop, so they all
    // fall within the same second.
    for (int k = 0; k <= NetRole::MOST_REFUSED_CALLS; ++k) {
      RPC_NetRoleSync_deleteObject deletion;
      deletion.target = server.root;
      deletion.args = {server.root};
      server.sendRPC(deletion);
    }
  });
  // The manager may be read without a look at the stack here, because it stays beneath the box
  // until the box is closed.
  for (int k = 0; k < 20 && m->state == ContextNetManager::STATE_PLAY; ++k) step();
  EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
  EXPECT_TRUE(m->bCloseRequested);
  auto* box = dynamic_cast<ContextMessageBox*>(manager().getTop());
  ASSERT_NE(box, nullptr) << "the box on top";
  EXPECT_EQ(box->text, UString(qel->pLanguage->getText(u"QUITDISCONNECTED")));
  EXPECT_TRUE(isOnStack(m)) << "the manager waits beneath the box";
  EXPECT_TRUE(logHas("calls within a second that cannot run here."));
  press(plat::KEY_ESCAPE);
  // Escape closes the box; a further frame lets the manager, on top again, carry out the close it
  // had already requested.
  step();
  EXPECT_FALSE(isOnStack(m));
  EXPECT_EQ(manager().getTop(), nullptr);
}

// With the seed at 1 the two steps give 2745024 and 3357800067. The upper half of the second is
// 0xC823 and that of the first is 41, or 0x29, so the session id is 0xC8230029.
TEST_F(ContextNetManagerTest, TheSessionIdTakesTheUpperHalvesOfTwoGeneratorSteps) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  setGameRandomSeed(1);
  m->reset();
  // x1 = 1 * 214013 + 2531011 = 2745024, x2 = x1 * 214013 + 2531011 (mod 2^32).
  const uint32_t x1 = 2745024u, x2 = x1 * 214013u + 2531011u;
  EXPECT_EQ(m->sessionId, (x2 & 0xFFFF0000u) | (x1 >> 16));
  // The seed stands at the second value, which shows that the reset took exactly two steps from
  // the generator.
  EXPECT_EQ(gameRandomSeed, x2);
}

// Each attempt runs its full three seconds without an answer, and the third one ends the session
// but not the screen.
TEST_F(ContextNetManagerTest, AnInternetGameWithoutAMasterServerGivesUpAfterThreeAttempts) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_INTERNET);
  EXPECT_EQ(m->state, ContextNetManager::STATE_REGISTERING);
  EXPECT_TRUE(qel->bTickWhilePaused);
  ASSERT_TRUE(m->connection);
  EXPECT_FALSE(m->connection->isEmulated());
  EXPECT_FALSE(m->progressBar->bHidden);
  // 3 s at one frame step each: 48 frames per attempt.
  const int framesPerAttempt = int(3.0 / kStep);
  // Together with the frame in pushManager() this makes 47 frames, one short of the first
  // attempt's 48. The two frames that follow go past its end.
  step(framesPerAttempt - 2);
  EXPECT_FALSE(hasMessage(m, "Attempt 1: No response."));
  step(2);
  EXPECT_TRUE(hasMessage(m, "Attempt 1: No response."));
  EXPECT_EQ(m->state, ContextNetManager::STATE_REGISTERING);
  step(framesPerAttempt);
  EXPECT_TRUE(hasMessage(m, "Attempt 2: No response."));
  EXPECT_FALSE(hasMessage(m, "Try running the network wizard again."));
  step(framesPerAttempt);
  EXPECT_TRUE(hasMessage(m, "Attempt 3: No response."));
  EXPECT_TRUE(hasMessage(m, "Try running the network wizard again."));
  EXPECT_FALSE(hasMessage(m, "Attempt 4: No response."));
  EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
  EXPECT_TRUE(isOnStack(m)) << "an Internet game stays open in state 8";
  EXPECT_TRUE(isShown(m->tryAgainButton));
  EXPECT_FALSE(m->connection);
}

// A datagram from the configured master server must not open a connection, even if it starts like
// a client's connect request. The count of peers before and after shows whether it did.
TEST_F(ContextNetManagerTest, TheMasterServersDatagramsNeverReachTheHandshake) {
  theGlobal->gameConfiguration.masterServer = NetAddress(NetAddress::LOOPBACK_ADDRESS, 4999);
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  const int peers = m->server->getPeerCount();
  // A connect datagram (the handshake's marker first) from the master
  // server's address and port goes to the manager, with or without one.
  for (ContextNetManager* owner : {m, static_cast<ContextNetManager*>(nullptr)}) {
    // A null manager leaves the server with nobody to hand the datagram to, and even then it must
    // not fall through to the handshake.
    m->server->manager = owner;
    Packet p(PACKET_NETWORK);
    uint32_t marker = 0xFEFDFCFBu;
    p.doU32(&marker);
    // The sender is written into the packet by hand and the packet goes straight to the server, so
    // no socket has to own that address.
    p.peerAddress = theGlobal->gameConfiguration.masterServer;
    m->server->processDatagram(p);
    EXPECT_EQ(m->server->getPeerCount(), peers);
  }
  // The session is still running and its server needs the manager again.
  m->server->manager = m;
  theGlobal->gameConfiguration.masterServer = NetAddress();
}

// The roles are made to fail by direct calls, and the text has to arrive twice: with the role's
// name in the manager's list, and plain in the client's own list, which stays hidden.
TEST_F(ContextNetManagerTest, TheRolesMessagesReachTheManagersList) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  m->client->onFailure(u"Server is full.");
  m->server->onFailure(u"Version too old.");
  EXPECT_TRUE(hasMessage(m, "CLIENT failure: Server is full."));
  EXPECT_TRUE(hasMessage(m, "SERVER failure: Version too old."));
  EXPECT_TRUE(m->client->messageList->bHidden);
  ASSERT_FALSE(m->client->messageList->lines.empty());
  EXPECT_EQ(toUtf8(m->client->messageList->lines.back()), "Server is full.");

  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  const std::vector<std::string> clientLines = [&] {
    std::vector<std::string> out;
    for (const UString& l : m->client->messageList->lines) out.push_back(toUtf8(l));
    return out;
  }();
  // A client has the server as its peer, so its first node gives the address named in the message.
  const std::string connected = "Connected to " + toUtf8(m->client->getNodes()[0]->address.toString());
  EXPECT_NE(std::find(clientLines.begin(), clientLines.end(), connected), clientLines.end());
  // Once connected, the client has its next attempt put so far ahead that none falls due in this
  // test.
  EXPECT_GT(m->client->nextConnectTime, 999999.0);

  // A connected client makes the server ask for a heartbeat a second later.
  awaitClientRoot(m);
  EXPECT_GT(m->nextHeartbeatTime, 0.0);
  // The tolerance is as wide as the second itself, because frames have passed since the client
  // connected: anything from now to two seconds ahead is accepted.
  EXPECT_NEAR(m->nextHeartbeatTime, ContextNetManager::now() + 1.0, 1.0);
}

// A solo session plays all three parts: only the server's game type is changed, so the leaving of
// a client can be tried for each type without a network.
TEST_F(ContextNetManagerTest, ALeavingClientInvitesPlayersOnlyInAnInternetGame) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_SOLO);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  Node* node = m->server->getNodes()[0];
  // As the transport calls it, inside the server's tick. The first time the
  // player's record goes; later the peer has none.
  auto disconnect = [&] {
    ::ReplicationRole::current = m->server.get();
    m->server->onDisconnect(node);
    ::ReplicationRole::current = nullptr;
  };
  // The first call also removes the player's record. It runs before anything is counted, so the
  // two counted calls below start from the same position.
  disconnect();
  for (int32_t type : {ContextNetManager::GAME_LAN, ContextNetManager::GAME_INTERNET}) {
    m->server->gameType = type;
    // Zero marks "not set by this call", so any other value afterwards shows that a heartbeat was
    // asked for.
    m->nextHeartbeatTime = 0.0;
    // The message goes to the clients: it is counted as a call sent.
    const int32_t message = RPC_MyRootObject_addSystemMessage::staticClass()->index;
    // Calls are counted per message type for the whole session, so only the difference across the
    // one disconnect means anything.
    const int32_t before = m->server->rpcCount[message];
    disconnect();
    const bool bInvited = m->server->rpcCount[message] == before + 1;
    EXPECT_EQ(bInvited, type == ContextNetManager::GAME_INTERNET) << type;
    EXPECT_EQ(m->nextHeartbeatTime != 0.0, type == ContextNetManager::GAME_INTERNET) << type;
  }
  // The session has to finish as the solo game it is.
  m->server->gameType = ContextNetManager::GAME_SOLO;
}

TEST_F(ContextNetManagerTest, ALanGameWithNoHostBecomesTheHostAndWaitsWithoutATimeLimit) {
  // This machine may not deliver a broadcast to itself: the search goes to
  // the loopback address at the LAN port.
  ContextNetManager::lanSearchAddress = NetAddress(NetAddress::LOOPBACK_ADDRESS, ContextNetManager::lanPort);
  ContextNetManager* host = pushManager(ContextNetManager::GAME_LAN);
  EXPECT_TRUE(qel->bTickWhilePaused);
  EXPECT_EQ(host->state, ContextNetManager::STATE_WAIT_LOCAL_CONNECT);
  // The server is not created while the search for a host is still running.
  EXPECT_EQ(host->server, nullptr);
  // The search lasts five seconds, about 80 frames; one more goes past its end.
  step(int(5.0 / kStep) + 1);
  EXPECT_TRUE(hasMessage(host, "No replies. Creating server..."));
  ASSERT_TRUE(host->server);
  EXPECT_TRUE(host->bHostHere);
  EXPECT_EQ(host->server->maxPeers, 4);
  // The host listens on the LAN port itself, because that is where the search of another instance
  // is sent.
  EXPECT_EQ(host->connection->address.getPort(), ContextNetManager::lanPort);
  EXPECT_EQ(host->server->netTickInterval, 0.05);
  // It waits for a remote player without a time limit, offering Try again.
  EXPECT_EQ(host->state, ContextNetManager::STATE_WAITING_FOR_REMOTE);
  // About twelve seconds, enough for the wait to run out. The counter is then at or below zero,
  // yet the state stays: running out brings up the button and does not end the session.
  step(200);
  EXPECT_EQ(host->state, ContextNetManager::STATE_WAITING_FOR_REMOTE);
  EXPECT_LE(host->waitLeft, 0.0);
  EXPECT_TRUE(isShown(host->tryAgainButton));
}

// Whether a broadcast to a port of this machine comes back to a socket bound there.
bool deliversBroadcastToItself() {
  // Both handles start out invalid, so that a failed open leaves a known value for the closing
  // calls at the end.
  plat::SocketHandle listener = plat::INVALID_SOCKET_HANDLE, sender = plat::INVALID_SOCKET_HANDLE;
  bool bDelivered = false;
  plat::SocketAddress bound;
  // The listener takes a port of the system's choice, the sender needs leave to broadcast, and the
  // listener must not block, or the loop below would hang on a machine that delivers nothing. Any
  // failure counts as "not delivered".
  if (plat::openUdpSocket(listener) == 0 && plat::openUdpSocket(sender) == 0 &&
      plat::bindSocket(listener, NetAddress(NetAddress::ANY_ADDRESS, 0).getSockAddr()) == 0 &&
      plat::getLocalAddress(listener, bound) == 0 && plat::setBroadcast(sender, true) == 0 &&
      plat::setNonBlocking(listener, true) == 0) {
    const char probe = 'p';
    if (plat::sendTo(sender, &probe, 1, NetAddress::broadcast(bound.port).getSockAddr()) == 0) {
      char got = 0;
      size_t n = 0;
      plat::SocketAddress from;
      // Up to 100 tries with a millisecond between them, in real time: the test's clock plays no
      // part here.
      for (int k = 0; k < 100 && !bDelivered; ++k) {
        bDelivered = plat::receiveFrom(listener, &got, 1, n, from) == 0 && n == 1;
        if (!bDelivered) plat::sleepMs(1);
      }
    }
  }
  plat::closeSocket(listener);
  plat::closeSocket(sender);
  return bDelivered;
}

TEST_F(ContextNetManagerTest, ASecondLanInstanceFindsTheHostAndJoinsIt) {
  // The loopback search runs on every machine; the broadcast joins the list only where it is known
  // to come back.
  std::vector<NetAddress> searches = {NetAddress(NetAddress::LOOPBACK_ADDRESS, ContextNetManager::lanPort)};
  if (deliversBroadcastToItself()) searches.push_back(NetAddress::broadcast(ContextNetManager::lanPort));
  else std::cout << "This machine does not deliver a broadcast to itself: only the loopback search runs.\n";
  for (const NetAddress& search : searches) {
    SCOPED_TRACE(toUtf8(search.toString()));
    ContextNetManager::lanSearchAddress = search;
    // The first instance finds nobody and hosts.
    ContextNetManager* host = pushManager(ContextNetManager::GAME_LAN);
    // Five seconds of search and one frame, after which this instance is the host.
    step(int(5.0 / kStep) + 1);
    ASSERT_EQ(host->state, ContextNetManager::STATE_WAITING_FOR_REMOTE);
    // The second instance is the screen on top; the host stands for another
    // program on the network, so the test ticks it as well: the screen
    // stack ticks only its top screen.
    ContextNetManager* joiner = pushManager(ContextNetManager::GAME_LAN);
    // Both sides have to be in play at the same time, since each needs the other's answers to get
    // there.
    for (int k = 0; k < 100 && !(joiner->state == ContextNetManager::STATE_PLAY &&
                                 host->state == ContextNetManager::STATE_PLAY);
         ++k) {
      step();
      // One tick for each frame of the joiner, so that both sides see the same time pass.
      host->doTick(0.0, kStep);
    }
    EXPECT_EQ(joiner->state, ContextNetManager::STATE_PLAY);
    EXPECT_FALSE(hasMessage(joiner, "No replies. Creating server..."));
    EXPECT_FALSE(joiner->bHostHere || joiner->server);
    ASSERT_TRUE(joiner->client);
    // The client uses the connection the search went out on, not a new one. The manager owns it
    // and the client holds a plain pointer.
    EXPECT_EQ(joiner->client->connection, joiner->connection.get());
    ASSERT_EQ(joiner->client->getPeerCount(), 1);
    EXPECT_EQ(joiner->client->getNodes()[0]->address.getPort(), ContextNetManager::lanPort);
    // The host's own player joins once the remote one has: 3 -> 5 -> 6 -> 7.
    EXPECT_EQ(host->state, ContextNetManager::STATE_PLAY);
    ASSERT_TRUE(host->server);
    // The host's own player and the joiner.
    EXPECT_EQ(host->server->getPeerCount(), 2);
    // Both managers have to go before the next search address is tried, because the next host
    // binds the same LAN port.
    clearStack();
  }
}

TEST_F(ContextNetManagerTest, ATakenLanPortEndsInStateEightInsteadOfEndingTheProgram) {
  // The socket held below answers nothing, so the search over loopback runs out just as it does
  // when there is no host.
  ContextNetManager::lanSearchAddress = NetAddress(NetAddress::LOOPBACK_ADDRESS, ContextNetManager::lanPort);
  // The test holds the LAN port.
  plat::SocketHandle held = plat::INVALID_SOCKET_HANDLE;
  ASSERT_EQ(plat::openUdpSocket(held), 0);
  ASSERT_EQ(plat::bindSocket(held, NetAddress(NetAddress::ANY_ADDRESS, ContextNetManager::lanPort).getSockAddr()), 0);
  ContextNetManager* m = pushManager(ContextNetManager::GAME_LAN);
  step(int(5.0 / kStep) + 1);
  // Released before the expectations; by now the attempt to host has been made and refused.
  plat::closeSocket(held);
  EXPECT_TRUE(hasMessage(m, "No replies. Creating server..."));
  // The message carries the name of the socket error.
  EXPECT_TRUE(hasMessage(m, "WSAEADDRINUSE"));
  EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
  EXPECT_TRUE(isOnStack(m));
  EXPECT_TRUE(isShown(m->tryAgainButton));
  // Neither a server nor a half-opened connection stays behind after the failure.
  EXPECT_FALSE(m->server || m->connection);
}

// A master server on a loopback socket of the test: it is the configured
// master server, and a second socket on the same address but another port
// is not.
class MasterServerStub {
 public:
  MasterServerStub() {
    // Each socket is bound to port 0 on its own, so the two share the address but differ in the
    // port.
    for (plat::SocketHandle* s : {&master, &impostor}) {
      EXPECT_EQ(plat::openUdpSocket(*s), 0);
      EXPECT_EQ(plat::bindSocket(*s, NetAddress(NetAddress::LOOPBACK_ADDRESS, 0).getSockAddr()), 0);
    }
    plat::SocketAddress bound;
    EXPECT_EQ(plat::getLocalAddress(master, bound), 0);
    // received() reads until nothing is waiting; on a blocking socket it would hang there.
    EXPECT_EQ(plat::setNonBlocking(master, true), 0);
    address = NetAddress(NetAddress::LOOPBACK_ADDRESS, bound.port);
  }
  // Every datagram that reached the master server since the last call.
  std::vector<std::vector<uint8_t>> received() const {
    std::vector<std::vector<uint8_t>> out;
    // 2048 bytes is also the size of the packet that readHeartbeat() copies a datagram into, so
    // the two sizes belong together.
    std::vector<uint8_t> buffer(2048);
    size_t n = 0;
    plat::SocketAddress from;
    while (plat::receiveFrom(master, buffer.data(), buffer.size(), n, from) == 0)
      out.emplace_back(buffer.begin(), buffer.begin() + ptrdiff_t(n));
    return out;
  }
  ~MasterServerStub() {
    plat::closeSocket(master);
    plat::closeSocket(impostor);
  }
  // The destructor closes both sockets, so a copy would close them a second time.
  MasterServerStub(const MasterServerStub&) = delete;
  MasterServerStub& operator=(const MasterServerStub&) = delete;

  // The reply's bytes to the manager's connection, from the master server or
  // from the other port.
  void send(const ContextNetManager* m, const Packet& reply, bool bFromMaster = true) const {
    ASSERT_TRUE(m->connection);
    // The manager's socket is reached over loopback, whatever local address it is bound to, so
    // only its port is taken.
    const NetAddress to(NetAddress::LOOPBACK_ADDRESS, m->connection->address.getPort());
    // Only the bytes written so far go out, not the whole buffer. A packet cut to nothing is sent
    // as an empty datagram.
    ASSERT_EQ(plat::sendTo(bFromMaster ? master : impostor, reply.buffer, size_t(reply.getLength()),
                           to.getSockAddr()),
              0);
  }

  NetAddress address;
  plat::SocketHandle master = plat::INVALID_SOCKET_HANDLE;
  plat::SocketHandle impostor = plat::INVALID_SOCKET_HANDLE;
};

// The master server's replies, written field by field.
std::unique_ptr<Packet> replyOfType(int32_t type) {
  // Every reply begins with its type, which takes one byte for the small numbers used here. The
  // callers append their fields after it, in the order in which the manager reads them.
  auto p = std::make_unique<Packet>(PACKET_NETWORK, 256);
  p->doVarInt(&type);
  return p;
}
std::unique_ptr<Packet> errorReply(const std::string& text) {
  auto p = replyOfType(ContextNetManager::MASTER_ERROR);
  // The packet's field calls serve both for writing and for reading, so they take a pointer to a
  // variable that may be changed. That is why values are copied into locals first.
  UString t = fromUtf8(text);
  p->doUString(&t);
  return p;
}
std::unique_ptr<Packet> registeredReply(double interval) {
  auto p = replyOfType(ContextNetManager::MASTER_REGISTERED);
  // The interval travels as a float after the type byte, so a reply cut to three bytes ends in the
  // middle of it.
  p->doDoubleAsFloat(&interval);
  return p;
}
// The side that hosts, the peer's address and the peer's place, in that order. The place is packed
// into 16-bit parts, so it comes back slightly rounded.
std::unique_ptr<Packet> matchReply(bool bHostHere, const NetAddress& peer, V3 location = V3(0.0f, 1.0f, 0.0f)) {
  auto p = replyOfType(ContextNetManager::MASTER_MATCH);
  NetAddress a = peer;
  p->doBoolean(&bHostHere);
  p->doAddress(&a);
  p->doVector16(&location);
  return p;
}
// The first n bytes of a reply.
std::unique_ptr<Packet> cutTo(std::unique_ptr<Packet> p, int32_t n) {
  auto cut = std::make_unique<Packet>(PACKET_NETWORK, 256);
  // A fresh packet, so that its length is exactly n and the reader meets the end there. The
  // original is freed when this function returns.
  cut->doBytes(p->buffer, n);
  return cut;
}

// The fixture for sessions with a master server that answers. The stub is a member, so each test
// has fresh sockets that are bound before SetUp() reads their address.
class ContextNetManagerMasterTest : public ContextNetManagerTest {
 protected:
  void SetUp() override {
    ContextNetManagerTest::SetUp();
    theGlobal->gameConfiguration.masterServer = stub.address;
  }
  void TearDown() override {
    // Cleared before the base tears down, so that the address does not stay in the global
    // configuration.
    theGlobal->gameConfiguration.masterServer = NetAddress();
    ContextNetManagerTest::TearDown();
  }
  // An Internet session that the stub has registered: waiting for a match.
  ContextNetManager* registeredManager(double interval = 30.0) {
    ContextNetManager* m = pushManager(ContextNetManager::GAME_INTERNET);
    // pushManager() has already run a frame, so the connection this reply is sent to exists.
    stub.send(m, *registeredReply(interval));
    EXPECT_TRUE(runUntilState(m, ContextNetManager::STATE_WAITING_FOR_MATCH, 10));
    return m;
  }
  MasterServerStub stub;
};

TEST_F(ContextNetManagerMasterTest, RegistrationRepliesAreReadOnlyFromTheMasterServer) {
  struct Case {
    const char* what;
    std::unique_ptr<Packet> reply;
    bool bFromMaster;
    bool bDoNotMatch;
    int32_t state;
    const char* message;  // a line the reply adds, or nullptr for none
  };
  // The byte 0x1E in the coloured error must be gone from the message shown. Its literal is split
  // because the "f" of "for" is a hexadecimal digit and would be read as part of the escape.
  // Incomplete replies must leave the session as it was, still registering and with no new line.
  Case cases[] = {
      {"error", errorReply("Version too old for matching."), true, false, ContextNetManager::STATE_STOP,
       "Received error: Version too old for matching."},
      {"coloured error", errorReply("Closed \x1E" "for now"), true, false, ContextNetManager::STATE_STOP,
       "Received error: Closed for now"},
      {"registered", registeredReply(30.0), true, false, ContextNetManager::STATE_WAITING_FOR_MATCH,
       "Successful registration!"},
      {"registered, do not match", registeredReply(30.0), true, true, ContextNetManager::STATE_PLAY,
       "Successful registration!"},
      {"registered from another port", registeredReply(30.0), false, false, ContextNetManager::STATE_REGISTERING,
       nullptr},
      {"a match before registration", matchReply(true, NetAddress(0x0A000001u, 5000)), true, false,
       ContextNetManager::STATE_REGISTERING, nullptr},
      {"unknown type", replyOfType(9), true, false, ContextNetManager::STATE_REGISTERING, nullptr},
      {"empty", cutTo(registeredReply(30.0), 0), true, false, ContextNetManager::STATE_REGISTERING, nullptr},
      {"error without its text", cutTo(errorReply("cut"), 1), true, false, ContextNetManager::STATE_REGISTERING,
       nullptr},
      {"error cut in its text", cutTo(errorReply("cut short"), 4), true, false,
       ContextNetManager::STATE_REGISTERING, nullptr},
      {"registered cut in its interval", cutTo(registeredReply(30.0), 3), true, false,
       ContextNetManager::STATE_REGISTERING, nullptr},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContextNetManager* m = pushManager(ContextNetManager::GAME_INTERNET, c.bDoNotMatch);
    ASSERT_EQ(m->state, ContextNetManager::STATE_REGISTERING);
    // Counted before the reply goes out, so that the line at this index afterwards is the first
    // one the reply added.
    const size_t lines = m->messageViewer->lines.size();
    stub.send(m, *c.reply, c.bFromMaster);
    // Also gives the replies that must be ignored three frames in which to do harm, since
    // runUntilState() returns at once for a state that is already reached.
    step(3);
    // Hosting at once goes on through 5 and 6 to playing.
    runUntilState(m, c.state, 20);
    EXPECT_EQ(m->state, c.state);
    const auto after = messagesOf(m);
    if (c.message) {
      ASSERT_GT(after.size(), lines);
      EXPECT_EQ(after[lines], c.message);
    } else {
      EXPECT_EQ(after.size(), lines);
    }
    if (c.state == ContextNetManager::STATE_WAITING_FOR_MATCH) {
      EXPECT_EQ(m->heartbeatInterval, 30.0);
      // A few frames have passed since the reply, so a little less than the full 30 seconds is
      // left.
      const double untilHeartbeat = m->nextHeartbeatTime - ContextNetManager::now();
      EXPECT_GT(untilHeartbeat, 29.0);
      EXPECT_LE(untilHeartbeat, 30.0);
    }
    if (c.bDoNotMatch) {
      // Hosting at once, on the connection that registered.
      EXPECT_TRUE(m->bHostHere);
      ASSERT_TRUE(m->server);
      EXPECT_EQ(m->server->connection, m->connection.get());
    }
    clearStack();
  }
}

// Plays both outcomes of a match with the same peer: this computer hosts, or the peer does.
TEST_F(ContextNetManagerMasterTest, AMatchHostsOnTheRegisteringConnectionOrWaitsForTheRemoteHost) {
  const NetAddress peer(0x0A010203u, 4567);  // 10.1.2.3:4567
  {
    ContextNetManager* m = registeredManager();
    // The first reply comes from the wrong port, the second ends before all its fields are read.
    stub.send(m, *matchReply(true, peer), false);
    stub.send(m, *cutTo(matchReply(true, peer), 5));
    step(3);
    EXPECT_EQ(m->state, ContextNetManager::STATE_WAITING_FOR_MATCH) << "other senders and cut matches are dropped";
    EXPECT_EQ(m->worldMap, nullptr);
    stub.send(m, *matchReply(true, peer, V3(0.6f, 0.8f, 0.0f)));
    step(2);
    EXPECT_EQ(m->state, ContextNetManager::STATE_WAITING_FOR_REMOTE);
    EXPECT_TRUE(m->bHostHere);
    EXPECT_TRUE(sameNetAddress(m->peerAddress, peer));
    EXPECT_TRUE(hasMessage(m, "Matched with: 10.1.2.3:4567"));
    EXPECT_TRUE(hasMessage(m, "Game will be hosted on this computer."));
    ASSERT_TRUE(m->server);
    EXPECT_EQ(m->server->connection, m->connection.get());
    ASSERT_NE(m->worldMap, nullptr);
    EXPECT_EQ(m->worldMap->pParent, m);
    // Compared with a tolerance because the 16-bit packing rounds each part.
    EXPECT_NEAR(m->peerLocation.x, 0.6f, 1e-3f);
    EXPECT_NEAR(m->peerLocation.y, 0.8f, 1e-3f);
    clearStack();
  }
  {
    // The 10 s wait ends with Start anyway, and a later match is still taken.
    ContextNetManager* m = registeredManager();
    // Ten seconds and one frame, to go past the end of the wait for a match.
    step(int(10.0 / kStep) + 1);
    EXPECT_TRUE(hasMessage(m, "No suitable games found."));
    EXPECT_TRUE(isShown(m->startAnywayButton));
    stub.send(m, *matchReply(false, peer));
    step(2);
    EXPECT_EQ(m->state, ContextNetManager::STATE_MATCHED_REMOTE_HOST);
    EXPECT_FALSE(m->bHostHere);
    EXPECT_FALSE(m->server);
    EXPECT_TRUE(hasMessage(m, "Game is hosted remotely."));
    EXPECT_FALSE(isShown(m->startAnywayButton));
    // After 3 s the local client knocks at the host from the same connection.
    ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_WAIT_LOCAL_CONNECT, int(3.0 / kStep) + 2));
    ASSERT_TRUE(m->client);
    EXPECT_EQ(m->client->connection, m->connection.get());
    EXPECT_TRUE(sameNetAddress(m->client->serverAddress, peer));
    clearStack();
  }
}

// A heartbeat as the master server reads it.
struct Heartbeat {
  // The numbers start at -1 and bRead at false, so that a field that was not read differs from the
  // values the tests expect.
  uint32_t marker = 0, sessionId = 0;
  int32_t type = -1;
  bool bHosting = false, bReplyRequested = false, bDoNotMatch = false, bFriendsGame = false;
  uint8_t flags = 0, language = 0;
  UString gameName, keyword;
  double version = 0.0;
  V3 location;
  int32_t searchRange = -1, players = -1, maxPlayers = -1;
  bool bRead = false;
};
Heartbeat readHeartbeat(const std::vector<uint8_t>& bytes) {
  Heartbeat h;
  Packet p(PACKET_NETWORK, 2048);
  // Fits because received() takes at most 2048 bytes per datagram. The packet is then switched to
  // reading, and the calls below have to name the fields in the order in which they were written.
  std::copy(bytes.begin(), bytes.end(), p.buffer);
  p.startReading(int32_t(bytes.size()));
  p.doU32(&h.marker);
  p.doVarInt(&h.type);
  p.doU32(&h.sessionId);
  p.doBoolean(&h.bHosting);
  p.doBoolean(&h.bReplyRequested);
  p.doBoolean(&h.bDoNotMatch);
  p.doBytes(&h.language, 1);
  p.doUString(&h.gameName, 32);
  p.doDoubleAsFloat(&h.version);
  p.doVector16(&h.location);
  p.doVarInt(&h.searchRange);
  p.doVarInt(&h.players);
  p.doVarInt(&h.maxPlayers);
  p.doBoolean(&h.bFriendsGame);
  p.doUString(&h.keyword, 15);
  // Offset 9 is four bytes of marker, one of type and four of session id. All four booleans share
  // this byte, even the friends flag that is written much later: hosting is 1, reply requested 2,
  // do not match 4 and friends game 8.
  h.flags = bytes.size() > 9 ? bytes[9] : 0;
  // Nothing may be left over either, so a field too many is noticed as well as one too few.
  h.bRead = !p.hasError() && p.remaining() == 0;
  return h;
}

TEST_F(ContextNetManagerMasterTest, TheRegistrationHeartbeatCarriesTheSessionInItsOrder) {
  GameConfiguration& c = theGlobal->gameConfiguration;
  // The flags 0x0A are 2 for the reply requested and 8 for the friends game. A language of -1 is
  // sent as 0, and the keyword of 20 letters is cut to its first 15.
  const struct {
    const char* what;
    int language;
    bool bFriends;
    const char* keyword;
    uint8_t flags;
    uint8_t languageByte;
    const char* sentKeyword;
  } cases[] = {
      {"a fresh record", 0, false, "", 0x02, 0, ""},
      {"no language yet", -1, false, "", 0x02, 0, ""},
      {"a friends game in language 3", 3, true, "abcdefghijklmnopqrst", 0x0A, 3, "abcdefghijklmno"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    qel->defaultLanguage = k.language;
    copyToChar32(c.heartbeatText, fromUtf8(k.keyword));
    // Built here because pushManager() passes false for the friends game.
    auto* m = new ContextNetManager(ContextNetManager::GAME_INTERNET, k.bFriends, false);
    manager().addContext(m);
    step();
    const auto sent = stub.received();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<uint8_t>& b = sent[0];
    ASSERT_GE(b.size(), 15u);
    // The marker 0xFEFDFCFB goes out with its lowest byte first, followed by the type 1.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 5), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x01}));
    uint32_t id = 0;
    // Copied bytewise because offset 5 is not aligned for a 32-bit read.
    std::memcpy(&id, b.data() + 5, 4);
    EXPECT_EQ(id, m->sessionId);
    EXPECT_EQ(b[9], k.flags);
    EXPECT_EQ(b[10], k.languageByte);
    const Heartbeat h = readHeartbeat(b);
    ASSERT_TRUE(h.bRead);
    EXPECT_EQ(toUtf8(h.gameName), "ZK5");
    EXPECT_EQ(h.version, 5.0);
    EXPECT_EQ(h.location, V3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(h.searchRange, 2);
    EXPECT_EQ(h.players, 0);
    EXPECT_EQ(h.maxPlayers, 4);
    EXPECT_EQ(h.bFriendsGame, k.bFriends);
    EXPECT_EQ(toUtf8(h.keyword), k.sentKeyword);
    // A heartbeat moves the next one an interval on.
    EXPECT_NEAR(m->nextHeartbeatTime - ContextNetManager::now(), 600.0, 1.0);
    // The session's reset withdraws the registration: exactly five bytes.
    clearStack();
    const auto gone = stub.received();
    ASSERT_EQ(gone.size(), 1u);
    // The marker again and the type 4; no session id follows.
    EXPECT_EQ(gone[0], (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
  }
  qel->defaultLanguage = 0;
  // The configuration is global, so the keyword of the last case must not stay in it.
  c.heartbeatText[0] = 0;
}

// With "do not match" set the manager hosts as soon as it is registered, which gives a running
// Internet host without a second player.
TEST_F(ContextNetManagerMasterTest, AHostInGameSendsHostingHeartbeatsAndProbesItsNewClients) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_INTERNET, true);
  stub.send(m, *registeredReply(30.0));
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 40));
  awaitClientRoot(m);
  (void)stub.received();
  // Makes a heartbeat due in the next frame. What came before has just been read from the stub, so
  // the one datagram found afterwards is this one.
  m->nextHeartbeatTime = 0.0;
  step();
  const auto sent = stub.received();
  ASSERT_EQ(sent.size(), 1u);
  const Heartbeat h = readHeartbeat(sent[0]);
  ASSERT_TRUE(h.bRead);
  // Hosting and this session's do-not-match; no reply asked for.
  EXPECT_EQ(h.flags, 0x05);
  EXPECT_EQ(h.players, m->server->getPeerCount());
  // The interval is now the 30 seconds from the registration reply.
  EXPECT_NEAR(m->nextHeartbeatTime - ContextNetManager::now(), 30.0, 0.5);

  // A match for this host probes the new client and puts the next heartbeat 5 s on.
  plat::SocketHandle newcomer = plat::INVALID_SOCKET_HANDLE;
  plat::SocketAddress bound;
  ASSERT_EQ(plat::openUdpSocket(newcomer), 0);
  ASSERT_EQ(plat::bindSocket(newcomer, NetAddress(NetAddress::LOOPBACK_ADDRESS, 0).getSockAddr()), 0);
  ASSERT_EQ(plat::getLocalAddress(newcomer, bound), 0);
  ASSERT_EQ(plat::setNonBlocking(newcomer, true), 0);
  const NetAddress client(NetAddress::LOOPBACK_ADDRESS, bound.port);
  // Empties the socket and counts what was there, so a later call sees only newer probes. Each has
  // to be the bare marker; the buffer is larger than that, so a longer datagram would show.
  auto probes = [&] {
    int n = 0;
    uint8_t got[64];
    size_t len = 0;
    plat::SocketAddress from;
    while (plat::receiveFrom(newcomer, got, sizeof got, len, from) == 0) {
      EXPECT_EQ(std::vector<uint8_t>(got, got + len), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
      ++n;
    }
    return n;
  };
  stub.send(m, *matchReply(true, client));
  step(2);
  EXPECT_TRUE(logHas("Sent probe to " + toUtf8(client.toString()) + "."));
  EXPECT_EQ(probes(), 1);
  // Two frames have run since the match was sent, hence the tolerance.
  EXPECT_NEAR(m->nextHeartbeatTime - ContextNetManager::now(), 5.0, 0.2);
  EXPECT_EQ(m->state, ContextNetManager::STATE_PLAY);
  // A stream of matches gets one probe a second.
  for (int k = 0; k < 8; ++k) stub.send(m, *matchReply(true, client));
  // The probe above went out just now, so none of the eight matches brings another.
  step(2);
  EXPECT_EQ(probes(), 0);
  // One second further on, the next match is answered with a probe again.
  step(int(1.0 / kStep));
  stub.send(m, *matchReply(true, client));
  step(2);
  EXPECT_EQ(probes(), 1);
  // A match for the other side is taken for a repeat.
  stub.send(m, *matchReply(false, client));
  step(2);
  EXPECT_TRUE(logHas("Duplicate packet?"));
  // Each in-game datagram from the master server is logged with the engine time.
  const std::string stamp = toUtf8(formatString(u"Got in-game packet (t=%.3lf).", ContextNetManager::now() - kStep));
  // Of the last two frames the first one read the datagram, so its time is one step before the
  // present.
  EXPECT_TRUE(logHas(stamp)) << stamp;
  plat::closeSocket(newcomer);
  clearStack();
}

// Tries the address check by itself first, then through a real match that has to leave the session
// waiting.
TEST_F(ContextNetManagerMasterTest, AMatchedPeerWithoutAUsableAddressIsDropped) {
  const struct {
    const char* what;
    NetAddress peer;
    NetAddress master;
    bool bAccepted;
  } cases[] = {
      {"a public peer", NetAddress(0x0A010203u, 4567), stub.address, true},
      {"no address", NetAddress(0u, 4567), stub.address, false},
      {"port 0", NetAddress(0x0A010203u, 0), stub.address, false},
      {"broadcast", NetAddress(0xFFFFFFFFu, 4567), stub.address, false},
      {"multicast", NetAddress(0xE0000001u, 4567), stub.address, false},
      {"loopback, master on loopback", NetAddress(NetAddress::LOOPBACK_ADDRESS, 4567), stub.address, true},
      {"loopback, master elsewhere", NetAddress(NetAddress::LOOPBACK_ADDRESS, 4567), NetAddress(0x0A000001u, 9),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The check reads the master server from the global configuration, so it has to be set before
    // each call.
    theGlobal->gameConfiguration.masterServer = c.master;
    EXPECT_EQ(ContextNetManager::isAcceptablePeer(c.peer), c.bAccepted);
  }
  // The session below has to register with the stub, not with the address of the last case.
  theGlobal->gameConfiguration.masterServer = stub.address;
  // The match itself is dropped while waiting.
  ContextNetManager* m = registeredManager();
  stub.send(m, *matchReply(true, NetAddress(0xFFFFFFFFu, 4567)));
  step(3);
  EXPECT_EQ(m->state, ContextNetManager::STATE_WAITING_FOR_MATCH);
  EXPECT_EQ(m->worldMap, nullptr);
  EXPECT_TRUE(logHas("Dropped the master server's match: the peer 255.255.255.255:4567 is a broadcast address."));
  // A good one shows the peer on the small map with the second pin.
  const V3 peerPlace(0.6f, 0.8f, 0.0f);
  stub.send(m, *matchReply(true, NetAddress(0x0A010203u, 4567), peerPlace));
  step(2);
  ASSERT_NE(m->worldMap, nullptr);
  EXPECT_EQ(m->worldMap->position, V3(0.0f, -140.0f, 0.0f));
  EXPECT_EQ(m->worldMap->scale.x, 0.25f);
  // A second map with the same place, kind and size works out where the pin belongs, so the test
  // needs no coordinates of its own.
  WorldMap reference(V3(0.0f, -140.0f, 0.0f), 1, 0.25f);
  // Uses the place the manager received, already rounded by the packing, and not peerPlace; only
  // so can the pin positions be exactly equal.
  reference.setPinLocation(m->peerLocation);
  EXPECT_EQ(m->worldMap->pin->position, reference.pin->position);
  EXPECT_EQ(m->worldMap->pin->pSkin, reference.pin->pSkin);
  clearStack();
}

TEST_F(ContextNetManagerTest, NothingGoesToAMasterServerWithoutAnAddress) {
  // An empty address, one with only a port and one with only a host: each lacks a part needed for
  // sending.
  for (const NetAddress& master : {NetAddress(), NetAddress(0u, 4999), NetAddress(NetAddress::LOOPBACK_ADDRESS, 0)}) {
    SCOPED_TRACE(toUtf8(master.toString()));
    theGlobal->gameConfiguration.masterServer = master;
    ContextNetManager* m = pushManager(ContextNetManager::GAME_INTERNET);
    ASSERT_TRUE(m->connection);
    // The attempts run out as if the messages had gone unanswered, and a few frames past three
    // seconds are enough to see the first one.
    step(int(3.0 / kStep) + 2);
    EXPECT_TRUE(hasMessage(m, "Attempt 1: No response."));
    // Packets of the current period are counted apart from the total, so both are added to prove
    // that nothing went out.
    EXPECT_EQ(m->connection->statsTotal.packetsOut + m->connection->currentStats().packetsOut, 0);
    clearStack();
  }
  theGlobal->gameConfiguration.masterServer = NetAddress();
}

// The session root carries the role's object-UID counter in its state, so
// that every client goes on with the server's numbering.
TEST_F(ContextNetManagerTest, ATwoPlayerGamesRolesStayInLockstep) {
  ContextNetManager* m = pushManager(ContextNetManager::GAME_TWO_PLAYERS);
  ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
  // Each client gets its root over its own connection, so both are awaited before any comparison.
  for (int k = 0; k < 100 && !(m->client->root && m->secondClient->root); ++k) step();
  ASSERT_TRUE(m->client->root && m->secondClient->root);
  // Only the comparison of the harness is used; the session runs on the engine's clock.
  double (*engineTime)() = QelNetwork::current()->timeSource;
  LockstepHarness h([] { return static_cast<NetRoleSync*>(nullptr); });
  h.beforeCompare = ShipPlaces::aside;
  // Building the harness changes the network's time source; the engine's goes back before the next
  // frame runs.
  QelNetwork::current()->setTimeSource(engineTime);
  LockstepDifference first;
  // The loop ends at the first difference, so the text printed below describes where the worlds
  // parted and not a later result of it.
  for (int f = 0; f < 300 && !first; ++f) {
    step();
    if (!m->server->bNetTick) continue;
    first = h.compareWorlds(*m->server, *m->client, 0);
    // Skipped if the first client already differs, so that its difference is not overwritten. The
    // last argument tells the clients apart: 0 for the first, 1 for the second.
    if (!first) first = h.compareWorlds(*m->server, *m->secondClient, 1);
  }
  EXPECT_FALSE(first) << first.describe();
  EXPECT_EQ(m->state, ContextNetManager::STATE_PLAY);
}

} // namespace

namespace {

// Records a session of each kind and then plays the last recording back through the same screen.
TEST_F(ContextNetManagerTest, TheFirstClientIsRecordedOnlyWithTheLockOpenAndAPlaybackOfItRunsInStateSeven) {
  // The order matters: the unlocked solo game is last, because the file examined and played after
  // the loop has to hold its session.
  const struct {
    bool bLocked;
    int32_t gameType;
    bool bRecorded;
  } cases[] = {{true, ContextNetManager::GAME_SOLO, false},
               {false, ContextNetManager::GAME_TWO_PLAYERS, true},
               {false, ContextNetManager::GAME_LAN, true},
               {false, ContextNetManager::GAME_SOLO, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType);
    qel->bDebugLocked = c.bLocked;
    ContextNetManager* m = pushManager(c.gameType);
    ASSERT_TRUE(m->client);
    EXPECT_EQ(bool(m->client->recorder), c.bRecorded);
    if (m->secondClient) {
      EXPECT_FALSE(m->secondClient->recorder);
    }
    // Only the solo game is waited for; the LAN game finds no other player here and would not get
    // to play.
    if (c.gameType == ContextNetManager::GAME_SOLO) {
      ASSERT_TRUE(runUntilState(m, ContextNetManager::STATE_PLAY, 100));
    }
    step(60);
    // The manager goes before the file is looked at, so that its recorder goes with it.
    clearStack();
  }
  const std::string recording = toUtf8(getCrashNetLogPath());
  // file_size() throws if there is no file, so a missing recording fails the test here.
  ASSERT_GT(std::filesystem::file_size(recording), 2564u) << "the solo client's session";

  ContextNetManager* m = pushManager(ContextNetManager::GAME_PLAYBACK);
  EXPECT_EQ(m->state, ContextNetManager::STATE_PLAY);
  ASSERT_TRUE(m->client && m->client->netPlayback);
  EXPECT_FALSE(m->client->recorder) << "a playback reads the recording";
  EXPECT_FALSE(m->server);
  EXPECT_NE(m->client->hostUID, 0u) << "the header's";
  // The recording decides how long this takes; the loop leaves as soon as the playback has ended
  // the session, and 400 frames is the limit.
  for (int k = 0; k < 400 && m->state == ContextNetManager::STATE_PLAY; ++k) step();
  EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
  EXPECT_TRUE(isOnStack(m)) << "a playback ends on the manager's screen";
  EXPECT_TRUE(logHas("> Playback finished."));
  // The digest itself is not compared, only that one was written to the log.
  const auto lines = data.logLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Played world digest: ") != std::string::npos; }));
  qel->bDebugLocked = true;
}

} // namespace

}  // namespace ContextNetManagerTest
