// Texts from peers lose the colour-markup marker U+001E before they are kept
// for showing, so that no peer can colour or break another player's texts.

#include <gtest/gtest.h>

#include "base/StringUtils.h"
#include "NetTestSupport.h"

namespace PeerTextMarkupTest {

namespace {

using PeerTextMarkup = TransportTest;

TEST(StripColourMarkers, RemovesEveryMarkerAndNothingElse) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  };
  for (const Case& c : {Case{u"", u""}, Case{u"Bob", u"Bob"}, Case{u"\x1E{ff0000}Bob", u"{ff0000}Bob"},
                        Case{u"B\x1E\x1Eob\x1E", u"Bob"}, Case{u"\x1E", u""}, Case{u"\x1D\x1F{x}", u"\x1D\x1F{x}"}})
    EXPECT_EQ(stripColourMarkers(c.in), c.out);
}

TEST_F(PeerTextMarkup, PlayerNamesAndRefusalsArriveWithoutMarkers) {
  TestHost server(true, u"Host", 4);
  auto connect = [](const UString& name) {
    return DatagramWriter::connection(NetHost::COMMAND_CONNECT).text(u"ZK5").version(5.0).text(name).bytes();
  };
  inject(server, connect(u"\x1E{ff0000}Eve"), NetAddress(NetAddress::LOOPBACK_ADDRESS, 1000));
  // A name of markers alone is no name at all.
  inject(server, connect(u"\x1E\x1E"), NetAddress(NetAddress::LOOPBACK_ADDRESS, 1001));
  // Stripped names are compared for uniqueness.
  inject(server, connect(u"E\x1Eve"), NetAddress(NetAddress::LOOPBACK_ADDRESS, 1002));
  inject(server, connect(u"Eve"), NetAddress(NetAddress::LOOPBACK_ADDRESS, 1003));
  server.serviceIncoming();
  std::vector<UString> names;
  for (const Node* node : server.getNodes()) names.push_back(node->name);
  EXPECT_EQ(names, std::vector<UString>({u"{ff0000}Eve", u"Anonymous", u"Eve", u"Eve-1"}));

  TestHost client(false, u"Alice", 1);
  client.sendConnect(server.address());
  inject(client, DatagramWriter::connection(NetHost::COMMAND_REFUSAL).text(u"Go \x1E{00ff00}away.\x1E").bytes(),
         server.address());
  client.serviceIncoming();
  EXPECT_EQ(client.failures, std::vector<UString>({u"Go {00ff00}away."}));
}

} // namespace

}  // namespace PeerTextMarkupTest
