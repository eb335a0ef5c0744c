// Random, mutated, truncated and replayed datagrams thrown at a listening
// server and at its client: nothing may end the program, break the sanitizers'
// rules or let what the hosts keep grow without bound.

#include <gtest/gtest.h>

#include <random>

#include "NetTestSupport.h"
#include "support/FuzzRun.h"

namespace NetHostFuzzTest {

namespace {

// Feeds the hosts datagrams drawn from rng and checks after servicing that their queues stay
// bounded. A corpus of real datagrams feeds the mutated, truncated and replayed kinds; it must
// never be empty, because an index is taken modulo its size.
class HostFuzzTest : public TransportTest {
 protected:
  // What a host keeps stays within the limits, whatever it was sent.
  void checkBounds(TestHost& host) {
    EXPECT_LE(host.nodeCount(), host.maxPeers);
    EXPECT_TRUE(host.inQready.empty());
    for (const Node* node : host.getNodes()) {
      EXPECT_LE(node->inQarrived.size(), size_t(Node::MAX_SEQUENCE_AHEAD));
      // Sends may run past MAX_UNACKED before the host drops the peer, so the bound leaves room
      // for 64 more datagrams.
      EXPECT_LE(node->outQunacked.size(), size_t(Node::MAX_UNACKED) + 64);
      int64_t waiting = 0;
      for (const auto& p : node->inQcontiguous) waiting += p->getLength();
      EXPECT_LE(waiting, Node::MAX_PAYLOAD);
      for (const auto& p : node->inQarrived) {
        // A datagram at or below sequenceIn has been taken already, so only later ones may wait
        // here for a gap to close.
        EXPECT_GT(p->sequence, node->sequenceIn);
        EXPECT_LE(p->getLength(), NetHost::MAX_PIECE);
      }
    }
  }

  Bytes randomBytes(size_t n) {
    Bytes b(n);
    for (uint8_t& x : b) x = uint8_t(rng());
    return b;
  }

  // A datagram a hostile or broken peer might send, built from what the real
  // peers sent or from nothing.
  Bytes hostileDatagram(const std::vector<Bytes>& corpus, uint32_t knownUID, int32_t sequenceIn) {
    switch (rng() % 6) {
      case 0: {
        Bytes b = randomBytes(rng() % 48);
        // Half of the datagrams that are long enough get a first word the hosts know, low byte
        // first, so that the random rest gets past the first look; the marker is FB FC FD FE on
        // the wire.
        if (b.size() >= 4 && rng() % 2) {
          const uint32_t first = rng() % 2 ? Node::CONNECTION_MARKER : knownUID;
          for (int k = 0; k < 4; ++k) b[size_t(k)] = uint8_t(first >> (8 * k));
        }
        return b;
      }
      case 1: {  // mutated
        Bytes b = corpus[rng() % corpus.size()];
        for (uint32_t flips = 1 + rng() % 4; flips && !b.empty(); --flips) b[rng() % b.size()] ^= uint8_t(1 + rng() % 255);
        return b;
      }
      case 2: {  // truncated
        Bytes b = corpus[rng() % corpus.size()];
        b.resize(b.empty() ? 0 : rng() % b.size());
        return b;
      }
      case 3:  // replayed
        return corpus[rng() % corpus.size()];
      case 4: {  // well-formed head, random items
        const int64_t span = int64_t(Node::MAX_SEQUENCE_AHEAD) * 2;
        // With M for MAX_SEQUENCE_AHEAD this runs from M/2 behind sequenceIn to just under 1.5 M
        // ahead, so it covers old, acceptable and too distant numbers. It is held at 0 because a
        // negative number would wrap to a huge one in the cast.
        const int64_t sequence = std::max<int64_t>(0, sequenceIn + int64_t(rng() % span) - span / 4);
        DatagramWriter w = DatagramWriter::sequenced(knownUID, uint32_t(sequence), rng() % 2, rng() % 4);
        for (uint32_t items = rng() % 4; items; --items) {
          // With -1 the writer puts in the true length or check value; about one piece in five
          // states a random length and one in five a random check value. Sizes up to 599 also go
          // past MAX_PIECE.
          if (rng() % 3 == 0) w.resend(rng() % 64);
          else w.piece(randomBytes(rng() % 600), rng() % 5 ? -1 : int64_t(rng() % 700), rng() % 5 ? -1 : int64_t(rng()));
        }
        return w.bytes();
      }
      default: {  // connection level
        // Commands other than disconnect, refusal and accept share the connect layout. Its name
        // can have up to 19 characters, more than a server takes.
        const uint32_t command = rng() % 5;
        DatagramWriter w = DatagramWriter::connection(command);
        if (command == NetHost::COMMAND_DISCONNECT) return w.u32(rng() % 2 ? knownUID : rng()).bytes();
        if (command == NetHost::COMMAND_REFUSAL) return w.text(u"No.").bytes();
        w.text(rng() % 4 ? u"ZK5" : u"other").version(rng() % 4 ? 5.0 : 4.0);
        if (command == NetHost::COMMAND_ACCEPT) return w.u32(rng()).u32(rng()).bytes();
        return w.text(UString(rng() % 20, u'n')).bytes();
      }
    }
  }

  NetAddress randomSender(const NetAddress& peer) {
    // Half of the senders are the peer itself, a quarter have its address with a random port and a
    // quarter are some 127.0.0.x, as hosts check address and port separately.
    switch (rng() % 4) {
      case 0:
      case 1:
        return peer;
      case 2:
        return NetAddress(peer.getAddress(), int(rng() % 65536));
      default:
        return NetAddress(0x7F000000u | (rng() % 256), int(rng() % 65536));
    }
  }

  // The datagrams the client and the server sent lately.
  static void collect(std::vector<Bytes>& corpus, TestHost& host) {
    for (const Node* node : host.getNodes())
      for (const auto& d : node->outQunacked) {
        // Once 256 are held, the sequence number picks the entry to overwrite: sequence 300
        // replaces entry 44.
        if (corpus.size() < 256) corpus.push_back(bytesOf(*d));
        else corpus[size_t(d->sequence) % corpus.size()] = bytesOf(*d);
      }
  }

  // Seeded by each test.
  std::mt19937 rng;
};

TEST_F(HostFuzzTest, EmulatedHostsSurviveHostileDatagrams) {
  const FuzzRun fuzz(20240607u, 4000);
  rng.seed(fuzz.seed());
  TestHost server(true, u"Host", 4);
  TestHost client(false, u"Alice", 1);
  std::vector<Bytes> corpus = {
      DatagramWriter::connection(NetHost::COMMAND_CONNECT).text(u"ZK5").version(5.0).text(u"Eve").bytes()};
  int connects = 0;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    // A hostile disconnect can end the real connection, so the client connects again, at most once
    // in 20 rounds.
    if (client.nodeCount() == 0 && round % 20 == 0) {
      client.sendConnect(server.address());
      ++connects;
    }
    // Looked up anew each round, since servicing may delete nodes; without a node, 0 stands in for
    // the client's UID and the sequence.
    const Node* atClient = client.firstNode();
    const Node* atServer = server.firstNode();
    const uint32_t serverUID = server.hostUID;
    const uint32_t clientUID = atServer ? atServer->hostUID : 0;
    for (int k = 0; k < 5; ++k) {
      inject(server, hostileDatagram(corpus, clientUID, atServer ? atServer->sequenceIn : 0),
             randomSender(client.address()));
      inject(client, hostileDatagram(corpus, serverUID, atClient ? atClient->sequenceIn : 0),
             randomSender(server.address()));
    }
    server.sendToAll(*payloadOf(randomBytes(rng() % 1500)));
    client.sendToAll(*payloadOf(randomBytes(rng() % 700)));
    // Collected before servicing, which takes acknowledged datagrams out of outQunacked.
    collect(corpus, server);
    collect(corpus, client);
    server.serviceIncoming();
    client.serviceIncoming();
    checkBounds(server);
    checkBounds(client);
    // Answers to invented senders are read by nobody and leave the queue only by the one-second
    // expiry.
    EXPECT_LT(network->emulatedQueue.getChildCount(), 400);
    g_netNow += double(rng() % 100) / 1000.0;
    if (HasFailure()) break;
  }
  EXPECT_GT(connects, 0);
  EXPECT_FALSE(server.payloads.empty()) << "the real peer still got through";
  EXPECT_FALSE(client.payloads.empty());
}

TEST_F(HostFuzzTest, ALoopbackServerSurvivesHostileDatagrams) {
  const FuzzRun fuzz(20240607u, 300);
  rng.seed(fuzz.seed());
  network->bEmulateLocalhost = false;
  TestHost server(true, u"Host", 4);
  TestHost client(false, u"Alice", 1);
  NetConnection attacker(LOOPBACK_ANY_PORT);
  client.sendConnect(server.address());
  ASSERT_TRUE(serviceUntil({&server, &client}, [&] { return client.nodeCount() == 1; }));
  std::vector<Bytes> corpus = {
      DatagramWriter::connection(NetHost::COMMAND_CONNECT).text(u"ZK5").version(5.0).text(u"Eve").bytes()};
  for (int round = 0; round < fuzz.rounds(); ++round) {
    const Node* atServer = server.firstNode();
    const uint32_t clientUID = atServer ? atServer->hostUID : 0;
    for (int k = 0; k < 5; ++k) {
      const Bytes bytes = hostileDatagram(corpus, clientUID, atServer ? atServer->sequenceIn : 0);
      // The client's own socket passes the sender check; the other one does not.
      sendBytes(rng() % 2 ? *client.connection : attacker, bytes, server.address());
    }
    client.sendToAll(*payloadOf(randomBytes(rng() % 1200)));
    server.sendToAll(*payloadOf(randomBytes(rng() % 1200)));
    collect(corpus, client);
    serviceAll({&server, &client});
    // Empties the second socket of whatever the server answered, so that nothing piles up in it
    // over the rounds.
    while (attacker.receive()) {
    }
    checkBounds(server);
    checkBounds(client);
    g_netNow += 0.01;
    if (HasFailure()) break;
  }
}

} // namespace

}  // namespace NetHostFuzzTest
