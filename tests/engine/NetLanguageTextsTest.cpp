// The network's texts are the engine's language table's: the refusal of a
// full server over the emulated local connections and the quit reasons.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/NetAddress.h"
#include "engine/Qel.h"
#include "language/Language.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "support/EngineTestSupport.h"

namespace NetLanguageTextsTest {

namespace {

// A host on an emulated loopback connection that keeps the failure texts it is told, so that a
// refusal can be compared word for word.
class RecordingHost : public NetHost {
 public:
  RecordingHost(bool bServer, const UString& name, int peers) : NetHost(2, bServer, u"ZK5", 5.0, name) {
    adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0)));
    // For the server this is the limit under test: with 1, the second client is one too many.
    maxPeers = peers;
  }
  void onFailure(const UString& text) override { failures.push_back(text); }
  const NetAddress& address() const { return connection->address; }
  int nodeCount() const { return int(getNodes().size()); }

  std::vector<UString> failures;
};

// Emulated datagrams arrive at the next service, so a few rounds are enough.
void serviceRounds(std::initializer_list<NetHost*> hosts) {
  // Each round services the hosts in the order given, so a message and its answer need no real
  // network or waiting.
  for (int round = 0; round < 4; ++round)
    for (NetHost* host : hosts) host->serviceIncoming();
}

class NetLanguageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Qel>();
    // Without a current language the table's texts read as empty, and both tests compare real
    // texts.
    engine->pLanguage->setCurrentLanguage(0);
  }
  void TearDown() override { engine.reset(); }

  TestDataFolder data;
  FakeClock clock{12.5};
  std::unique_ptr<Qel> engine;
};

TEST_F(NetLanguageTexts, AFullServerRefusesOverTheEmulatedConnectionWithServerIsFull) {
  ASSERT_TRUE(engine->pQelNetwork->bEmulateLocalhost);
  {
    // The hosts live in an inner block so that they are gone before TearDown destroys the engine.
    RecordingHost server(true, u"Host", 1);
    RecordingHost first(false, u"Alice", 1);
    RecordingHost second(false, u"Bob", 1);
    ASSERT_TRUE(server.connection->isEmulated());
    first.sendConnect(server.address());
    serviceRounds({&server, &first});
    ASSERT_EQ(first.nodeCount(), 1);
    // The client already has its node for the server; the server's own count is checked after the
    // client has sent a packet of its own.
    Packet empty(PACKET_NETWORK, 0);
    first.sendToAll(empty);
    serviceRounds({&server, &first});
    ASSERT_EQ(server.nodeCount(), 1);

    second.sendConnect(server.address());
    serviceRounds({&server, &second});
    EXPECT_EQ(second.failures, std::vector<UString>({u"Server is full."}));
    // The refused client must not keep a node for the server, and the client already connected
    // must notice nothing.
    EXPECT_EQ(second.nodeCount(), 0);
    EXPECT_TRUE(first.failures.empty());
  }
}

TEST_F(NetLanguageTexts, QuitReasonsReadTheirTextsAndUnmappedCodesAreUnknown) {
  Client client(2, u"ZK5", 5.0, u"Ann", 0.05);
  const struct {
    int32_t reason;
    const char16_t* text;
  } cases[] = {
      {1, u"User requested exit."}, {2, u"Disconnected from server."}, {3, u"Game over."},
      {4, u"Playback finished."},   {5, u"Quit for an unknown reason."}, {6, u"Quit for an unknown reason."},
      {7, u"Emergency exit requested."},
  };
  for (const auto& c : cases) {
    // The reason is set directly, so no session has to be played and ended. Codes 5 and 6 share
    // the unknown text although 7, above them, has its own.
    client.quitReason = c.reason;
    EXPECT_EQ(client.getQuitText(), c.text) << c.reason;
  }
}

} // namespace

}  // namespace NetLanguageTextsTest
