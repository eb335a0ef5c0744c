// The statistics overlay of a server role drawn by the engine's own painter
// through the headless device, against a reference picture: both columns of
// text from the screen's top left corner and the three graphs along its
// bottom edge. Nothing is drawn while the debug flag is clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EngineDrawingFixture.h"
#include "base/NetAddress.h"
#include "fonts/FontQuad.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "net/NetStatsBucket.h"
#include "object/QelBaseRPC.h"
#include "object/RuntimeClassManager.h"
#include "support/GoldenImage.h"
#include "support/gfx/GlyphPages.h"

namespace NetStatsOverlayPictureTest {

namespace {

constexpr uint32_t kBackground = 0xFF102030u;

class NetStatsOverlayPicture : public gfxtest::DrawingTest<Qel, Context, 400, 240> {
 protected:
  void TearDown() override {
    engine->debugLevel = 0;
    role.reset();
    font.reset();
    page.reset();
    DrawingTest::TearDown();
  }

  // A server role with two objects, no peers, made-up totals and counters,
  // and ten seconds of traffic history that ends in the current second.
  void makeRole() {
    RuntimeClassManager::getInstance()->buildClassArray();
    role = std::make_unique<NetRole>(2, true, u"ZK5", 5.0, u"Host", 0.05);
    role->adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0)));
    role->hostUID = 0x5E4E4001u;
    role->registerObject(new QelBase(), 0);
    role->registerObject(new QelBase(), 0);
    ::ReplicationRole::current = nullptr;
    for (int k = 0; k < NetRole::STATISTICS; ++k) {
      role->tickStatistics[k] = 10 * k + 1;
      role->renderStatistics[k] = 100 * k + 2;
    }
    role->rpcCountLast[RPC_QelBase_setState::staticClass()->index] = 3;
    NetConnection& c = *role->connection;
    c.statsTotal.packetsIn = 1234;
    c.statsTotal.packetsOut = 1300;
    c.statsTotal.bytesIn = 56789;
    c.statsTotal.bytesOut = 61234;
    c.statsTotal.resendRequests = 4;
    c.statsTotal.resends = 5;
    c.statsHistory.deleteChildren();
    const double now = engine->getTime();
    for (int k = 0; k < 10; ++k) {
      auto* bucket = new NetStatsBucket(now - 9.5 + k);
      bucket->bytesIn = 400 + 37 * ((k * 5) % 7);
      bucket->bytesOut = 300 + 50 * k;
      bucket->resends = k % 3;
      c.statsHistory.addChild(bucket);
    }
    NetStatsBucket& current = c.currentStats();
    current.commandCounts[0] = 2;
    current.commandCounts[2] = 7;
    current.commandCounts[3] = 11;
  }

  // A font of the tests' glyph pages, code points as glyph numbers.
  void makeFont() {
    page = testglyphs::glyphPage(0, 256);
    font = std::make_unique<FontQuad>();
    font->bUseFontCache = false;
    font->fontLowercaseLineRaw = testglyphs::kLowercaseLine;
    font->addSourceTexture(page.get(), 0, true);
  }

  TgaImage picture() {
    kit.clear(kBackground);
    camera->apply();
    role->renderDebugInfo(V3(-400.0f, 240.0f, 0.0f), font.get());
    return kit.backBuffer();
  }

  std::unique_ptr<Texture> page;
  std::unique_ptr<FontQuad> font;
  std::unique_ptr<NetRole> role;
};

TEST_F(NetStatsOverlayPicture, ColumnsAndGraphsOfAServer) {
  qel->pCurrentContext = screen.get();
  makeFont();
  makeRole();
  const TgaImage without = picture();
  EXPECT_TRUE(std::all_of(without.pixels.begin(), without.pixels.end(), [](uint32_t p) { return p == kBackground; }))
      << "nothing without the debug flag";
  engine->debugLevel = NetRole::DEBUG_NET_OVERLAY;
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "net_stats_overlay", picture()));
  qel->pCurrentContext = nullptr;
}

} // namespace

}  // namespace NetStatsOverlayPictureTest
