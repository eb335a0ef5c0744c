// A role's statistics overlay as a painter sees it: nothing without the debug
// flag, the lines of both columns in order at their places for a server with
// two clients, the peers and the remote calls of the last net tick, and the
// traffic graphs along the bottom of the screen.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "net/NetConnection.h"
#include "net/NetDebugPainter.h"
#include "net/NetStatsBucket.h"
#include "net/NetTestObjects.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/RuntimeClassManager.h"
#include "support/EngineTestSupport.h"
#include "support/file/TestCore.h"
#include "support/net/LockstepHarness.h"

namespace NetStatsOverlayTest {

namespace {

constexpr uint32_t YELLOW = 0xFFFFFF00u;
// World y grows upwards, so the graphs' edges are checked at -238 (2 above this) and -190 (50
// above it).
constexpr float SCREEN_BOTTOM = -240.0f;

// One record serves all three kinds of drawing. The kind tells which fields count: a TEXT uses
// text, at and flags, a RECT the four edges and the colour, a STRIP the points and the colour.
struct Drawn {
  enum Kind { TEXT, RECT, STRIP };
  explicit Drawn(Kind k) : kind(k) {}
  Kind kind;
  std::string text;
  V3 at;
  uint32_t flags = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  std::vector<V3> points;
  uint32_t colour = 0;
};

// Keeps every drawing in order.
class RecordingPainter : public NetDebugPainter {
 public:
  // The font is ignored, which is why the tests can pass a null one. The text is kept as UTF-8 so
  // that it compares directly with std::string.
  void drawText(FontQuad*, const V3& at, uint32_t textFlags, const UString& text) override {
    Drawn d(Drawn::TEXT);
    d.text = toUtf8(text), d.at = at, d.flags = textFlags;
    drawn.push_back(d);
  }
  void drawRectOutline(float left, float top, float right, float bottom, uint32_t colour) override {
    Drawn d(Drawn::RECT);
    d.left = left, d.top = top, d.right = right, d.bottom = bottom, d.colour = colour;
    drawn.push_back(d);
  }
  void drawLineStrip(const std::vector<V3>& points, uint32_t colour) override {
    Drawn d(Drawn::STRIP);
    d.points = points;
    d.colour = colour;
    drawn.push_back(d);
  }
  float getScreenBottom() const override { return SCREEN_BOTTOM; }

  // The overlay's lines (texts with no placement flags).
  std::vector<const Drawn*> lines() const {
    // The result points into drawn, so it goes stale as soon as the next draw() clears that
    // vector. The graphs' labels have nonzero flags and are therefore left out.
    std::vector<const Drawn*> out;
    for (const Drawn& d : drawn)
      if (d.kind == Drawn::TEXT && d.flags == 0) out.push_back(&d);
    return out;
  }

  std::vector<Drawn> drawn;
};

// Text beyond 255 characters is cut off, since the buffer also holds the terminator.
std::string fmt(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Installs the recording painter as the current one for each test, with the overlay's debug flag
// set. A test then runs a role, calls draw() and inspects painter.drawn.
class NetStatsOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    core = std::make_unique<TestCore>(TestCore::NO_FILE_MANAGER);
    RuntimeClassManager::getInstance()->buildClassArray();
    core->debugLevel = NetRole::DEBUG_NET_OVERLAY;
    NetDebugPainter::current = &painter;
  }
  void TearDown() override {
    // The global pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed, or the next user of it would reach a dead painter.
    NetDebugPainter::current = nullptr;
    core.reset();
  }

  // Draws the role's overlay from the screen's top left corner.
  void draw(const NetRole& role) {
    // Each draw starts from an empty record, so counts and indices refer to that one drawing only.
    painter.drawn.clear();
    role.renderDebugInfo(V3(-400.0f, 240.0f, 0.0f), nullptr);
  }

  TestDataFolder data;
  std::unique_ptr<TestCore> core;
  RecordingPainter painter;
};

TEST_F(NetStatsOverlay, NothingIsDrawnWithoutTheDebugFlag) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  ASSERT_FALSE(h.runNetTicks(5));
  // 0x1FF sets the nine lowest bits and the last value all sixteen low bits except the overlay's
  // own, so no other bit in that range may switch the overlay on.
  for (const int level : {0, 0x1FF, 0xFFFF & ~NetRole::DEBUG_NET_OVERLAY}) {
    core->debugLevel = level;
    draw(h.server());
    EXPECT_TRUE(painter.drawn.empty()) << level;
  }
  // Another bit set next to the flag must not hide the overlay: the flag is tested as a bit, not
  // compared with the whole level.
  core->debugLevel = NetRole::DEBUG_NET_OVERLAY | 0x1;
  draw(h.server());
  EXPECT_FALSE(painter.drawn.empty());
}

// Builds the expected lines in drawing order with a running y, then compares them one by one with
// the recorded texts, so a missing, extra or swapped line fails.
TEST_F(NetStatsOverlay, TheLinesOfAServerWithTwoClientsInOrder) {
  LockstepHarness::Options options;
  options.clients = 2;
  LockstepHarness h([] { return new TestRoot(); }, options);
  h.start();
  // Makes the server issue RPC_TestRoot_step on its net ticks, which supplies the RPC count and
  // the last line of the overlay.
  static_cast<TestRoot*>(h.server().root)->bStepping = true;
  ASSERT_FALSE(h.runNetTicks(30)) << h.firstDifference.describe();
  Server& server = h.server();
  draw(server);

  struct Line {
    float x, y;
    std::string text;
  };
  std::vector<Line> expected;
  // The first line lies 20 below the corner that draw() passes, 240.
  float y = 220.0f;
  // Takes y by reference and moves it down after each line, so the order of the calls is the
  // layout: the first two lines of a column land at 220 and 210.
  auto line = [&](float x, const std::string& text) {
    expected.push_back({x, y, text});
    y -= 10.0f;
  };
  // An empty row: after hostUID at 220, the STATS heading is at 200 and not at 210.
  auto section = [&] { y -= 10.0f; };
  // The engine's counters: none were counted here.
  line(-250.0f, "QEL (tick/render)");
  for (const char* counter : {"renderablesVisible", "renderablesTotal", "verticesTotal", "vbufferWrites",
                              "updateVisuals", "matrixInversions", "collisionChecks"})
    line(-250.0f, std::string(counter) + ":    0    0");
  // The right column is drawn first, and the left one starts again at the top.
  y = 220.0f;
  // Both buckets are read after the draw with no tick in between, so they still hold the numbers
  // the overlay printed.
  const NetStatsBucket& total = server.connection->statsTotal;
  const NetStatsBucket& second = server.connection->currentStats();
  line(-400.0f, fmt("hostUID: %08x", server.hostUID));
  section();
  line(-400.0f, "STATS (in/out)");
  line(-400.0f, fmt("packets: %8d %8d", total.packetsIn, total.packetsOut));
  line(-400.0f, fmt("bytes:   %8d %8d", total.bytesIn, total.bytesOut));
  // Written as plain zeros and not read from the bucket, so the test also fails if the overlay
  // reports a lost, repeated or reordered packet.
  line(-400.0f, "packetsLost: 0");
  line(-400.0f, "resendRequests: 0");
  line(-400.0f, "resends: 0");
  line(-400.0f, "outOfOrder: 0");
  section();
  line(-400.0f, fmt("STATE: %d", server.state));
  section();
  line(-400.0f, fmt("--- SERVER objectMap (%d) ---", int(server.objectMap.size())));
  section();
  line(-400.0f, "--- PACKET CONTENTS ---");
  // The index into commandCounts follows the order of these lines, so index 3, checked again
  // below, counts the remote calls.
  line(-400.0f, fmt("SPAWNOBJ: %d ", second.commandCounts[0]));
  line(-400.0f, fmt("SPAWNNAMED: %d ", second.commandCounts[1]));
  line(-400.0f, fmt("COPYOBJ: %d ", second.commandCounts[2]));
  line(-400.0f, fmt("RPC: %d ", second.commandCounts[3]));
  line(-400.0f, "  -- inQsimulated 0");
  section();
  line(-400.0f, "--- 2 NODES ---");
  // Each node takes six lines, so the two clients account for twelve. The nodes must be walked in
  // the order in which the overlay draws them.
  for (const Node* node : server.getNodes()) {
    line(-400.0f, fmt("nodeUID: %08x (%s) ping: %.3f", node->hostUID, toUtf8(node->address.toString()).c_str(),
                      node->ping));
    line(-400.0f, fmt("  -- sequenceIn %d", node->sequenceIn));
    line(-400.0f, fmt("  -- outQunacked %d", int(node->outQunacked.size())));
    line(-400.0f, "  -- inQarrived 0");
    line(-400.0f, "  -- inQcontiguous 0");
    line(-400.0f, "  -- inQready 0");
  }
  section();
  line(-400.0f, "OUTGOING RPCs");
  // The step of the scene went out on the last net tick, once.
  line(-400.0f, "1 x RPC_TestRoot_step");

  const std::vector<const Drawn*> lines = painter.lines();
  // Printed before the size check, because a failed ASSERT ends the test and the listing then
  // shows which line is missing or extra.
  for (auto* l : lines) std::printf("%6.1f %6.1f |%s|\n", l->at.x, l->at.y, l->text.c_str());
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(expected[k].text);
    EXPECT_EQ(lines[k]->text, expected[k].text);
    // Exact comparison works for the positions: they are whole numbers, which a float holds
    // without rounding.
    EXPECT_EQ(lines[k]->at.x, expected[k].x);
    EXPECT_EQ(lines[k]->at.y, expected[k].y);
  }
  // The clients sent something to count.
  EXPECT_GT(total.packetsIn, 0);
  EXPECT_GT(second.commandCounts[3], 0);

  // A net tick without remote calls leaves nothing under the heading.
  static_cast<TestRoot*>(server.root)->bStepping = false;
  ASSERT_FALSE(h.runNetTicks(1));
  draw(server);
  EXPECT_EQ(painter.lines().back()->text, "OUTGOING RPCs");
}

TEST_F(NetStatsOverlay, ARoleWithoutPeersShowsNoNodesAndTheThreeGraphs) {
  LockstepHarness::Options options;
  options.clients = 0;
  LockstepHarness h([] { return new TestRoot(); }, options);
  h.start();
  // Three seconds of traffic: the history holds several buckets.
  for (int f = 0; f < 60; ++f) h.frame();
  draw(h.server());
  const std::vector<const Drawn*> lines = painter.lines();
  // Guards the size() - 2 below, which would wrap around for fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2]->text, "--- 0 NODES ---");
  EXPECT_EQ(lines.back()->text, "OUTGOING RPCs");
  // The distance is one line plus one empty row, 10 each, so nothing is drawn for the missing
  // peers.
  EXPECT_EQ(lines.back()->at.y, lines[lines.size() - 2]->at.y - 20.0f);

  // The graphs, 98 wide, 2 apart, from 2 above the bottom edge to 48 above that.
  std::vector<const Drawn*> outlines, titles;
  for (const Drawn& d : painter.drawn) {
    if (d.kind == Drawn::RECT) outlines.push_back(&d);
    // 0x22 marks a graph's title. The other labels of a graph have 0x28 and 3, so they are not
    // collected here.
    if (d.kind == Drawn::TEXT && d.flags == 0x22) titles.push_back(&d);
  }
  ASSERT_EQ(outlines.size(), 3u);
  ASSERT_EQ(titles.size(), 3u);
  const char* names[] = {"bytes in", "bytes out", "resends"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    // The step is the width plus the gap, 98 + 2: the second graph runs from -300 to -202.
    EXPECT_EQ(outlines[size_t(k)]->left, -400.0f + 100.0f * float(k));
    EXPECT_EQ(outlines[size_t(k)]->right, -302.0f + 100.0f * float(k));
    EXPECT_EQ(outlines[size_t(k)]->bottom, SCREEN_BOTTOM + 2.0f);
    EXPECT_EQ(outlines[size_t(k)]->top, SCREEN_BOTTOM + 50.0f);
    EXPECT_EQ(outlines[size_t(k)]->colour, YELLOW);
    EXPECT_EQ(titles[size_t(k)]->text, names[k]);
  }
}

TEST_F(NetStatsOverlay, AGraphOfTwoBucketsIsAStraightLineLabelledWithTheOlderValue) {
  QelNetwork network;
  NetConnection connection(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0));
  auto addBucket = [&](int32_t bytesIn) {
    auto* bucket = new NetStatsBucket(0.0);
    bucket->bytesIn = bytesIn;
    connection.statsHistory.addChild(bucket);
  };
  // The member pointer picks the counter to plot. The rectangle is 98 wide and 48 high, the size
  // of the graphs on the overlay.
  auto graph = [&] {
    painter.drawn.clear();
    connection.drawStatsGraph(nullptr, &NetStatsBucket::bytesIn, 10.0f, 60.0f, 108.0f, 12.0f, u"bytes in");
  };
  // The history keeps growing through the test, so the cases must stay in this order: none, one,
  // then two buckets. Below two not even the outline is drawn.
  graph();
  EXPECT_TRUE(painter.drawn.empty()) << "no buckets";
  addBucket(40);
  graph();
  EXPECT_TRUE(painter.drawn.empty()) << "one bucket";

  addBucket(100);
  graph();
  // Outline, strip and three labels, in this order; the indices below depend on it.
  ASSERT_EQ(painter.drawn.size(), 5u);
  const Drawn& outline = painter.drawn[0];
  EXPECT_EQ(outline.kind, Drawn::RECT);
  EXPECT_EQ(outline.left, 10.0f);
  EXPECT_EQ(outline.top, 60.0f);
  EXPECT_EQ(outline.right, 108.0f);
  EXPECT_EQ(outline.bottom, 12.0f);
  EXPECT_EQ(outline.colour, YELLOW);
  // The largest value is 100: the scale is 125, the 48 units of height.
  const Drawn& strip = painter.drawn[1];
  ASSERT_EQ(strip.kind, Drawn::STRIP);
  ASSERT_EQ(strip.points.size(), 2u);
  EXPECT_EQ(strip.colour, YELLOW);
  EXPECT_EQ(strip.points[0].x, 10.0f);
  // The bucket added first is at the left edge: 48 * 40 / 125 is 15.36, so y is 27.36. The newer
  // one reaches 38.4 above the bottom, y 50.4, at the right edge.
  EXPECT_FLOAT_EQ(strip.points[0].y, 12.0f + 48.0f * 40.0f / 125.0f);
  EXPECT_EQ(strip.points[1].x, 108.0f);
  EXPECT_FLOAT_EQ(strip.points[1].y, 12.0f + 48.0f * 100.0f / 125.0f);
  // The older value stands at the strip's first point, 100 at the top left corner and the title at
  // the bottom left one.
  const struct {
    std::string text;
    float x, y;
    uint32_t flags;
  } texts[] = {{"40", strip.points[0].x, strip.points[0].y, 0x28}, {"100", 10.0f, 60.0f, 3}, {"bytes in", 10.0f, 12.0f, 0x22}};
  for (size_t k = 0; k < 3; ++k) {
    const Drawn& d = painter.drawn[2 + k];
    SCOPED_TRACE(texts[k].text);
    EXPECT_EQ(d.kind, Drawn::TEXT);
    EXPECT_EQ(d.text, texts[k].text);
    EXPECT_EQ(d.at.x, texts[k].x);
    EXPECT_EQ(d.at.y, texts[k].y);
    EXPECT_EQ(d.flags, texts[k].flags);
  }
}

} // namespace

}  // namespace NetStatsOverlayTest
