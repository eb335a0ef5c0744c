#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/Logger.h"
#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "plat/Sockets.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestUtf.h"

namespace NetAddressTest {

namespace {

// Texts that resolve without asking a name server: "localhost" and dotted addresses.
TEST(NetAddressText, HostAndPortFromText) {
  struct Case {
    UString text;
    const char* expected;
  };
  const Case cases[] = {
      {u"localhost:23016", "127.0.0.1:23016"},
      {u"localhost", "127.0.0.1:0"},
      {u"10.0.0.7", "10.0.0.7:0"},
      {u"10.0.0.7:5000", "10.0.0.7:5000"},
      {u"255.255.255.255:23016", "255.255.255.255:23016"},
      {u"0.0.0.0:0", "0.0.0.0:0"},
      // The port reads like "%d": not a number is 0, the low 16 bits are kept.
      {u"10.0.0.7:abc", "10.0.0.7:0"},
      {u"10.0.0.7:", "10.0.0.7:0"},
      {u"10.0.0.7:70000", "10.0.0.7:4464"},
      {u"10.0.0.7:65535", "10.0.0.7:65535"},
      {u"10.0.0.7:65536", "10.0.0.7:0"},
      {u"10.0.0.7:-1", "10.0.0.7:65535"},
      {u"10.0.0.7:+12", "10.0.0.7:12"},
      {u"10.0.0.7: \t42", "10.0.0.7:42"},
      {u"10.0.0.7:42x7", "10.0.0.7:42"},
      {u"10.0.0.7:- 5", "10.0.0.7:0"},
      {u"10.0.0.7:4294967297", "10.0.0.7:1"},   // 2^32 + 1
      {u"10.0.0.7:99999999999999999999", "10.0.0.7:65535"},
      // The first colon ends the host; the port is read from all the rest.
      {u"localhost:b:c", "127.0.0.1:0"},
      {u"10.0.0.7:5:6", "10.0.0.7:5"},
  };
  for (const Case& c : cases) {
    NetAddress a(0x01020304u, 99);
    EXPECT_TRUE(a.fromString(c.text)) << toUtf8(c.text);
    EXPECT_EQ(toUtf8(a.toString()), c.expected) << toUtf8(c.text);
    EXPECT_EQ(a.sin_family, NetAddress::FAMILY_INET);
  }
}

// An unresolvable host is a failure, never an address of its own: it does not
// become 127.0.0.1 (where a client would then talk to itself).
TEST(NetAddressText, UnresolvableHostFailsAndClearsTheAddress) {
  const UString texts[] = {
      u"no such host:23016",  // blanks: the resolver refuses it without asking a server
      u"",
      u":23016",
      u"Localhost\u00e9:5",
      UString(u"10.0.0.7\0junk:5", 15),  // a NUL must not cut the name to a valid one
  };
  for (const UString& text : texts) {
    NetAddress a(0x01020304u, 99);
    EXPECT_FALSE(a.fromString(text)) << toUtf8(text);
    EXPECT_EQ(toUtf8(a.toString()), "0.0.0.0:0") << toUtf8(text);
    EXPECT_EQ(a.sin_family, NetAddress::FAMILY_INET);
  }
  NetAddress b(u"no such host", 5);
  EXPECT_EQ(toUtf8(b.toString()), "0.0.0.0:0");
  NetAddress c;
  EXPECT_FALSE(c.setBoth(u"no such host", 5));
  EXPECT_TRUE(c.setBoth(u"10.0.0.7", 70000));
  EXPECT_EQ(toUtf8(c.toString()), "10.0.0.7:4464");
}

TEST(NetAddressText, FailedLookupIsLogged) {
  TempFolder root;
  ScopedEnv xdg("XDG_DATA_HOME", root.path().c_str());
  {
    Logger logger;
    NetAddress a;
    EXPECT_FALSE(a.setBoth(u"no such host", 23016));
  }
  std::ifstream in(root.path() + "/Kolvenor studios/ZK5/5.00vkr/ZK5.log", std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find(
                "\tNetAddress::setBoth(): Could not resolve host \"no such host\": WSAHOST_NOT_FOUND.\r\n"),
            std::string::npos)
      << log.str();
}

TEST(NetAddressText, ToStringPrintsMostSignificantByteFirst) {
  EXPECT_EQ(toUtf8(NetAddress().toString()), "0.0.0.0:0");
  EXPECT_EQ(toUtf8(NetAddress(0xC0A80102u, 23016).toString()), "192.168.1.2:23016");
  EXPECT_EQ(toUtf8(NetAddress(0xFFFFFFFFu, 65535).toString()), "255.255.255.255:65535");
  EXPECT_EQ(toUtf8(NetAddress(0x7F000001u, 70000).toString()), "127.0.0.1:4464");
  EXPECT_EQ(toUtf8(NetAddress::broadcast(23016).toString()), "255.255.255.255:23016");
}

TEST(NetAddressCompare, SameAddressAndPort) {
  EXPECT_FALSE(sameNetAddress(NetAddress(0x7F000001u, 5), NetAddress(0x7F000001u, 6)));
  EXPECT_FALSE(sameNetAddress(NetAddress(0x7F000001u, 5), NetAddress(0x7F000002u, 5)));
  NetAddress fromText;
  ASSERT_TRUE(fromText.fromString(u"localhost:5"));
  EXPECT_TRUE(sameNetAddress(fromText, NetAddress(2130706433u, 5)));
  // Only the address and the port count.
  NetAddress odd(0x7F000001u, 5);
  odd.sin_zero[3] = 1;
  EXPECT_TRUE(sameNetAddress(odd, fromText));
}

TEST(NetAddressSockets, SockAddrIsInHostOrder) {
  const plat::SocketAddress s = NetAddress(0xC0A80102u, 23016).getSockAddr();
  EXPECT_EQ(s.address, 0xC0A80102u);
  EXPECT_EQ(s.port, 23016);
}

} // namespace

}  // namespace NetAddressTest
