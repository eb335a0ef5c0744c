// The server and client roles on emulated connections: a client joining a
// running server gets the whole world, the state goes out before the player is
// announced, the connect attempts once a second, refusals, and why a session
// ends when the server says goodbye or goes silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "net/TestLanguageTable.h"
#include "net/Client.h"
#include "net/EmulatedPacket.h"
#include "net/NetConnection.h"
#include "net/NetTestObjects.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "net/Server.h"
#include "support/object/PacketTestUtil.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace ServerClientTest {

namespace {

// Server and client roles talk over emulated connections whose datagrams wait in the queue of one
// QelNetwork. Session gives that network a clock the tests move by hand; frame advances it and
// then ticks the server and the clients, so timing can be checked to the exact step. A test starts
// its roles, runs frames until a client has its world, and then reads the roles, the queue, the
// log file or the captured console lines. The current role is a shared global, which the helpers
// clear once they have started a role.
constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

// The clock in seconds that QelNetwork reads through sessionTime. SetUp puts it at 100, and
// afterwards it moves when frame or a test adds to it.
double g_sessionNow = 0.0;
double sessionTime() { return g_sessionNow; }

std::vector<UString> g_sessionConsole;
void captureSessionConsole(const UString& line) { g_sessionConsole.push_back(line); }

// A server of the test root.
class RootServer : public Server {
 public:
  explicit RootServer(int32_t maxPlayers) : Server(2, maxPlayers, u"ZK5", 5.0, u"Host", 0.05) {}
  NetRoleSync* createRootObject() override { return new TestRoot(); }
};

// Every object of a side by UID: its class and its replicated state's bytes.
std::map<int32_t, std::string> worldOf(NetRole& role) {
  std::map<int32_t, std::string> world;
  // The role is current while its own objects are serialized, and the previous one is put back at
  // the end, so a call in the middle of a test changes nothing for the code after it.
  NetRole* const previous = THEROLE;
  ::ReplicationRole::current = &role;
  Packet state(PACKET_NETWORK);
  for (const auto& [uid, object] : role.objectMap) {
    // One packet serves all objects; without the reset an entry would also hold the bytes of the
    // objects before it.
    state.reset();
    object->netSerializeState(state);
    const Bytes bytes = bytesOf(state);
    // The class name leads the text, so two objects with equal state bytes but different classes
    // still differ.
    world[uid] = toUtf8(object->getClass()->name) + ":" + std::string(bytes.begin(), bytes.end());
  }
  ::ReplicationRole::current = previous;
  return world;
}

// The datagrams the connection has sent so far.
int32_t sentDatagrams(NetConnection& connection) {
  // Both counters go into the sum. A test either starts from a fresh connection and expects the
  // whole sum, or takes the sum twice and compares the difference.
  return connection.currentStats().packetsOut + connection.statsTotal.packetsOut;
}

// The fixture owns the roles. Clients are held by pointer, so a reference from addClient stays
// good when the vector grows, but not after clients.clear().
class Session : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    logger = std::make_unique<Logger>();
    // The network has to exist before any role runs, since emulated datagrams wait in its queue.
    network = std::make_unique<QelNetwork>();
    network->setTimeSource(&sessionTime);
    g_sessionNow = 100.0;
    // Host identities are drawn from the game generator, so a fixed seed gives the same ones on
    // each run.
    gameRandomSeed = 4242;
    g_sessionConsole.clear();
    NetHost::consolePrint = &captureSessionConsole;
  }
  // Roles go first: their destructors write a stop line to the log and the server's sends a
  // goodbye, so the network and the logger must outlive them.
  void TearDown() override {
    clients.clear();
    server.reset();
    NetHost::consolePrint = savedConsole;
    network.reset();
    logger.reset();
    NetTest::TearDown();
  }

  static std::unique_ptr<NetConnection> emulatedConnection() {
    return std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0));
  }
  void startServer(int32_t maxPlayers = 4) {
    server = std::make_unique<RootServer>(maxPlayers);
    // A connection must be adopted before start, which ends the process without one.
    server->adoptConnection(emulatedConnection());
    // With this off the role advances by the dt that frame passes to tick.
    server->bUseEngineTimeStep = false;
    server->start();
    ::ReplicationRole::current = nullptr;
  }
  // Returns with the client started but not yet joined. Joining takes later frames, so a test that
  // needs the world waits with framesUntil and hasWorld.
  Client& addClient(const UString& name, const NetAddress& to) {
    auto client = std::make_unique<Client>(2, u"ZK5", 5.0, name, 0.05);
    client->adoptConnection(emulatedConnection());
    client->bUseEngineTimeStep = false;
    client->start(to);
    ::ReplicationRole::current = nullptr;
    clients.push_back(std::move(client));
    return *clients.back();
  }
  Client& addClient(const UString& name = u"Ann") { return addClient(name, server->connection->address); }

  // One frame of dt seconds: the clock moves, the server ticks, then every client.
  void frame(double dt = 0.05, bool bServerTicks = true) {
    // The clock moves before the ticks, so the first default frame after SetUp already runs at
    // 100.05.
    g_sessionNow += dt;
    // The server may be gone, as after its goodbye; the clients then still get their frames.
    if (server && bServerTicks) server->tick(server->time, dt);
    for (auto& client : clients) client->tick(client->time, dt);
  }
  // The condition is tested before each frame, so one that already holds costs no time, and once
  // more at the end, so the last frame counts too. At the default step 100 frames are five
  // seconds.
  bool framesUntil(const std::function<bool()>& condition, int maxFrames = 100) {
    for (int f = 0; f < maxFrames && !condition(); ++f) frame();
    return condition();
  }
  static bool hasWorld(const Client& client) { return !client.bFirstPacket && client.root; }
  TestRoot& serverRoot() { return *static_cast<TestRoot*>(server->root); }

  std::string logText() const {
    // Read as binary so that the line ends stay "\r\n", which some of the patterns match.
    std::ifstream in(toUtf8(getLogPath()), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Counts matches over the whole log so far, not since the last call. The pattern is a regular
  // expression, so parentheses in a log line must be escaped.
  int countInLog(const std::string& pattern) const {
    const std::string text = logText();
    const std::regex re(pattern);
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
  }
  // Counts datagrams still waiting for this receiver, whoever sent them.
  int queuedFor(const NetAddress& receiver) const {
    int n = 0;
    for (BasicLink* c = network->emulatedQueue.pFirstChild; c; c = c->pNext)
      if (sameNetAddress(static_cast<EmulatedPacket*>(c)->to, receiver)) ++n;
    return n;
  }

  TempFolder folder;
  // Declared after folder because it reads its path. Members are built before SetUp runs, so the
  // logger is made with the data folder already redirected.
  ScopedEnv dataHome{"XDG_DATA_HOME", folder.path().c_str()};
  NetHost::ConsolePrint savedConsole = NetHost::consolePrint;
  std::unique_ptr<Logger> logger;
  std::unique_ptr<QelNetwork> network;
  std::unique_ptr<RootServer> server;
  std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(Session, AClientJoiningARunningServerGetsTheWholeWorld) {
  startServer();
  serverRoot().bStepping = true;
  // The world grows and draws from the synchronised generator before anyone joins.
  for (int f = 0; f < 80; ++f) frame();
  // A world without spinners or with an unseeded generator would make the comparisons below prove
  // little.
  ASSERT_GT(serverRoot().getSpinnerCount(), 2);
  ASSERT_NE(server->netRandom.index, NetRandom::UNSEEDED);

  Client& client = addClient();
  ASSERT_TRUE(framesUntil([&] { return hasWorld(client); }));
  // The server's world stops changing here, so the two frames that follow can bring the client
  // level with it before the states are compared.
  serverRoot().bStepping = false;
  std::vector<Spinner*> atJoin;
  for (int32_t k = 0; k < static_cast<TestRoot*>(client.root)->getSpinnerCount(); ++k)
    atJoin.push_back(static_cast<TestRoot*>(client.root)->getSpinner(k));
  frame();
  frame();

  // Same UIDs, classes and states, the same counter and generator.
  EXPECT_EQ(worldOf(client), worldOf(*server));
  EXPECT_EQ(client.objectMap.size(), server->objectMap.size());
  EXPECT_EQ(client.nextObjectUID, server->nextObjectUID);
  EXPECT_EQ(client.netRandom.index, server->netRandom.index);
  // An equal index over different words would still give different draws, so the whole state is
  // compared as well.
  EXPECT_TRUE(std::equal(client.netRandom.state, client.netRandom.state + NetRandom::N, server->netRandom.state));
  EXPECT_EQ(client.root->objectUID, 1);
  EXPECT_EQ(client.root->getParent(), &client);
  // The late hooks ran once, after the first payload, and not for the later ones.
  ASSERT_FALSE(atJoin.empty());
  for (Spinner* s : atJoin) {
    EXPECT_EQ(s->lateReplicates, 1);
    EXPECT_EQ(s->postReplicates, 1);
  }
  // The server knows the client by the host UID the accept gave it.
  ASSERT_EQ(server->getPeerCount(), 1);
  EXPECT_EQ(server->getNodes().front()->hostUID, client.hostUID);
  EXPECT_EQ(server->getNodes().front()->name, u"Ann");
  EXPECT_EQ(client.findNode(server->hostUID)->name, u"ServerPlayer");
  EXPECT_EQ(serverRoot().connected, 1);
  EXPECT_EQ(client.quitReason, QUIT_NONE);
}

TEST_F(Session, TheStateGoesOutBeforeThePlayerIsAnnouncedOncePerClient) {
  startServer();
  for (int k = 0; k < 3; ++k) {
    ::ReplicationRole::current = server.get();
    auto* s = new Spinner();
    server->registerObject(s, 0);
    server->root->sendAddChild(s);
    ::ReplicationRole::current = nullptr;
  }
  Client& ann = addClient(u"Ann");
  Client& bob = addClient(u"Bob");
  std::vector<std::string> seen;
  serverRoot().onPlayerConnected = [&](PeerLink* node) {
    // Looked up inside the hook, so it shows what was queued for this player at the moment of the
    // announcement.
    const int queued = queuedFor(static_cast<Node*>(node)->address);
    seen.push_back(toUtf8(node->getPeerName()) + " lines " +
                   std::to_string(countInLog("Server::onConnect\\(\\): Sending initial client state: [0-9]+ bytes")) +
                   (queued > 0 ? " state queued" : " nothing queued"));
  };
  ASSERT_TRUE(framesUntil([&] { return hasWorld(ann) && hasWorld(bob); }));
  // The log count grows by one per joined client: it is 1 when Ann is announced and 2 when Bob is.
  EXPECT_EQ(seen, (std::vector<std::string>{"Ann lines 1 state queued", "Bob lines 2 state queued"}));
  for (int f = 0; f < 20; ++f) frame();
  EXPECT_EQ(countInLog("Sending initial client state: [0-9]+ bytes"), 2);
  EXPECT_EQ(serverRoot().connected, 2);
}

TEST_F(Session, AClientKnocksOncePerSecondWhereNoServerListens) {
  Client& client = addClient(u"Ann", NetAddress(NetAddress::LOOPBACK_ADDRESS, 60000));
  // Exact steps: attempts at 0.25, 1.5 and 2.75 s of the role's clock.
  for (int f = 0; f < 14; ++f) frame(0.25);
  EXPECT_EQ(sentDatagrams(*client.connection), 3);
  EXPECT_EQ(client.getPeerCount(), 0);
  // An attempt sets the next time one second ahead, and the next one needs a clock past that time:
  // 0.25 gives 1.25, so 1.5 sends and gives 2.5, and 2.75 sends and gives 3.75. The 14 frames stop
  // at 3.5.
  EXPECT_EQ(client.nextConnectTime, 3.75);
  EXPECT_EQ(client.quitReason, QUIT_NONE);
  // Each is a connect datagram for that address.
  ASSERT_GE(queuedFor(client.serverAddress), 1);
  const auto* last = static_cast<EmulatedPacket*>(network->emulatedQueue.pLastChild);
  auto p = readerOf(Bytes(last->data.get(), last->data.get() + last->length));
  uint32_t marker = 0, command = 9;
  p->doU32(&marker);
  p->doU32(&command);
  EXPECT_EQ(marker, Node::CONNECTION_MARKER);
  EXPECT_EQ(command, uint32_t(NetHost::COMMAND_CONNECT));
}

TEST_F(Session, APlaybackClientNeverKnocks) {
  auto playback = std::make_unique<Client>(NetHost::GAME_TYPE_PLAYBACK, u"ZK5", 5.0, u"Ann", 0.05);
  playback->adoptConnection(emulatedConnection());
  playback->bUseEngineTimeStep = false;
  playback->start(NetAddress(NetAddress::LOOPBACK_ADDRESS, 60000));
  ::ReplicationRole::current = nullptr;
  Client& client = *playback;
  clients.push_back(std::move(playback));
  for (int f = 0; f < 14; ++f) frame(0.25);
  EXPECT_EQ(sentDatagrams(*client.connection), 0);
  // The playback client has its one peer without having sent a datagram, unlike the knocking
  // client above.
  EXPECT_EQ(client.getPeerCount(), 1);
}

TEST_F(Session, ARefusedClientKeepsKnockingAndTheSessionGoesOn) {
  startServer(1);
  Client& ann = addClient(u"Ann");
  ASSERT_TRUE(framesUntil([&] { return hasWorld(ann); }));
  Client& bob = addClient(u"Bob");
  // Taken before the first frame, so the difference below holds the attempts made in these three
  // seconds.
  const int32_t before = sentDatagrams(*bob.connection);
  for (int f = 0; f < 60; ++f) frame();  // three seconds
  // Refused each time (the server is full), knocking once a second.
  EXPECT_EQ(sentDatagrams(*bob.connection) - before, 3);
  EXPECT_EQ(bob.getPeerCount(), 0);
  EXPECT_EQ(bob.quitReason, QUIT_NONE);
  EXPECT_EQ(server->getPeerCount(), 1);
  EXPECT_TRUE(hasWorld(ann));
}

TEST_F(Session, TheServersGoodbyeEndsTheSessionAndTheClientStaysAway) {
  startServer();
  Client& client = addClient();
  ASSERT_TRUE(framesUntil([&] { return hasWorld(client); }));
  // Destroying the server sends the goodbye, which the client reads in its next tick.
  server.reset();
  EXPECT_EQ(countInLog("Server::~Server\\(\\): SERVER stop\r\n"), 1);
  frame();
  EXPECT_EQ(client.quitReason, QUIT_DISCONNECTED);
  const TestLanguageTable table;
  EXPECT_EQ(client.getQuitText(), u"<QUITDISCONNECTED>");
  EXPECT_EQ(client.getPeerCount(), 0);
  // No new attempts: the accept put the next one 999999 seconds away.
  const int32_t sent = sentDatagrams(*client.connection);
  for (int f = 0; f < 30; ++f) frame(1.0);
  EXPECT_EQ(sentDatagrams(*client.connection), sent);
  clients.clear();
  EXPECT_EQ(countInLog("Client::~Client\\(\\): CLIENT stop\r\n"), 1);
}

TEST_F(Session, ASilentPeerTimesOutAfterFiveSeconds) {
  for (const bool bServerSilent : {true, false}) {
    SCOPED_TRACE(bServerSilent ? "the server goes silent" : "the client goes silent");
    startServer();
    Client& client = addClient();
    ASSERT_TRUE(framesUntil([&] { return hasWorld(client); }));
    // Exact steps of a quarter second from now on; nothing comes from the silent side.
    auto silentFrame = [&] {
      // Steps the clock directly because frame would also tick the silent side, which must neither
      // send nor notice anything.
      g_sessionNow += 0.25;
      if (!bServerSilent) server->tick(server->time, 0.25);
      if (bServerSilent) client.tick(client.time, 0.25);
    };
    // 19 steps of 0.25 s stay below the limit of five seconds; the three after them reach 5.5 s
    // and pass it.
    for (int f = 0; f < 19; ++f) silentFrame();  // 4.75 s
    EXPECT_EQ(client.quitReason, QUIT_NONE);
    EXPECT_EQ(serverRoot().disconnected, 0);
    for (int f = 0; f < 3; ++f) silentFrame();  // 5.5 s
    if (bServerSilent) {
      EXPECT_EQ(client.quitReason, QUIT_DISCONNECTED);
      EXPECT_EQ(client.getPeerCount(), 0);
    } else {
      EXPECT_EQ(serverRoot().disconnected, 1);
      EXPECT_EQ(server->getPeerCount(), 0);
    }
    // Both sides are rebuilt for the second pass, so the timeout of the first leaves nothing
    // behind.
    clients.clear();
    server.reset();
  }
}

TEST_F(Session, TheConnectLineNamesTheCurrentSide) {
  startServer();
  enum Current { THIS_CLIENT, THE_SERVER, NONE };
  const struct {
    Current current;
    const char16_t* marker;
  } cases[] = {{THIS_CLIENT, u"     C "}, {THE_SERVER, u"S      "}, {NONE, u"???    "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.marker));
    // Drops the lines of the server's start and of the previous pass, so the count of one below is
    // the line of this start.
    g_sessionConsole.clear();
    auto client = std::make_unique<Client>(2, u"ZK5", 5.0, u"Ann", 0.05);
    client->adoptConnection(emulatedConnection());
    // Indexed by Current, so the order here must match the order of the enum. The marker follows
    // the current role, not the role being started.
    NetRole* const current[] = {client.get(), server.get(), nullptr};
    ::ReplicationRole::current = current[c.current];
    client->start(NetAddress(NetAddress::LOOPBACK_ADDRESS, 7));
    ::ReplicationRole::current = nullptr;
    ASSERT_EQ(g_sessionConsole.size(), 1u);
    EXPECT_EQ(g_sessionConsole[0], UString(c.marker) + u" Client::start |   Connecting to 127.0.0.1:7");
  }
}

TEST_F(Session, StartingWithoutAConnectionIsFatal) {
  // The statement runs in a child process, so the exit does not end the test program. No
  // connection is adopted before start, which is the case under test.
  EXPECT_EXIT(
      {
        RootServer s(4);
        s.start();
      },
      testing::ExitedWithCode(FATAL), "Statement: connection!=NULL");
  EXPECT_EXIT(
      {
        Client c(2, u"ZK5", 5.0, u"Ann", 0.05);
        c.start(NetAddress(NetAddress::LOOPBACK_ADDRESS, 7));
      },
      testing::ExitedWithCode(FATAL), "Statement: connection!=NULL");
}

} // namespace

}  // namespace ServerClientTest
