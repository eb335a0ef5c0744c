/*
 * Feeds hand-made pieces straight into one Node of a server host and checks how it orders, joins,
 * acknowledges and refuses them, with no datagram sent. A piece goes through newIncoming: it waits
 * in inQarrived while an earlier number is missing, moves to inQcontiguous while its payload is
 * unfinished, and ends in the host's inQready once whole. The tests read these queues directly,
 * and time moves only when a test changes g_netNow.
 */
#include <gtest/gtest.h>

#include "NetTestSupport.h"

namespace NodeTest {

namespace {

class NodeTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    host = std::make_unique<TestHost>(true);
    Packet from(PACKET_NETWORK, 0);
    node = host->addNode(from, u"Peer");
  }
  // The host goes first, because the base class then destroys the network subsystem and the logger
  // under which it was made.
  void TearDown() override {
    host.reset();
    TransportTest::TearDown();
  }

  // A received piece as the host files it.
  static std::unique_ptr<Packet> piece(int32_t sequence, const Bytes& bytes, bool bContinued = false) {
    auto p = readerOf(bytes);
    p->sequence = sequence;
    p->bContinued = bContinued;
    return p;
  }
  // Expects newIncoming to return true, which holds for duplicates too: a dropped copy is not a
  // failure.
  void arrive(int32_t sequence, const Bytes& bytes = {uint8_t(1)}, bool bContinued = false) {
    EXPECT_TRUE(node->newIncoming(piece(sequence, bytes, bContinued)));
  }
  std::vector<int32_t> arrived() const {
    std::vector<int32_t> out;
    for (const auto& p : node->inQarrived) out.push_back(p->sequence);
    return out;
  }
  // Copies the payloads and leaves them queued, so results add up over a test.
  std::vector<Bytes> ready() const {
    std::vector<Bytes> out;
    for (const auto& p : host->inQready) out.emplace_back(p->buffer, p->buffer + p->getLength());
    return out;
  }
  int32_t outOfOrder() { return host->connection->currentStats().outOfOrder; }

  std::unique_ptr<TestHost> host;
  Node* node = nullptr;
};

TEST_F(NodeTest, HostUIDComesFromTwoStepsOfTheGameRandomGenerator) {
  gameRandomSeed = 1;
  // With seed 1 the first step gives 2745024 (0x0029E2C0), so the low half of the UID is 0x0029;
  // the high half comes from the second step.
  const uint32_t x1 = 1u * 214013u + 2531011u;
  const uint32_t x2 = x1 * 214013u + 2531011u;
  Node fresh(host.get());
  EXPECT_EQ(fresh.hostUID, (x2 & 0xFFFF0000u) | (x1 >> 16));
  EXPECT_EQ(gameRandomSeed, x2);
  EXPECT_EQ(fresh.ping, 0.25);
  EXPECT_EQ(fresh.lastReceiveTime, 100.0);
  EXPECT_EQ(fresh.address.toString(), u"0.0.0.0:0");
}

TEST_F(NodeTest, InOrderDatagramsAreDeliveredAsTheyArrive) {
  for (int32_t s = 1; s <= 3; ++s) {
    g_netNow += 0.1;
    arrive(s, {uint8_t(s)});
    EXPECT_EQ(host->inQready.size(), size_t(s));
    EXPECT_TRUE(node->inQarrived.empty());
    EXPECT_TRUE(node->inQcontiguous.empty());
  }
  EXPECT_EQ(ready(), std::vector<Bytes>({{1}, {2}, {3}}));
  EXPECT_EQ(node->sequenceIn, 3);
  EXPECT_EQ(node->lastReceiveTime, g_netNow);
  EXPECT_EQ(outOfOrder(), 0);
  // Zero means that nothing is missing; the sequence numbers here start at 1.
  EXPECT_EQ(node->nextResendRequest(), 0);
}

TEST_F(NodeTest, ALateFirstDatagramReleasesTheOnesWaitingBehindIt) {
  arrive(2, {2});
  arrive(3, {3});
  EXPECT_EQ(arrived(), std::vector<int32_t>({2, 3}));
  EXPECT_TRUE(host->inQready.empty());
  EXPECT_EQ(node->nextResendRequest(), 1);
  EXPECT_EQ(node->nextResendRequest(), 1) << "the only gap is asked for again";
  arrive(1, {1});
  EXPECT_EQ(outOfOrder(), 1);
  EXPECT_EQ(ready(), std::vector<Bytes>({{1}, {2}, {3}}));
  EXPECT_EQ(node->sequenceIn, 3);
}

TEST_F(NodeTest, GapsAreAskedForRoundRobinAndDuplicatesAreDropped) {
  arrive(1);
  arrive(5);
  // A gap alone does not count as out of order; only a piece landing in front of a waiting one
  // does.
  EXPECT_EQ(outOfOrder(), 0);
  arrive(3);
  EXPECT_EQ(outOfOrder(), 1) << "3 lands in front of 5";
  EXPECT_EQ(arrived(), std::vector<int32_t>({3, 5}));
  EXPECT_EQ(node->nextResendRequest(), 2);
  EXPECT_EQ(node->nextResendRequest(), 4);
  EXPECT_EQ(node->nextResendRequest(), 2);
  EXPECT_EQ(node->nextResendRequest(), 4);

  // The different content shows below which copy of 5 was kept.
  arrive(5, {9});
  EXPECT_EQ(arrived(), std::vector<int32_t>({3, 5}));
  EXPECT_EQ(outOfOrder(), 1);
  arrive(2);
  arrive(4);
  EXPECT_EQ(node->sequenceIn, 5);
  EXPECT_EQ(ready().size(), 5u);
  EXPECT_EQ(ready()[4], Bytes({1})) << "the first copy of 5 stays";
}

TEST_F(NodeTest, PiecesOfAPayloadAreJoinedOnceTheLostOneIsResent) {
  const Bytes payload = payloadBytes(1024);
  // Pieces of 342, 342 and 340 bytes; bContinued is set on all but the last.
  const Bytes a(payload.begin(), payload.begin() + 342), b(payload.begin() + 342, payload.begin() + 684),
      c(payload.begin() + 684, payload.end());
  arrive(1, a, true);
  arrive(3, c, false);
  // Piece 1 is in order but unfinished, while piece 3 still waits for number 2, so the two sit in
  // different queues.
  EXPECT_EQ(node->inQcontiguous.size(), 1u);
  EXPECT_EQ(arrived(), std::vector<int32_t>({3}));
  EXPECT_TRUE(host->inQready.empty());
  EXPECT_EQ(node->nextResendRequest(), 2);
  arrive(2, b, true);
  ASSERT_EQ(host->inQready.size(), 1u);
  EXPECT_EQ(ready()[0], payload);
  EXPECT_EQ(host->inQready.front()->sequence, 1) << "the joined payload has the first piece's header";
  EXPECT_FALSE(host->inQready.front()->isWriting());
  EXPECT_TRUE(node->inQcontiguous.empty());
}

TEST_F(NodeTest, APayloadGrowingPastItsLimitIsRefused) {
  const Bytes big(512, 7);
  int32_t s = 1;
  // Every piece is marked as continued, so the payload never completes and keeps growing; the loop
  // stops at the first piece whose total would exceed MAX_PAYLOAD.
  for (; s * 512 <= Node::MAX_PAYLOAD; ++s) ASSERT_TRUE(node->newIncoming(piece(s, big, true))) << s;
  EXPECT_FALSE(node->newIncoming(piece(s, big, true)));
  EXPECT_TRUE(host->inQready.empty());
}

TEST_F(NodeTest, AcknowledgementsDropWhatTheyCoverAndSmoothThePing) {
  for (int32_t s = 1; s <= 3; ++s) {
    auto datagram = std::make_unique<Packet>(PACKET_NETWORK, 4);
    datagram->sequence = s;
    datagram->time = 100.0 + 0.1 * s;
    node->addUnacked(std::move(datagram));
  }
  EXPECT_NE(node->findUnacked(2), nullptr);
  EXPECT_EQ(node->findUnacked(4), nullptr);

  // Zero covers no datagram, so the queue and the ping must stay as they were.
  node->sequenceAcked = 0;
  node->processAcks();
  EXPECT_EQ(node->outQunacked.size(), 3u);
  EXPECT_EQ(node->ping, 0.25);

  g_netNow = 100.5;
  // Covers 1 and 2, sent at 100.1 and 100.2, and leaves 3 waiting. The ping becomes 0.225 + 0.03 =
  // 0.255.
  node->sequenceAcked = 2;
  node->processAcks();
  EXPECT_EQ(node->outQunacked.size(), 1u);
  EXPECT_EQ(node->findUnacked(1), nullptr);
  // The smaller round trip of the two (0.3 s) counts.
  EXPECT_DOUBLE_EQ(node->ping, 0.25 * 0.9 + (100.5 - 100.2) * 0.1);
}

TEST_F(NodeTest, OnlyNewNumbersWithinTheWindowAreAcceptable) {
  // The window runs from 11 to 10 + MAX_SEQUENCE_AHEAD, both ends included; the checks sit on each
  // side of both.
  node->sequenceIn = 10;
  EXPECT_FALSE(node->isAcceptableSequence(10));
  EXPECT_TRUE(node->isAcceptableSequence(11));
  EXPECT_TRUE(node->isAcceptableSequence(10 + Node::MAX_SEQUENCE_AHEAD));
  EXPECT_FALSE(node->isAcceptableSequence(11 + Node::MAX_SEQUENCE_AHEAD));
  EXPECT_FALSE(node->isAcceptableSequence(0x7FFFFFFF));
}

} // namespace

}  // namespace NodeTest
