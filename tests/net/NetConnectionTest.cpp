/*
 * Runs NetConnection on emulated connections, whose datagrams wait in the network object's
 * emulatedQueue, and on real loopback sockets. The clock g_netNow is moved by hand, so expiry,
 * delays and statistics buckets follow exact times counted from 100.0. Whether a connection is
 * emulated depends on bEmulateLocalhost, which is settled before the connection is built.
 */
#include <gtest/gtest.h>

#include "base/DataBuffer.h"
#include "file/MemoryIniFile.h"
#include "NetTestSupport.h"
#include "plat/Sockets.h"

namespace NetConnectionTest {

namespace {

using NetConnectionTest = TransportTest;

TEST_F(NetConnectionTest, ConfigurationKeyIsWrittenWhenMissingAndReadOtherwise) {
  network.reset();
  MemoryIniFile fresh{DataBuffer()};
  {
    // The block ends this network before the file is read and a second one is built. It finds no
    // key, takes true and leaves Yes in the file.
    QelNetwork net(&fresh);
    EXPECT_TRUE(net.bEmulateLocalhost);
  }
  EXPECT_EQ(fresh.getString(u"QelNetwork", u"bEmulateLocalhost"), u"Yes");

  MemoryIniFile off{DataBuffer()};
  off.setString(u"QelNetwork", u"bEmulateLocalhost", u"No");
  QelNetwork net(&off);
  EXPECT_FALSE(net.bEmulateLocalhost);
  EXPECT_EQ(off.getString(u"QelNetwork", u"bEmulateLocalhost"), u"No");
  EXPECT_TRUE(logHas("\tQelNetwork::QelNetwork(): Starting..."));
}

TEST_F(NetConnectionTest, ErrorNamesAndUnknownCodes) {
  EXPECT_EQ(network->getWSAErrorString(10004), u"WSAEINTR");
  EXPECT_EQ(network->getWSAErrorString(10048), u"WSAEADDRINUSE");
  EXPECT_EQ(network->getWSAErrorString(11024), u"WSA_QOS_EUNKOWNPSOBJ");
  EXPECT_EQ(network->getWSAErrorString(11031), u"WSA_QOS_RESERVED_PETYPE");
  // An unknown code gives an empty string and a log line with the code as eight hex digits: 9999
  // is 0000270f.
  EXPECT_EQ(network->getWSAErrorString(9999), u"");
  EXPECT_TRUE(logHas("QelNetwork::getWSAErrorString(): Unknown WSA error: 0000270f"));
}

TEST_F(NetConnectionTest, EmulatedConnectionsTakePortsInOrderAndPassDatagramsInQueueOrder) {
  // An emulated connection does not use the requested port 23016: ports are handed out from 1 in
  // the order of construction.
  NetConnection a(NetAddress(NetAddress::LOOPBACK_ADDRESS, 23016));
  NetConnection b(LOOPBACK_ANY_PORT);
  NetConnection c(LOOPBACK_ANY_PORT);
  EXPECT_TRUE(a.isEmulated());
  EXPECT_EQ(a.address.toString(), u"127.0.0.1:1");
  EXPECT_EQ(b.address.toString(), u"127.0.0.1:2");
  EXPECT_EQ(c.address.toString(), u"127.0.0.1:3");
  EXPECT_TRUE(logHas("NetConnection::NetConnection(): Creating emulated localhost connection: 127.0.0.1:1."));

  sendBytes(a, {1, 2, 3}, b.address);
  sendBytes(c, {4}, b.address);
  sendBytes(a, {5, 6}, c.address);
  EXPECT_EQ(a.currentStats().packetsOut, 2);
  // Each datagram counts 28 bytes beyond its content, so 3 and 2 bytes make 61 here.
  EXPECT_EQ(a.currentStats().bytesOut, 3 + 28 + 2 + 28);

  Packet* p = b.receive();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(bytesOf(*p), Bytes({1, 2, 3}));
  EXPECT_EQ(p->peerAddress.toString(), u"127.0.0.1:1");
  EXPECT_EQ(p->time, 100.0);
  p = b.receive();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(bytesOf(*p), Bytes({4}));
  EXPECT_EQ(b.receive(), nullptr);
  EXPECT_EQ(b.currentStats().packetsIn, 2);
  EXPECT_EQ(b.currentStats().bytesIn, 3 + 1 + 2 * 28);
}

TEST_F(NetConnectionTest, UnreadEmulatedDatagramsExpireAfterASecondAndAreFlushedWithTheirReceiver) {
  NetConnection a(LOOPBACK_ANY_PORT);
  auto b = std::make_unique<NetConnection>(LOOPBACK_ANY_PORT);
  sendBytes(a, {1}, NetAddress(NetAddress::LOOPBACK_ADDRESS, 77));  // nobody receives there
  g_netNow += 0.5;
  sendBytes(a, {2}, b->address);
  sendBytes(a, {3}, b->address);
  sendBytes(a, {4}, a.address);
  g_netNow += 0.6;
  // At 101.1 the first datagram is 1.1 seconds old and the other three 0.6. The receive below
  // removes the expired one and hands a its own, so 4 becomes 2; the two left are for b and go
  // when b is destroyed.
  EXPECT_EQ(network->emulatedQueue.getChildCount(), 4) << "nothing expires before the next receive";
  EXPECT_EQ(a.receive()->buffer[0], 4);
  EXPECT_EQ(network->emulatedQueue.getChildCount(), 2) << "the one for port 77 is gone";

  b.reset();
  EXPECT_EQ(network->emulatedQueue.getChildCount(), 0);
  EXPECT_TRUE(logHas("QelNetwork::flushEmulatedPackets(): Flushed packets for 127.0.0.1:2, queue length is now 0."));
}

TEST_F(NetConnectionTest, StatisticsOpenOneBucketPerSecondAndCatchUpAfterAPause) {
  NetConnection a(LOOPBACK_ANY_PORT);
  NetStatsBucket& first = a.currentStats();
  EXPECT_EQ(first.startTime, 100.0);
  EXPECT_EQ(first.endTime, 101.0);
  sendBytes(a, Bytes(10), a.address);
  g_netNow = 101.0;
  EXPECT_EQ(&a.currentStats(), &first) << "a bucket lasts up to and including its end";

  g_netNow = 104.0;
  // A call opens at most one bucket, however far the clock has jumped. Getting to 104 takes three
  // calls, for 101, 102 and 103; the fourth stays, since 104 still belongs to the last. A bucket
  // enters statsTotal when the next one opens: 10 bytes and 28 make 38.
  NetStatsBucket& second = a.currentStats();
  EXPECT_EQ(second.startTime, 101.0);
  EXPECT_EQ(a.statsTotal.packetsOut, 1);
  EXPECT_EQ(a.statsTotal.bytesOut, 38);
  EXPECT_EQ(a.currentStats().startTime, 102.0);
  EXPECT_EQ(a.currentStats().startTime, 103.0);
  EXPECT_EQ(a.currentStats().startTime, 103.0);
  EXPECT_EQ(a.statsHistory.getChildCount(), 4);

  // The history keeps about ten seconds: one old bucket goes per new one.
  g_netNow = 130.0;
  // From the bucket at 103 it takes 26 calls to reach the one starting at 129, which still covers
  // 130; the last four change nothing.
  for (int k = 0; k < 30; ++k) a.currentStats();
  EXPECT_LE(a.statsHistory.getChildCount(), 11);
  EXPECT_EQ(static_cast<NetStatsBucket*>(a.statsHistory.pLastChild)->startTime, 129.0);
}

TEST_F(NetConnectionTest, LossAndDelaySimulation) {
  NetConnection a(LOOPBACK_ANY_PORT);
  a.simulatedLossRate = 1.0;
  sendBytes(a, {1}, a.address);
  EXPECT_EQ(a.receive(), nullptr);
  EXPECT_EQ(a.currentStats().packetsLost, 1);

  a.simulatedLossRate = 0.0;
  a.simulatedDelay = 0.5;
  sendBytes(a, {2}, a.address);
  EXPECT_EQ(a.receive(), nullptr);
  EXPECT_EQ(a.inQsimulated.size(), 1u);
  g_netNow += 0.5;
  Packet* held = a.receive();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(bytesOf(*held), Bytes({2}));
  EXPECT_TRUE(a.inQsimulated.empty());
}

class LoopbackConnectionTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    network->bEmulateLocalhost = false;
  }
};

TEST_F(LoopbackConnectionTest, BindsARealSocketAndReportsThePortTheSystemChose) {
  NetConnection a(LOOPBACK_ANY_PORT);
  NetConnection b(LOOPBACK_ANY_PORT);
  EXPECT_FALSE(a.isEmulated());
  EXPECT_NE(a.address.getPort(), 0);
  EXPECT_TRUE(logHas("NetConnection::NetConnection(): Binding to address: 127.0.0.1:0."));
  EXPECT_TRUE(logHas("NetConnection::NetConnection(): Bound to address: " + toUtf8(a.address.toString()) + "."));

  sendBytes(a, {9, 8, 7}, b.address);
  Packet* p = nullptr;
  // A real socket may deliver with some lag, so the test polls up to 1000 times with a millisecond
  // between.
  for (int i = 0; i < 1000 && !p; ++i) {
    p = b.receive();
    if (!p) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(bytesOf(*p), Bytes({9, 8, 7}));
  EXPECT_TRUE(sameNetAddress(p->peerAddress, a.address));
  EXPECT_EQ(b.receive(), nullptr);
}

TEST_F(LoopbackConnectionTest, BindingToAPortInUseIsFatalWithTheErrorName) {
  NetConnection a(LOOPBACK_ANY_PORT);
  const NetAddress taken = a.address;
  // The statement runs in a child process, so its exit with code 255 leaves the test alive; a
  // stays open to keep the port taken. The text is a regular expression matched against stderr,
  // hence the escaped parentheses.
  EXPECT_EXIT(NetConnection{taken}, testing::ExitedWithCode(255),
              "Error: WSAEADDRINUSE\n Statement: bind\\(wsaSocket,address.getSockAddr\\(\\),sizeofSockAddr\\)\n"
              " Function: NetConnection::NetConnection\\(\\)");
}

} // namespace

}  // namespace NetConnectionTest
