/*
 * Checks NetHost as server and as client: connecting, cutting payloads into sequenced pieces and
 * joining them, resending, timeouts, and which datagrams a host must ignore. A test either lets
 * hosts talk by servicing them, or hands one of them built bytes with inject and then services it.
 * Results show in the lists TestHost records, in a node's queues and sequence numbers, and in the
 * connection's statistics. Incoming datagrams have no effect until the host is serviced, and time
 * passes by moving g_netNow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NetTestSupport.h"
#include "net/TestLanguageTable.h"

namespace NetHostTest {

namespace {

Bytes connectBytes(const UString& product, double version, const UString& name) {
  return DatagramWriter::connection(NetHost::COMMAND_CONNECT).text(product).version(version).text(name).bytes();
}

// Connects the client to the server: connect, accept, then the client's first
// sequenced datagram, which lets the server take the peer on.
void connectPair(TestHost& client, TestHost& server) {
  const int peersBefore = server.nodeCount();
  const size_t connectedBefore = server.connected.size();
  client.sendConnect(server.address());
  // A failed ASSERT returns from this helper only, and the calling test goes on. The condition
  // looks at the client, because the server adds its node first, when it answers; the client
  // follows on the accept.
  ASSERT_TRUE(serviceUntil({&server, &client}, [&] { return client.nodeCount() == 1; }));
  ASSERT_EQ(server.nodeCount(), peersBefore + 1);
  Node* added = server.getNodes().back();
  EXPECT_EQ(server.connected.size(), connectedBefore) << "the server waits for the client's own datagram";
  EXPECT_FALSE(added->bAddressConfirmed);
  Packet empty(PACKET_NETWORK, 0);
  // This empty payload takes sequence 1. Tests that call connectPair therefore start their own
  // client datagrams at 2 and find one empty entry in server.payloads already.
  client.sendToAll(empty);
  ASSERT_TRUE(serviceUntil({&server}, [&] { return server.connected.size() > connectedBefore; }));
  EXPECT_TRUE(added->bAddressConfirmed);
}

// Every datagram the connection has sent: the history's buckets except the
// last are in the total already.
int32_t totalSent(const NetConnection& connection) {
  const auto* last = static_cast<const NetStatsBucket*>(connection.statsHistory.pLastChild);
  return connection.statsTotal.packetsOut + (last ? last->packetsOut : 0);
}

// The datagrams a node keeps for resending, parsed.
std::vector<Sequenced> unacked(Node* node) {
  std::vector<Sequenced> out;
  for (const auto& d : node->outQunacked) out.push_back(parseSequenced(bytesOf(*d)));
  return out;
}

// Over emulated connections (true) and over loopback sockets (false).
class HostPairTest : public TransportTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    network->bEmulateLocalhost = GetParam();
  }
};

INSTANTIATE_TEST_SUITE_P(Connections, HostPairTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Emulated" : "Loopback";
                         });

TEST_P(HostPairTest, APayloadIsCutIntoPiecesAndJoinedAfterALostPieceIsResentOnRequest) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  EXPECT_EQ(server.connected, std::vector<UString>({u"Alice"}));
  EXPECT_EQ(client.connected, std::vector<UString>({u"ServerPlayer"}));
  Node* atServer = server.firstNode();
  Node* atClient = client.firstNode();
  // Each node holds the UID of the other side. The server gave the client its UID in the accept,
  // so both ends agree on the two numbers.
  EXPECT_EQ(atClient->hostUID, server.hostUID);
  EXPECT_EQ(client.hostUID, atServer->hostUID);
  EXPECT_TRUE(sameNetAddress(atClient->address, server.address()));
  EXPECT_TRUE(sameNetAddress(atServer->address, client.address()));

  const Bytes payload = payloadBytes(1000);
  server.sendToAll(*payloadOf(payload));
  const std::vector<Sequenced> sent = unacked(atServer);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].uid, server.hostUID);
  EXPECT_EQ(sent[0].sequence, 1u);
  EXPECT_TRUE(sent[0].bContinued);
  EXPECT_EQ(sent[0].ack, 1u) << "the client's first datagram arrived";
  EXPECT_EQ(sent[0].pieceLength, 501u);
  EXPECT_EQ(sent[1].sequence, 2u);
  EXPECT_FALSE(sent[1].bContinued);
  EXPECT_EQ(sent[1].pieceLength, 499u);

  // With sequence 1 gone, the client gets only sequence 2 and has to park it in inQarrived,
  // because pieces are joined strictly in sequence. No payload comes out until the gap is closed.
  ASSERT_TRUE(dropNextDatagram(*client.connection));  // the first piece is lost once
  ASSERT_TRUE(serviceUntil({&client}, [&] { return atClient->inQarrived.size() == 1; }));
  EXPECT_TRUE(client.payloads.empty());

  g_netNow += 0.3;  // more than 1.1 x ping since the piece was sent
  Packet empty(PACKET_NETWORK, 0);
  // A request for a resend travels in an ordinary sequenced datagram, so the client has to send
  // something; an empty payload will do. The server must then be serviced to answer, and the
  // client again to join the 501 and 499 bytes.
  client.sendToAll(empty);
  EXPECT_EQ(unacked(atClient).back().resends, std::vector<uint32_t>({1u}));
  ASSERT_TRUE(serviceUntil({&server, &client}, [&] { return !client.payloads.empty(); }));
  EXPECT_EQ(client.payloads, std::vector<Bytes>({payload}));
  EXPECT_EQ(server.connection->currentStats().resendRequests, 1);
  EXPECT_EQ(server.connection->currentStats().resends, 1);
}

TEST_P(HostPairTest, SilentPeersAreDroppedAfterTheTimeoutWithoutADatagram) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  const int32_t serverSent = totalSent(*server.connection);
  const int32_t clientSent = totalSent(*client.connection);

  g_netNow += 4.9;
  server.serviceIncoming();
  client.serviceIncoming();
  EXPECT_EQ(server.nodeCount(), 1);
  EXPECT_EQ(client.nodeCount(), 1);

  // Silence of 4.9 seconds is borne, 5.1 is not. The unchanged totals below show that a peer
  // dropped for silence gets no disconnect datagram, unlike one dropped for too long a payload.
  g_netNow += 0.2;
  server.serviceIncoming();
  client.serviceIncoming();
  EXPECT_EQ(server.disconnected, std::vector<UString>({u"Alice"}));
  EXPECT_EQ(client.disconnected, std::vector<UString>({u"ServerPlayer"}));
  EXPECT_EQ(server.nodeCount(), 0);
  EXPECT_EQ(client.nodeCount(), 0);
  EXPECT_EQ(totalSent(*server.connection), serverSent);
  EXPECT_EQ(totalSent(*client.connection), clientSent);
}

TEST_P(HostPairTest, RefusalsCarryTheServersTexts) {
  const TestLanguageTable table;
  struct Case {
    UString product;
    double version;
    UString failure;  // empty: accepted
  } const cases[] = {
      {u"ZK5", 5.0, u""},
      {u"myZK5game", 5.0, u""},
      {u"ZK5", 4.9995, u""},
      {u"ZK4", 5.0, u"<ERRORINCOMPATIBLEGAME>"},
      {u"ZK5", 4.99, u"client below 5.00 (4.99)"},
  };
  // The product need only contain ZK5, as myZK5game shows, and the version may fall short by a
  // hair: 4.9995 is accepted for 5.0, 4.99 is refused. The wait ends on either outcome, so a wrong
  // one fails in the checks below rather than by running out of time.
  for (const Case& c : cases) {
    TestHost server(true, u"Host");
    TestHost client(false, u"Alice", 1, c.product, c.version);
    client.sendConnect(server.address());
    ASSERT_TRUE(serviceUntil({&server, &client}, [&] { return client.nodeCount() == 1 || !client.failures.empty(); }))
        << toUtf8(c.product);
    if (c.failure.empty()) {
      EXPECT_TRUE(client.failures.empty()) << toUtf8(c.product) << " " << c.version;
      EXPECT_EQ(server.nodeCount(), 1);
    } else {
      EXPECT_EQ(client.failures, std::vector<UString>({c.failure}));
      EXPECT_EQ(server.nodeCount(), 0);
    }
  }

  TestHost server(true, u"Host", 1);
  TestHost first(false, u"Alice", 1);
  connectPair(first, server);
  TestHost second(false, u"Bob", 1);
  second.sendConnect(server.address());
  ASSERT_TRUE(serviceUntil({&server, &second}, [&] { return !second.failures.empty(); }));
  EXPECT_EQ(second.failures, std::vector<UString>({u"<ERRORSERVERISFULL>"}));
  EXPECT_TRUE(consoleHas(u"Sending FULL to " + second.address().toString()));
}

using NetHostTest = TransportTest;

TEST_F(NetHostTest, PayloadsAreCutIntoPiecesOfAtMost512Bytes) {
  struct Case {
    int32_t size;
    std::vector<uint32_t> pieces;
  } const cases[] = {
      {1000, {501, 499}}, {512, {257, 255}}, {511, {511}}, {1024, {342, 342, 340}}, {0, {0}},
  };
  TestHost server(true);
  Packet from(PACKET_NETWORK, 0);
  from.peerAddress = NetAddress(NetAddress::LOOPBACK_ADDRESS, 40000);
  Node* node = server.addNode(from, u"Alice");
  node->sequenceIn = 7;
  // The numbers fit size / 512 + 1 pieces of size / pieces + 1 bytes, in whole numbers, with the
  // rest in the last: 1000 gives two pieces, 501 and 499; 1024 gives three, 342, 342 and 340. A
  // payload of exactly 512 is thus cut in two, and an empty one still sends one piece of 0 bytes.
  for (const Case& c : cases) {
    // Nobody acknowledges here, so the pieces of the case before would still be queued.
    node->outQunacked.clear();
    const Bytes payload = payloadBytes(c.size, uint32_t(c.size));
    server.sendToAll(*payloadOf(payload));
    const std::vector<Sequenced> sent = unacked(node);
    ASSERT_EQ(sent.size(), c.pieces.size()) << c.size;
    Bytes joined;
    for (size_t k = 0; k < sent.size(); ++k) {
      EXPECT_EQ(sent[k].pieceLength, c.pieces[k]) << c.size;
      EXPECT_EQ(sent[k].bContinued, k + 1 < sent.size()) << c.size;
      EXPECT_EQ(sent[k].ack, 7u);
      EXPECT_FALSE(sent[k].bError);
      EXPECT_EQ(sent[k].check, payloadOf(sent[k].piece)->doCRC32(0, int32_t(sent[k].pieceLength)));
      joined.insert(joined.end(), sent[k].piece.begin(), sent[k].piece.end());
    }
    EXPECT_EQ(joined, payload);
  }
  EXPECT_TRUE(node->bAddressConfirmed) << "a node added by the role itself is not waiting";
}

TEST_F(NetHostTest, SequencedDatagramLayout) {
  TestHost server(true);
  Packet from(PACKET_NETWORK, 0);
  Node* node = server.addNode(from, u"Alice");
  // The next datagram gets 200. Such numbers are written seven bits to a byte, low part first,
  // with the high bit set while more follows: 200 is 0x48 and 1, so C8 01. Values above 127 make
  // the test cover the two-byte form.
  node->sequenceOut = 199;
  node->sequenceIn = 300;
  node->inQarrived.push_back(readerOf({0}));
  // 303 has arrived while 300 is the last taken in order, so there is a gap, and the datagram asks
  // for 301, its start.
  node->inQarrived.back()->sequence = 303;
  server.sendToAll(*payloadOf({0xAA, 0xBB}));
  ASSERT_EQ(node->outQunacked.size(), 1u);
  const Bytes got = bytesOf(*node->outQunacked.front());
  // uid 5E4E4001, sequence 200 (C8 01), bits continued 0 / request 0 / piece 1 (0b100),
  // ack 300 (AC 02), request 301 (AD 02), length 2, CRC-32 of AA BB, the bytes.
  uint32_t crc = payloadOf({0xAA, 0xBB})->doCRC32(0, 2);
  const Bytes expected = {0x01, 0x40, 0x4E, 0x5E, 0xC8, 0x01, 0x04, 0xAC, 0x02, 0xAD, 0x02, 0x02,
                          uint8_t(crc), uint8_t(crc >> 8), uint8_t(crc >> 16), uint8_t(crc >> 24), 0xAA, 0xBB};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(node->outQunacked.front()->sequence, 200);
}

TEST_F(NetHostTest, DuplicateNamesAreMadeUniqueAndEmptyOnesAnonymous) {
  TestHost server(true, u"Host", 20);
  // Seventeen peers of one name, told apart by port. The first keeps Bob, the next fifteen get
  // Bob-1 to Bob-15, and the suffix goes no higher, so the last shares Bob-15. With the nameless
  // one that makes 18 peers, within the limit of 20.
  for (int k = 0; k < 17; ++k)
    inject(server, connectBytes(u"ZK5", 5.0, u"Bob"), NetAddress(NetAddress::LOOPBACK_ADDRESS, 1000 + k));
  inject(server, connectBytes(u"ZK5", 5.0, u""), NetAddress(NetAddress::LOOPBACK_ADDRESS, 2000));
  server.serviceIncoming();
  std::vector<UString> names;
  for (const Node* node : server.getNodes()) names.push_back(node->name);
  std::vector<UString> expected = {u"Bob"};
  for (int k = 1; k <= 15; ++k) expected.push_back(u"Bob-" + fromUtf8(std::to_string(k)));
  expected.push_back(u"Bob-15");
  expected.push_back(u"Anonymous");
  EXPECT_EQ(names, expected);
  EXPECT_EQ(server.flushes, 18) << "every new peer first flushes what is pending";
}

TEST_F(NetHostTest, RepeatedConnectsFromOnePeerAreAnsweredOnce) {
  TestHost server(true);
  const NetAddress peer(NetAddress::LOOPBACK_ADDRESS, 1234);
  for (int k = 0; k < 3; ++k) {
    inject(server, connectBytes(u"ZK5", 5.0, u"Bob"), peer);
    // Steps of 0.3 keep the accept in the emulated queue: it is sent after 0.3 seconds, and at 0.9
    // it is 0.6 old, below the one-second expiry. One datagram in the queue thus really means one
    // answer.
    g_netNow += 0.3;
    server.serviceIncoming();
  }
  EXPECT_EQ(server.nodeCount(), 1);
  EXPECT_EQ(queuedFor(peer).size(), 1u);
  int existing = 0;
  for (const UString& line : g_consoleLines) existing += line == u"S       NetHost::serviceInPacketSpecial |   127.0.0.1:1234 already exists";
  EXPECT_EQ(existing, 2);
  EXPECT_TRUE(consoleHas(u"New Connect attempt from 127.0.0.1:1234"));
  EXPECT_TRUE(consoleHas(u"Accepting connection..."));
}

TEST_F(NetHostTest, BadConnectsAreDroppedSilently) {
  const UString longName(17, u'x');
  const UString longProduct = u"ZK5" + UString(30, u'x');
  // In order: a name of 17 characters, a product of 33, a request without version, one without
  // name, one without any field, an unknown command, a marker short of one byte and a command
  // short of three. None may add a node or draw an answer.
  const Bytes cases[] = {
      connectBytes(u"ZK5", 5.0, longName),
      connectBytes(longProduct, 5.0, u"Bob"),
      DatagramWriter::connection(NetHost::COMMAND_CONNECT).text(u"ZK5").bytes(),
      DatagramWriter::connection(NetHost::COMMAND_CONNECT).text(u"ZK5").version(5.0).bytes(),
      DatagramWriter::connection(NetHost::COMMAND_CONNECT).bytes(),
      DatagramWriter::connection(7).text(u"ZK5").version(5.0).text(u"Bob").bytes(),
      {0xFB, 0xFC, 0xFD},
      {0xFB, 0xFC, 0xFD, 0xFE, 0x00},
  };
  TestHost server(true);
  const NetAddress peer(NetAddress::LOOPBACK_ADDRESS, 1234);
  for (const Bytes& bytes : cases) {
    inject(server, bytes, peer);
    server.serviceIncoming();
    EXPECT_EQ(server.nodeCount(), 0);
    EXPECT_TRUE(queuedFor(peer).empty());
  }
  // NaN makes every ordered comparison false, so a plain test for a version below the minimum
  // would let it in.
  inject(server, connectBytes(u"ZK5", std::nan(""), u"Bob"), peer);
  server.serviceIncoming();
  EXPECT_EQ(server.nodeCount(), 0) << "a version that is no number is refused";
}

TEST_F(NetHostTest, ALentConnectionOutlivesTheHostAndAnAdoptedOneGoesWithIt) {
  NetConnection lent(LOOPBACK_ANY_PORT);
  const NetAddress nobody(NetAddress::LOOPBACK_ADDRESS, 1);
  {
    TestHost host(true);
    // A second connection of its own: the first goes at once, the second with the host.
    host.adoptConnection(std::make_unique<NetConnection>(LOOPBACK_ANY_PORT));
    // The host sends through this plain pointer, while adopted connections belong to it. Pointing
    // it at lent hands over no ownership, so the end of the host leaves lent usable, which the
    // sendRaw below proves.
    host.connection = &lent;
    host.sendRefusal(nobody, u"full");
  }
  EXPECT_EQ(totalSent(lent), 1) << "the host sent on the lent connection";
  Packet datagram(PACKET_NETWORK, 4);
  uint32_t word = 7;
  datagram.doU32(&word);
  lent.sendRaw(datagram, nobody);
  EXPECT_EQ(totalSent(lent), 2) << "and left it open";
}

TEST_F(NetHostTest, AClientTooNewForItsServerReportsItAndSendsNothing) {
  const TestLanguageTable table;
  TestHost server(true, u"Host", 4, u"ZK5", 4.5);
  TestHost client(false, u"Alice", 1);
  // The server takes the newer client on and answers with its own version, 4.5; the check that
  // fails is the client's, on the accept. The client adds no node and sends no disconnect, so its
  // count stays at one packet.
  client.sendConnect(server.address());
  server.serviceIncoming();
  client.serviceIncoming();
  EXPECT_EQ(client.failures, std::vector<UString>({u"server below 5.00 (4.50)"}));
  EXPECT_EQ(client.nodeCount(), 0);
  EXPECT_EQ(client.connection->currentStats().packetsOut, 1) << "only the connect";
}

TEST_F(NetHostTest, AClientTakesAnswersOnlyFromTheServerItConnectsTo) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  const Bytes accept =
      DatagramWriter::connection(NetHost::COMMAND_ACCEPT).text(u"ZK5").version(5.0).u32(0x1111).u32(0x2222).bytes();
  const Bytes refusal = DatagramWriter::connection(NetHost::COMMAND_REFUSAL).text(u"Go away.").bytes();
  const NetAddress stranger(NetAddress::LOOPBACK_ADDRESS, 999);

  inject(client, accept, server.address());
  client.serviceIncoming();
  EXPECT_EQ(client.nodeCount(), 0) << "no connect was sent";

  client.sendConnect(server.address());
  for (const NetAddress& from : {stranger, NetAddress(0x7F000002u, server.address().getPort())}) {
    inject(client, accept, from);
    inject(client, refusal, from);
  }
  client.serviceIncoming();
  EXPECT_EQ(client.nodeCount(), 0);
  EXPECT_TRUE(client.failures.empty());

  inject(client, refusal, server.address());
  client.serviceIncoming();
  EXPECT_EQ(client.failures, std::vector<UString>({u"Go away."}));

  // A server hears refusals only from its peers.
  inject(server, refusal, stranger);
  server.serviceIncoming();
  EXPECT_TRUE(server.failures.empty());

  // After a broadcast the answer may come from any address at that port.
  TestHost lan(false, u"Carol", 1);
  lan.sendConnect(NetAddress::broadcast(23016));
  inject(lan, accept, NetAddress(0x7F000005u, 23017));
  lan.serviceIncoming();
  EXPECT_EQ(lan.nodeCount(), 0);
  inject(lan, accept, NetAddress(0x7F000005u, 23016));
  lan.serviceIncoming();
  ASSERT_EQ(lan.nodeCount(), 1);
  EXPECT_EQ(lan.firstNode()->hostUID, 0x1111u);
  EXPECT_EQ(lan.hostUID, 0x2222u);
}

TEST_F(NetHostTest, AnAcceptThatGivesTheMarkerAsUIDIsDropped) {
  TestHost client(false, u"Alice", 1);
  const NetAddress server(NetAddress::LOOPBACK_ADDRESS, 50);
  client.sendConnect(server);
  // A sequenced datagram starts with its sender's UID, and the marker in that place announces a
  // connection-level one. With the marker as its UID, whatever the client sent in sequence would
  // be misread. The second accept lacks the client's UID and is dropped too.
  inject(client,
         DatagramWriter::connection(NetHost::COMMAND_ACCEPT).text(u"ZK5").version(5.0).u32(1).u32(Node::CONNECTION_MARKER).bytes(),
         server);
  inject(client, DatagramWriter::connection(NetHost::COMMAND_ACCEPT).text(u"ZK5").version(5.0).u32(1).bytes(), server);
  client.serviceIncoming();
  EXPECT_EQ(client.nodeCount(), 0);
  EXPECT_TRUE(client.connected.empty());
}

TEST_F(NetHostTest, ADisconnectIsMatchedByUIDAddressAndPort) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  auto disconnect = [](uint32_t uid) { return DatagramWriter::connection(NetHost::COMMAND_DISCONNECT).u32(uid).bytes(); };
  // One wrong port, one wrong UID and one without a UID: each leaves the node in place. The
  // fourth, with everything right, removes it.
  inject(client, disconnect(server.hostUID), NetAddress(NetAddress::LOOPBACK_ADDRESS, 999));
  inject(client, disconnect(server.hostUID + 1), server.address());
  inject(client, DatagramWriter::connection(NetHost::COMMAND_DISCONNECT).bytes(), server.address());
  client.serviceIncoming();
  EXPECT_EQ(client.nodeCount(), 1);
  inject(client, disconnect(server.hostUID), server.address());
  client.serviceIncoming();
  EXPECT_EQ(client.nodeCount(), 0);
  EXPECT_EQ(client.disconnected, std::vector<UString>({u"ServerPlayer"}));
  EXPECT_TRUE(logHas("NetHost::serviceInPacketSpecial(): CLIENT: New DISCONNECT notify from 127.0.0.1:1"));

  // Destroying a host says goodbye to every peer.
  auto other = std::make_unique<TestHost>(false, u"Bob", 1);
  connectPair(*other, server);
  other.reset();
  server.serviceIncoming();
  EXPECT_EQ(server.disconnected, std::vector<UString>({u"Bob"}));
}

TEST_F(NetHostTest, ThePeersPortMovesOnlyOnADatagramThatPassesItsChecks) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  Node* node = server.firstNode();
  const uint32_t uid = node->hostUID;
  const uint16_t port = node->address.getPort();
  const NetAddress moved(NetAddress::LOOPBACK_ADDRESS, 5000);

  // Three ways to fail from a changed sender: a wrong check value, the already taken sequence 1,
  // and another IP address. Sequence 2 can still be delivered afterwards, so a rejected datagram
  // does not use its number up.
  inject(server, DatagramWriter::sequenced(uid, 2, false, 0).piece({1, 2}, -1, 0xDEADBEEF).bytes(), moved);
  inject(server, DatagramWriter::sequenced(uid, 1, false, 0).piece({1, 2}).bytes(), moved);
  inject(server, DatagramWriter::sequenced(uid, 2, false, 0).piece({1, 2}).bytes(), NetAddress(0x7F000002u, port));
  server.serviceIncoming();
  EXPECT_EQ(node->address.getPort(), port);
  EXPECT_EQ(node->sequenceIn, 1);
  EXPECT_TRUE(logHas("NetHost::serviceInPacketNormal(): WARNING: received corrupt packet contents (from=127.0.0.1:5000, sequence=2)"));

  inject(server, DatagramWriter::sequenced(uid, 2, false, 0).piece({1, 2}).bytes(), moved);
  server.serviceIncoming();
  EXPECT_EQ(node->address.getPort(), 5000);
  EXPECT_EQ(node->sequenceIn, 2);
  ASSERT_EQ(server.payloads.size(), 2u);
  EXPECT_EQ(server.payloads[1], Bytes({1, 2}));
}

TEST_F(NetHostTest, AConnectWithAForgedSenderGetsNothingButTheAccept) {
  TestHost server(true, u"Host");
  const NetAddress victim(NetAddress::LOOPBACK_ADDRESS, 4444);
  inject(server, connectBytes(u"ZK5", 5.0, u"Mallory"), victim);
  server.serviceIncoming();
  ASSERT_EQ(server.nodeCount(), 1);
  EXPECT_TRUE(server.connected.empty());
  // Until a sequenced datagram has come from the peer, its node is unconfirmed and no payload goes
  // out to it. A forged sender therefore cannot turn the server's 900-byte payloads on a third
  // party.
  for (int k = 0; k < 5; ++k) server.sendToAll(*payloadOf(payloadBytes(900)));
  server.sendPacket(*payloadOf(payloadBytes(900)), server.firstNode());
  const std::vector<Bytes> toVictim = queuedFor(victim);
  ASSERT_EQ(toVictim.size(), 1u);
  EXPECT_EQ(Bytes(toVictim[0].begin(), toVictim[0].begin() + 8), Bytes({0xFB, 0xFC, 0xFD, 0xFE, 1, 0, 0, 0}));

  // Past the timeout the node goes without an entry in disconnected, matching the one in connected
  // that never came, and without a goodbye: the total stays at the one accept.
  g_netNow += 5.1;
  server.serviceIncoming();
  EXPECT_EQ(server.nodeCount(), 0);
  EXPECT_TRUE(server.disconnected.empty()) << "the role never heard of it";
  EXPECT_EQ(totalSent(*server.connection), 1);
}

TEST_F(NetHostTest, MalformedSequencedDatagramsChangeNothing) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  Node* node = server.firstNode();
  const uint32_t uid = node->hostUID;
  server.sendToAll(*payloadOf({5}));  // one datagram of ours to acknowledge
  const Bytes a = {1, 2, 3};
  // In order: two pieces; a piece of 513 bytes; a sequence one beyond the furthest allowed, 1 +
  // MAX_SEQUENCE_AHEAD; a far larger one; an acknowledgement of 2 when only 1 was sent; sequences
  // 1 and 0, already passed, whose acknowledgement of 1 must not count either; a lone UID; and a
  // sequence number whose bytes all say that more follows.
  const Bytes cases[] = {
      DatagramWriter::sequenced(uid, 2, false, 0).piece(a).piece(a).bytes(),
      DatagramWriter::sequenced(uid, 2, false, 0).piece(Bytes(513, 1)).bytes(),
      DatagramWriter::sequenced(uid, 1 + 1 + Node::MAX_SEQUENCE_AHEAD, false, 0).piece(a).bytes(),
      DatagramWriter::sequenced(uid, 0x7FFFFFFF, false, 0).piece(a).bytes(),
      DatagramWriter::sequenced(uid, 2, false, 2).piece(a).bytes(),
      DatagramWriter::sequenced(uid, 1, false, 1).piece(a).bytes(),
      DatagramWriter::sequenced(uid, 0, false, 1).piece(a).bytes(),
      DatagramWriter().u32(uid).bytes(),
      {uint8_t(uid), uint8_t(uid >> 8), uint8_t(uid >> 16), uint8_t(uid >> 24), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
  };
  const NetAddress moved(NetAddress::LOOPBACK_ADDRESS, 6000);
  for (const Bytes& bytes : cases) {
    inject(server, bytes, moved);
    server.serviceIncoming();
    EXPECT_EQ(node->sequenceIn, 1);
    EXPECT_EQ(node->sequenceAcked, 0);
    EXPECT_EQ(node->outQunacked.size(), 1u);
    EXPECT_TRUE(node->inQarrived.empty());
    EXPECT_EQ(node->address.getPort(), client.address().getPort());
    EXPECT_EQ(server.payloads.size(), 1u) << "only the client's first, empty payload";
  }
  EXPECT_TRUE(logHas("NetHost::serviceInPacketNormal(): WARNING: dropped datagram from 127.0.0.1:6000: more than one piece (sequence=2)."));
}

TEST_F(NetHostTest, AResendRequestBeforeACutPieceIsStillAnswered) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  Node* node = server.firstNode();
  server.sendToAll(*payloadOf({5}));
  g_netNow += 0.5;
  // The piece claims 100 bytes but carries 2. The request ahead of it is served all the same,
  // while the datagram as a whole is not taken: sequenceIn stays 1, so the peer has to send
  // sequence 2 again.
  inject(server, DatagramWriter::sequenced(node->hostUID, 2, false, 0).resend(1).piece({1, 2}, 100).bytes(),
         client.address());
  const int32_t sentBefore = server.connection->currentStats().packetsOut;
  server.serviceIncoming();
  EXPECT_EQ(server.connection->currentStats().resends, 1);
  EXPECT_EQ(server.connection->currentStats().packetsOut, sentBefore + 1);
  EXPECT_EQ(node->sequenceIn, 1) << "the cut piece is not filed";
  EXPECT_EQ(node->outQunacked.front()->time, g_netNow) << "a resend renews the time";

  // Asked again at once, it is not sent again.
  inject(server, DatagramWriter::sequenced(node->hostUID, 3, false, 0).resend(1).bytes(), client.address());
  // The request is counted but not served, because the datagram was sent again only a moment ago;
  // repeated requests thus don't multiply the traffic.
  server.serviceIncoming();
  EXPECT_EQ(server.connection->currentStats().resends, 1);
  EXPECT_EQ(server.connection->currentStats().resendRequests, 2);
}

TEST_F(NetHostTest, APeerWhosePayloadGrowsPastTheLimitIsDropped) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  const uint32_t uid = server.firstNode()->hostUID;
  const Bytes piece(512, 3);
  // MAX_PAYLOAD / 512 + 1 pieces, all marked as continued, so the payload never ends and the last
  // piece takes it over the limit. The UID was copied beforehand, since the node is gone at the
  // end.
  for (uint32_t s = 2; s <= 2 + uint32_t(Node::MAX_PAYLOAD / 512); ++s) {
    inject(server, DatagramWriter::sequenced(uid, s, true, 0).piece(piece).bytes(), client.address());
    server.serviceIncoming();
  }
  EXPECT_EQ(server.nodeCount(), 0);
  EXPECT_EQ(server.disconnected, std::vector<UString>({u"Alice"}));
  client.serviceIncoming();
  EXPECT_EQ(client.disconnected, std::vector<UString>({u"ServerPlayer"})) << "the server said goodbye";
}

TEST_F(NetHostTest, APeerThatNeverAcknowledgesIsDroppedBeforeItsBacklogGrowsWithoutBound) {
  TestHost server(true, u"Host");
  TestHost client(false, u"Alice", 1);
  connectPair(client, server);
  Packet empty(PACKET_NETWORK, 0);
  // An empty payload still makes one datagram, so this fills the backlog to exactly MAX_UNACKED,
  // which is allowed; one more is not. The client is not serviced meanwhile, so nothing is
  // acknowledged.
  for (int k = 0; k < Node::MAX_UNACKED; ++k) server.sendToAll(empty);
  server.serviceIncoming();
  EXPECT_EQ(server.nodeCount(), 1);
  server.sendToAll(empty);
  server.serviceIncoming();
  EXPECT_EQ(server.nodeCount(), 0);
  EXPECT_EQ(server.disconnected, std::vector<UString>({u"Alice"}));
}

} // namespace

}  // namespace NetHostTest
