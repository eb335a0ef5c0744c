// Internet sessions against the project's own master server, zk5stub, run as
// a process of its own on the loopback address: two sessions matched by it
// play together in lock step, and its hostile modes (silence, an error,
// garbage, useless peers, a flood of matches) end a session or leave it
// waiting without ending the program; its web service answers the network
// test page in each of its HTTP modes. The engine clock is the test's own;
// each frame also gives the stub a millisecond of real time to answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "file/MemoryIniFile.h"
#include "menus/MenuFixture.h"
#include "menus/MenuButton.h"
#include "menus/MessageViewer.h"
#include "menus/WorldMap.h"
#include "net/NetRoleSync.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "plat/Clock.h"
#include "plat/Process.h"
#include "session/ContextNetManager.h"
#include "session/ContextNetworkWizard1.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "support/game/ServicesOverride.h"
#include "support/game/ShipPlaces.h"
#include "support/net/LockstepHarness.h"

namespace MasterServerStubTest {

namespace {

int64_t g_stubClockNs = 0;
int64_t stubTestClock() { return g_stubClockNs; }

// zk5stub for one test: started with the options, ended by its pid.
class Zk5Stub {
 public:
  explicit Zk5Stub(std::vector<std::string> options) {
    capturePath = testing::TempDir() + "zk5stub_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    options.insert(options.end(), {"--capture", capturePath});
    EXPECT_TRUE(plat::startProcess("./zk5stub", options, {}, process)) << "zk5stub not found beside the tests";
    std::string line;
    EXPECT_TRUE(plat::readProcessLine(process, line, 5000));
    EXPECT_EQ(line.rfind("udp ", 0), 0u) << line;
    port = line.size() > 4 ? std::atoi(line.c_str() + 4) : 0;
    EXPECT_GT(port, 0);
    // One "http N" line for each HTTP port asked for.
    for (const std::string& option : options) {
      if (option != "--http") continue;
      EXPECT_TRUE(plat::readProcessLine(process, line, 5000));
      EXPECT_EQ(line.rfind("http ", 0), 0u) << line;
      httpPorts.push_back(line.size() > 5 ? std::atoi(line.c_str() + 5) : 0);
    }
  }
  ~Zk5Stub() {
    plat::endProcess(process);
    std::remove(capturePath.c_str());
  }
  NetAddress address() const { return NetAddress(NetAddress::LOOPBACK_ADDRESS, port); }
  // Waits, at most 5 s of real time, until the stub has captured that many
  // datagrams of the direction; a little longer for a sent one to arrive.
  // The engine's waits run on the test's clock, so that the stub answers
  // within them however slowly its process gets its turn.
  size_t await(const std::string& direction, size_t n) const {
    size_t got = 0;
    for (int k = 0; k < 2500 && (got = captured(direction).size()) < n; ++k) plat::sleepMs(2);
    plat::sleepMs(5);
    return got;
  }
  // The captured datagrams of one direction ("recv" or "send") as bytes, with
  // the peer's address.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> captured(const std::string& direction) const {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    std::ifstream in(capturePath);
    std::string what, peer, hex;
    while (in >> what >> peer) {
      hex.clear();
      if (in.peek() == ' ') in.get();
      if (in.peek() != '\n') in >> hex;
      if (what != direction) continue;
      std::vector<uint8_t> bytes;
      for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
      out.emplace_back(peer, bytes);
    }
    return out;
  }

  plat::StartedProcess process;
  std::string capturePath;
  int port = 0;
  std::vector<int> httpPorts;
};

class MasterServerStubTest : public menutest::MenuFixture {
 protected:
  void SetUp() override {
    g_stubClockNs = 1'000'000'000;
    plat::setClockSource(&stubTestClock);
    bClearGlyphPages = true;
    MenuFixture::SetUp();
  }
  void TearDown() override {
    clearSessions();
    theGlobal->gameConfiguration.masterServer = NetAddress();
    MenuFixture::TearDown();
    bClearGlyphPages = false;
    plat::setClockSource(nullptr);
  }
  // The sessions below the top ticked as programs of their own (the host
  // first, so that the remote client reads its tick in the same frame), a
  // frame for the top screen, and a millisecond for the stub.
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) {
      g_stubClockNs += int64_t(kStep * 1e9);
      for (ContextNetManager* m : sessions)
        if (m != manager().getTop() && isOnStack(m)) m->doTick(0.0, kStep);
      frame();
      plat::sleepMs(1);
    }
  }
  ContextNetManager* startSession() {
    auto* m = new ContextNetManager(ContextNetManager::GAME_INTERNET);
    manager().addContext(m);
    sessions.push_back(m);
    step();
    return m;
  }
  bool isOnStack(const Context* c) const {
    for (BasicLink* l = manager().pFirstChild; l; l = l->pNext)
      if (l == c) return true;
    return false;
  }
  static bool hasMessage(const ContextNetManager* m, const std::string& text) {
    return std::any_of(m->messageViewer->lines.begin(), m->messageViewer->lines.end(),
                       [&](const UString& l) { return toUtf8(l) == text; });
  }
  bool logHas(const std::string& text) const {
    for (const std::string& line : data.logLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  void clearSessions() {
    while (Context* top = manager().getTop()) {
      manager().BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    manager().activeContext = manager().topContext = nullptr;
    sessions.clear();
  }
  bool bothPlay() const {
    return sessions.size() == 2 && sessions[0]->state == ContextNetManager::STATE_PLAY &&
           sessions[1]->state == ContextNetManager::STATE_PLAY;
  }

  std::vector<ContextNetManager*> sessions;
  NoStorySequences noStories;
};

TEST_F(MasterServerStubTest, TwoSessionsMatchedByTheStubPlayInLockStep) {
  Zk5Stub stub({"--interval", "0.5"});
  theGlobal->gameConfiguration.masterServer = stub.address();
  ContextNetManager* first = startSession();
  ASSERT_GE(stub.await("send", 1), 1u) << "the first registration";
  ContextNetManager* second = startSession();
  ASSERT_GE(stub.await("send", 4), 4u) << "the second registration and the pair's two matches";
  for (int k = 0; k < 600 && !bothPlay(); ++k) step();
  ASSERT_TRUE(bothPlay());
  // The first to register hosts; each probed the other's address.
  EXPECT_TRUE(first->bHostHere);
  EXPECT_FALSE(second->bHostHere);
  ASSERT_TRUE(first->server && second->client);
  EXPECT_EQ(second->client->connection, second->connection.get());
  const int firstPort = first->connection->address.getPort(), secondPort = second->connection->address.getPort();
  EXPECT_TRUE(logHas("Sent probe to 127.0.0.1:" + std::to_string(secondPort) + "."));
  EXPECT_TRUE(logHas("Sent probe to 127.0.0.1:" + std::to_string(firstPort) + "."));
  EXPECT_TRUE(logHas("> Play!"));
  ASSERT_NE(first->worldMap, nullptr);
  ASSERT_NE(second->worldMap, nullptr);

  // Wave 0 for 20 s: the host's world and the remote client's agree on every
  // net tick, field by field.
  for (int k = 0; k < 100 && !second->client->root; ++k) step();
  ASSERT_NE(second->client->root, nullptr);
  // The join's own traffic settles first.
  step(int(1.0 / kStep));
  double (*engineTime)() = QelNetwork::current()->timeSource;
  LockstepHarness h([] { return static_cast<NetRoleSync*>(nullptr); });
  h.beforeCompare = ShipPlaces::aside;
  QelNetwork::current()->setTimeSource(engineTime);
  LockstepDifference difference;
  int compared = 0;
  for (int f = 0; f < int(20.0 / kStep) && !difference; ++f) {
    step();
    if (!first->server->bNetTick) continue;
    difference = h.compareWorlds(*first->server, *second->client, 0);
    ++compared;
  }
  EXPECT_FALSE(difference) << difference.describe();
  EXPECT_GT(compared, 200);
  EXPECT_TRUE(bothPlay());

  // What the stub received: the registrations, then the host's heartbeats
  // while it plays, hosting alone.
  const auto received = stub.captured("recv");
  ASSERT_FALSE(received.empty());
  const std::vector<uint8_t>& registration = received[0].second;
  ASSERT_GE(registration.size(), 15u);
  EXPECT_EQ(std::vector<uint8_t>(registration.begin(), registration.begin() + 5),
            (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x01}));
  EXPECT_EQ(registration[9], 0x02);
  EXPECT_EQ(registration[10], 0x00);
  // "ZK5" in the string form: its length, then the bytes scrambled.
  EXPECT_EQ(registration[11], 3);
  EXPECT_EQ(registration[12], uint8_t('Z' ^ Packet::STRING_SCRAMBLE));
  Packet p(PACKET_NETWORK, 256);
  std::copy(registration.begin(), registration.end(), p.buffer);
  p.startReading(int32_t(registration.size()));
  uint8_t skip[11];
  UString name;
  double version = 0.0;
  V3 location;
  p.doBytes(skip, 11);
  p.doUString(&name);
  p.doDoubleAsFloat(&version);
  p.doVector16(&location);
  EXPECT_EQ(version, 5.0);
  EXPECT_EQ(location, V3(0.0f, 0.0f, -1.0f));
  const std::string host = "127.0.0.1:" + std::to_string(firstPort);
  int hosting = 0;
  for (const auto& [from, bytes] : received)
    if (from == host && bytes.size() > 9 && bytes[4] == 0x01 && bytes[9] == 0x01) ++hosting;
  EXPECT_GT(hosting, 0) << "hosting heartbeats with bit 0 alone";

  // The sessions' resets withdraw both registrations.
  clearSessions();
  int unregistered = 0;
  for (int k = 0; k < 50 && unregistered < 2; ++k) {
    plat::sleepMs(2);
    unregistered = 0;
    for (const auto& [from, bytes] : stub.captured("recv"))
      unregistered += bytes == std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04};
  }
  EXPECT_EQ(unregistered, 2);
}

TEST_F(MasterServerStubTest, ASilentOrRefusingMasterServerEndsTheSession) {
  {
    Zk5Stub stub({"--mode", "silent"});
    theGlobal->gameConfiguration.masterServer = stub.address();
    ContextNetManager* m = startSession();
    step(3 * int(3.0 / kStep) + 2);
    stub.await("recv", 4);
    EXPECT_TRUE(hasMessage(m, "Attempt 1: No response."));
    EXPECT_TRUE(hasMessage(m, "Attempt 3: No response."));
    EXPECT_TRUE(hasMessage(m, "Try running the network wizard again."));
    EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
    // Three registration heartbeats, then the reset's unregister.
    const auto received = stub.captured("recv");
    ASSERT_EQ(received.size(), 4u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(received[size_t(k)].second[4], 0x01) << k;
    EXPECT_EQ(received[3].second, (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
    EXPECT_TRUE(stub.captured("send").empty());
    clearSessions();
  }
  {
    Zk5Stub stub({"--mode", "error:Go away"});
    theGlobal->gameConfiguration.masterServer = stub.address();
    ContextNetManager* m = startSession();
    ASSERT_GE(stub.await("send", 1), 1u);
    for (int k = 0; k < 100 && m->state != ContextNetManager::STATE_STOP; ++k) step();
    EXPECT_EQ(m->state, ContextNetManager::STATE_STOP);
    EXPECT_TRUE(hasMessage(m, "Received error: Go away"));
    EXPECT_FALSE(hasMessage(m, "Attempt 1: No response."));
    clearSessions();
  }
}

TEST_F(MasterServerStubTest, GarbageUselessPeersAndFloodsNeverEndTheProgram) {
  for (const char* mode : {"garbage", "badpeer", "flood"}) {
    SCOPED_TRACE(mode);
    Zk5Stub stub({"--mode", mode, "--interval", "0.25"});
    theGlobal->gameConfiguration.masterServer = stub.address();
    startSession();
    stub.await("send", 1);
    startSession();
    stub.await("send", 4);
    int states[9] = {};
    for (int k = 0; k < 240; ++k) {
      step();
      for (ContextNetManager* m : sessions)
        if (isOnStack(m)) ++states[std::clamp(m->state, 0, 8)];
    }
    EXPECT_FALSE(stub.captured("send").empty()) << "the stub answered";
    if (std::string(mode) == "badpeer") {
      // Registered, then no match is of use: both still wait.
      EXPECT_TRUE(logHas("Dropped the master server's match"));
      EXPECT_EQ(states[ContextNetManager::STATE_PLAY], 0);
      for (ContextNetManager* m : sessions) EXPECT_EQ(m->worldMap, nullptr);
    }
    if (std::string(mode) == "flood") {
      // Registered through the flood: waiting for a match, or already on
      // one of the flood's matches (on a slow machine a match is queued by
      // the time the registration is read, and the wait never shows).
      int registered = 0;
      for (int32_t st = ContextNetManager::STATE_WAITING_FOR_MATCH; st <= ContextNetManager::STATE_PLAY; ++st)
        registered += states[st];
      EXPECT_GT(registered, 0);
    }
    clearSessions();
  }
}

// The network test page against the stub's web service: what reaches the
// service, and what each of its HTTP modes leaves on the page and in the
// record.
TEST_F(MasterServerStubTest, TheStubsWebServiceAnswersTheNetworkTestInEachMode) {
  const std::string greeting = "Welcome to the zk5stub master server.";
  const std::vector<std::string> advice = {"Please check your internet connection and try again.",
                                           "You can continue, but some network features will be unavailable."};
  const struct {
    const char* mode;
    std::vector<std::string> lines;  // after "Starting..."
    bool bAddress;
    const char* logged;
  } cases[] = {
      {"normal", {"Connection test was successful.", greeting, "Done."}, true, nullptr},
      {"text", {"Connection test was successful.", "Hello from zk5stub", "masterServer=1.2.3.4:5000"}, false, nullptr},
      {"404", {"Failed with HTTP status code 404"}, false, nullptr},
      {"unprintable", {"Connection test was successful."}, false, "Received unprintable reply!"},
      {"badmd5", {"Connection test was successful."}, false, "Could not decode reply!"},
      {"badaddress", {"Connection test was successful.", greeting}, false, nullptr},
      {"cut", {"Could not read the reply (error 00000012)"}, false, nullptr},
      {"huge", {"Could not read the reply (error 00000017)"}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Zk5Stub stub({"--http", "0", "--http-mode", c.mode});
    ASSERT_EQ(stub.httpPorts.size(), 1u);
    qel->pUserConfig->setString(u"QelNetwork", u"webService",
                                fromUtf8("http://127.0.0.1:" + std::to_string(stub.httpPorts[0])));
    theGlobal->gameConfiguration.bFullScreen = false;
    auto* page = new ContextNetworkWizard1();
    manager().addContext(page);
    step();
    page->nextButton->bActivated = true;
    step();
    for (int k = 0; k < 3000 && page->nextButton->bDisabled; ++k) step();
    ASSERT_FALSE(page->nextButton->bDisabled);
    std::vector<std::string> lines;
    bool bStarted = false;
    for (const UString& l : page->messages->lines) {
      // Sessions of tests running beside this one may hold the game port.
      if (bStarted && toUtf8(l).rfind("Could not open UDP port 23016", 0) != 0) lines.push_back(toUtf8(l));
      bStarted = bStarted || toUtf8(l) == "Starting...";
    }
    std::vector<std::string> expected = c.lines;
    if (!c.bAddress) expected.insert(expected.end(), advice.begin(), advice.end());
    EXPECT_EQ(lines, expected);
    const NetAddress stored = theGlobal->gameConfiguration.masterServer;
    EXPECT_EQ(toUtf8(stored.toString()), c.bAddress ? "127.0.0.1:" + std::to_string(stub.port) : "0.0.0.0:0");
    if (c.logged) {
      EXPECT_TRUE(logHas(std::string("ContextNetworkWizard1::tickContents(): ") + c.logged));
    }
    if (std::string(c.mode) == "normal") {
      // The request as the service received it.
      const auto requests = stub.captured("http");
      ASSERT_EQ(requests.size(), 1u);
      const std::string seen(requests[0].second.begin(), requests[0].second.end());
      EXPECT_EQ(seen.rfind("POST /zk5/nettest.php HTTP/1.1\r\n", 0), 0u);
      for (const char* line : {"\r\nAccept: */*\r\n", "\r\nPragma: no-cache\r\n", "\r\nUser-Agent: ZK5\r\n",
                               "\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"})
        EXPECT_NE(seen.find(line), std::string::npos) << line;
      const size_t body = seen.find("\r\n\r\n") + 4;
      EXPECT_EQ(seen.substr(body, 2), "\r\n");
      EXPECT_NE(seen.find("name=\"platform\"\r\n\r\nWIN\r\n"), std::string::npos);
      EXPECT_NE(seen.find("name=\"gamePatch\"\r\n\r\nb\r\n-----------------------------7d33992b80330--\r\n"),
                std::string::npos);
    }
    clearSessions();
    theGlobal->gameConfiguration.masterServer = NetAddress();
  }
}

} // namespace

}  // namespace MasterServerStubTest
