/*
 * Exercises the UDP calls and host lookup on the local machine, then the mapping from errno to
 * Winsock codes and their names. The socket calls return 0 or a Winsock code and hand their
 * results back through reference parameters, which some tests preset to see whether a failure
 * leaves them alone. LoopbackSocket does the setup that most of the socket tests need, and its
 * local address is what the other side sends to.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "plat/Sockets.h"
#include "posix/SocketErrors.h"

namespace SocketsTest {

using namespace plat;

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001u;

// A non-blocking UDP socket bound to 127.0.0.1 on a port the system chooses.
class LoopbackSocket {
 public:
  // The order matters: port 0 makes the system choose one at bind, so the real port can be read
  // only afterwards. Without non-blocking mode, receive() could hang in its first call instead of
  // polling. The checks are EXPECT because ASSERT cannot be used in a constructor.
  LoopbackSocket() {
    EXPECT_EQ(openUdpSocket(handle), 0);
    EXPECT_EQ(setNonBlocking(handle, true), 0);
    EXPECT_EQ(bindSocket(handle, SocketAddress{LOOPBACK, 0}), 0);
    EXPECT_EQ(getLocalAddress(handle, local), 0);
  }
  ~LoopbackSocket() { EXPECT_EQ(closeSocket(handle), 0); }
  // A copy would close the same handle a second time in its destructor.
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  // Polls for up to a second: loopback delivery is quick but not synchronous.
  int receive(std::vector<uint8_t>& data, SocketAddress& from, size_t capacity = 1500) {
    data.assign(capacity, 0);
    size_t n = 0;
    int result = WSAEWOULDBLOCK;
    for (int i = 0; i < 1000 && result == WSAEWOULDBLOCK; ++i) {
      // Only WSAEWOULDBLOCK is retried; success or another error ends the loop at once. After 1000
      // tries the caller gets WSAEWOULDBLOCK itself.
      result = receiveFrom(handle, data.data(), data.size(), n, from);
      if (result == WSAEWOULDBLOCK) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Cuts the buffer to the bytes received, and empties it on failure so that the zero filling is
    // not taken for data.
    data.resize(result == 0 ? n : 0);
    return result;
  }

  SocketHandle handle = INVALID_SOCKET_HANDLE;
  SocketAddress local;
};

TEST(Sockets, DatagramBetweenTwoLoopbackSockets) {
  LoopbackSocket a, b;
  EXPECT_EQ(a.local.address, LOOPBACK);
  EXPECT_NE(a.local.port, 0);
  EXPECT_NE(b.local.port, 0);
  EXPECT_NE(a.local.port, b.local.port);

  const std::vector<uint8_t> sent = {1, 2, 3, 0, 255, 4};
  ASSERT_EQ(sendTo(a.handle, sent.data(), sent.size(), b.local), 0);
  std::vector<uint8_t> got;
  SocketAddress from;
  ASSERT_EQ(b.receive(got, from), 0);
  EXPECT_EQ(got, sent);
  EXPECT_EQ(from.address, LOOPBACK);
  EXPECT_EQ(from.port, a.local.port);

  // An empty datagram is a datagram too.
  ASSERT_EQ(sendTo(b.handle, nullptr, 0, a.local), 0);
  ASSERT_EQ(a.receive(got, from), 0);
  // The result 0 with no bytes is what tells an empty datagram from an empty queue, which gives
  // WSAEWOULDBLOCK.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(from.port, b.local.port);
}

TEST(Sockets, NothingQueuedWouldBlock) {
  LoopbackSocket a;
  uint8_t buffer[16];
  // 99 and {1, 2} are markers: finding them unchanged shows that the failed call wrote no length
  // or address.
  size_t n = 99;
  SocketAddress from{1, 2};
  const int result = receiveFrom(a.handle, buffer, sizeof(buffer), n, from);
  // The literal number checks the value of the code itself, which a comparison with the constant
  // would not.
  EXPECT_EQ(result, 10035);
  EXPECT_EQ(wsaErrorName(result), "WSAEWOULDBLOCK");
  EXPECT_EQ(n, 99u);
  EXPECT_EQ(from.address, 1u);
}

TEST(Sockets, OversizedDatagramIsDroppedWithMessageSize) {
  LoopbackSocket a, b;
  const std::vector<uint8_t> big(100, 7), small = {9};
  ASSERT_EQ(sendTo(a.handle, big.data(), big.size(), b.local), 0);
  ASSERT_EQ(sendTo(a.handle, small.data(), small.size(), b.local), 0);
  std::vector<uint8_t> got;
  SocketAddress from;
  // A capacity of 99 is one byte short of the 100 sent, the smallest overrun there is.
  EXPECT_EQ(b.receive(got, from, 99), WSAEMSGSIZE);
  // The cut datagram is gone; the next one reads normally.
  ASSERT_EQ(b.receive(got, from, 99), 0);
  EXPECT_EQ(got, small);
}

TEST(Sockets, BindOnAPortInUse) {
  LoopbackSocket a;
  SocketHandle second = INVALID_SOCKET_HANDLE;
  ASSERT_EQ(openUdpSocket(second), 0);
  // The first socket stays bound until the end of the test, so the same address and port must be
  // refused.
  const int result = bindSocket(second, a.local);
  EXPECT_EQ(result, 10048);
  EXPECT_EQ(wsaErrorName(result), "WSAEADDRINUSE");
  EXPECT_EQ(closeSocket(second), 0);
}

TEST(Sockets, ReceiveBufferAndBroadcastOptions) {
  SocketHandle s = INVALID_SOCKET_HANDLE;
  ASSERT_EQ(openUdpSocket(s), 0);
  EXPECT_EQ(setReceiveBufferSize(s, 262144), 0);
  int size = 0;
  EXPECT_EQ(getReceiveBufferSize(s, size), 0);
  EXPECT_GE(size, 262144);  // Linux keeps twice the size asked for

  // Starts as true so that the false expected below can only come from the call.
  bool allowed = true;
  EXPECT_EQ(getBroadcast(s, allowed), 0);
  EXPECT_FALSE(allowed);
  EXPECT_EQ(setBroadcast(s, true), 0);
  EXPECT_EQ(getBroadcast(s, allowed), 0);
  EXPECT_TRUE(allowed);
  EXPECT_EQ(closeSocket(s), 0);
}

TEST(Sockets, HostLookup) {
  uint32_t address = 0;
  EXPECT_EQ(lookupHost("localhost", address), 0);
  EXPECT_EQ(address, LOOPBACK);
  EXPECT_EQ(lookupHost("10.0.0.7", address), 0);
  EXPECT_EQ(address, 0x0A000007u);

  // Names that fail without asking a name server.
  const std::string bad[] = {"no such host", "", std::string("10.0.0.7\0x", 10)};
  for (const std::string& name : bad) {
    address = 12345;
    const int result = lookupHost(name, address);
    EXPECT_EQ(result, WSAHOST_NOT_FOUND) << name;
    EXPECT_EQ(wsaErrorName(result), "WSAHOST_NOT_FOUND");
    EXPECT_EQ(address, 12345u) << name;
  }
}

TEST(SocketErrors, NamesOfTheCodes) {
  struct Case {
    int code;
    const char* name;
  };
  // The rows with empty names probe gaps and edges, such as 10005 and 11032, and a negated code.
  // EUNKOWNPSOBJ is spelt that way in the Windows headers and has to stay so.
  const Case cases[] = {
      {10004, "WSAEINTR"},         {10035, "WSAEWOULDBLOCK"},
      {10048, "WSAEADDRINUSE"},    {10054, "WSAECONNRESET"},
      {10071, "WSAEREMOTE"},       {10091, "WSASYSNOTREADY"},
      {10110, "WSA_E_NO_MORE"},    {10112, "WSAEREFUSED"},
      {11001, "WSAHOST_NOT_FOUND"}, {11024, "WSA_QOS_EUNKOWNPSOBJ"},
      {11031, "WSA_QOS_RESERVED_PETYPE"},
      {0, ""},                     {10000, ""},
      {10005, ""},                 {10072, ""},
      {11032, ""},                 {-10048, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(wsaErrorName(c.code), c.name) << c.code;

  // Counting the names over a wide range catches an entry lost or added that the table above does
  // not list. The total changes with each code that gains a name.
  int named = 0;
  for (int code = 9000; code < 12000; ++code) named += wsaErrorName(code).empty() ? 0 : 1;
  EXPECT_EQ(named, 89);
}

TEST(SocketErrors, SystemErrorsMapToNamedCodes) {
  EXPECT_EQ(wsaErrorFromErrno(EAGAIN), WSAEWOULDBLOCK);
  EXPECT_EQ(wsaErrorFromErrno(EWOULDBLOCK), WSAEWOULDBLOCK);
  EXPECT_EQ(wsaErrorFromErrno(EADDRINUSE), WSAEADDRINUSE);
  EXPECT_EQ(wsaErrorFromErrno(ECONNRESET), WSAECONNRESET);
  EXPECT_EQ(wsaErrorFromErrno(ECONNREFUSED), WSAECONNREFUSED);
  EXPECT_EQ(wsaErrorFromErrno(EMSGSIZE), WSAEMSGSIZE);
  EXPECT_EQ(wsaErrorFromErrno(ENOMEM), WSAENOBUFS);
  // EDOM is no socket error, so it shows the fallback code.
  EXPECT_EQ(wsaErrorFromErrno(EDOM), WSASYSCALLFAILURE);
  // Whatever the system reports, the logs get a name.
  for (int e = 0; e < 200; ++e) EXPECT_FALSE(wsaErrorName(wsaErrorFromErrno(e)).empty()) << e;
}

} // namespace

}  // namespace SocketsTest
