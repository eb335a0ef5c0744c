/*
 * Runs engine frames with a top screen whose tick takes a chosen time, and checks the work, rate
 * and history figures the frames leave behind. The console is replaced by a probe that reads the
 * overlay's lines while the frame is still drawing, so the tests see the text as it stood
 * mid-frame. Time passes through explicit advances of the test's clock, inside the tick or between
 * two frames, which makes the expected figures exact. The last test needs no engine and checks the
 * scale of the memory graphs on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/Console.h"
#include "engine/Context.h"
#include "engine/DebugOverlay.h"
#include "engine/Qel.h"
#include "gfx/Texture.h"
#include "support/EngineTestSupport.h"

namespace FrameStatisticsTest {

namespace {

// A top screen whose tick takes the given time on the test's clock.
struct WorkingScreen : Context {
  // The work is spent inside the tick, so the overlay must book it under tick and show 0 ms for
  // the other parts.
  void doTick(double, double) override { FakeClock::advance(work); }
  void doRender() override {}
  double work = 0.0045;
};

// The console's drawing, where the overlay follows: the overlay's lines as
// they read while the frame draws them.
struct OverlayProbe : Console {
  void renderContents() override { seen = DebugOverlay::textLines(*qel); }
  std::vector<UString> seen;
};

class FrameStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Qel>();
    probe = new OverlayProbe();
    engine->pConsole = probe;
    // A long period: the pacing never waits on the test's clock.
    engine->frameTimer.period = 0.0;
  }
  // Destroys the engine while the screen still exists; the order of the members alone would
  // destroy the screen first.
  void TearDown() override { engine.reset(); }
  std::vector<std::string> seenLines() const {
    std::vector<std::string> out;
    for (const UString& line : probe->seen) out.push_back(toUtf8(line));
    return out;
  }

  TestDataFolder data;
  FakeClock clock{30.0};
  std::unique_ptr<Qel> engine;
  OverlayProbe* probe = nullptr;
  WorkingScreen screen;
};

TEST_F(FrameStatisticsTest, TheFirstFramesPeriodIsItsWorkAndLaterPeriodsRunStampToStamp) {
  FakeClock::advance(7.0);  // time before the first frame counts for nothing
  engine->frame(&screen);
  EXPECT_NEAR(engine->totalWorkTime, 0.0045, 1e-9);
  // There is no earlier stamp to measure from, so the period is the frame's own work: 1 / 0.0045 =
  // 222.2.
  EXPECT_NEAR(engine->fps, 1.0 / 0.0045, 1e-3);
  EXPECT_NEAR(engine->workRate, 1.0 / 0.0045, 1e-3);
  EXPECT_EQ(engine->frameHistory.workMs[1], 4) << "whole milliseconds, truncated";

  // The second period is the 10 ms pause plus 2.5 ms of work, so 12.5 ms or 80 frames a second,
  // while the work rate ignores the pause: 1 / 0.0025 = 400.
  FakeClock::advance(0.010);  // between the frames
  screen.work = 0.0025;
  engine->frame(&screen);
  EXPECT_NEAR(engine->fps, 1.0 / 0.0125, 1e-3);
  EXPECT_NEAR(engine->workRate, 400.0, 1e-3);
  EXPECT_NEAR(engine->totalWorkTime, 0.007, 1e-9);
  EXPECT_EQ(engine->frameHistory.workMs[2], 2);

  // A tick without work would divide by zero; the floor of 0.00001 s gives 100000.
  screen.work = 0.0;
  engine->frame(&screen);
  EXPECT_NEAR(engine->workRate, 100000.0, 1e-6) << "work raised to 0.01 ms";
  EXPECT_EQ(engine->frameHistory.workMs[3], 0);
}

TEST_F(FrameStatisticsTest, TheHistoriesWrapAfter512FramesAndHoldTheResidentBytes) {
  engine->frame(&screen);
  // Skips ahead so that the next frame is number 512, whose entry is 512 - 512 = 0.
  engine->frameNumber = 511;
  screen.work = 0.0075;
  const int32_t textures = residentTextureBytes;
  engine->frame(&screen);
  EXPECT_EQ(engine->frameNumber, 512);
  EXPECT_EQ(engine->frameHistory.workMs[0], 7) << "frame 512 writes the entry of frame 0";
  EXPECT_EQ(engine->frameHistory.workMs[1], 4) << "frame 1's entry stays until frame 513";
  EXPECT_EQ(engine->frameHistory.textureBytes[0], textures);
  engine->frame(&screen);
  EXPECT_EQ(engine->frameHistory.workMs[1], 7);
}

TEST_F(FrameStatisticsTest, TheDebugLevelsBitsChooseTheOverlaysLines) {
  engine->debugLevel = 2;
  engine->frame(&screen);
  std::vector<std::string> lines = seenLines();
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("global clock: ", 0), 0u) << "the bit-2 lines start at the top";
  EXPECT_EQ(lines[1], "tick( 4ms), console( 0ms), render( 0ms), hud( 0ms), present( 0ms), timerwait( 0ms), misc( 0ms)")
      << "hud, present and timerwait are the previous frame's: none on the first";
  // The word must follow the line's first space. If both searches failed, npos + 1 would wrap to 0
  // and still differ from npos.
  EXPECT_EQ(lines[2].find("renderables, "), lines[2].find(' ') + 1);
  EXPECT_EQ(lines[3].rfind("resident: ", 0), 0u);
  EXPECT_EQ(lines[4].rfind("inputMode ", 0), 0u);
  for (size_t k = 5; k < 9; ++k) EXPECT_EQ(lines[k], "button:    |   ");
  for (const std::string& line : lines) EXPECT_NE(line.rfind("frame:", 0), 0u);

  engine->debugLevel = 1;
  engine->frame(&screen);
  lines = seenLines();
  ASSERT_EQ(lines.size(), 1u);
  // Both frames last 4.5 ms with no time between them, hence 222.2 and the average of 4.5 ms.
  EXPECT_EQ(lines[0].rfind("frame: fps=222.2(forced=222.2), avg=4.5ms, accuracy=", 0), 0u) << lines[0];

  engine->debugLevel = 4;
  engine->frame(&screen);
  EXPECT_TRUE(seenLines().empty()) << "the graphs alone";

  engine->debugLevel = 8;
  engine->frame(&screen);
  EXPECT_TRUE(seenLines().empty()) << "a bit of the drawing code's own";
}

TEST(DebugOverlayTest, TheMemoryGraphsScaleHalvesUntilTheNewestTotalFitsBelowTheTop) {
  const struct {
    double megabytes;
    double scale;
  } cases[] = {{0.0, 16.0}, {30.0, 16.0}, {30.5, 8.0}, {60.0, 8.0}, {61.0, 4.0}, {1e300, 16.0 / 18446744073709551616.0}};
  // The graph is 480 units high: 30 MB at 16 units fills it exactly and keeps the scale, while
  // 30.5 MB needs 488 and halves it to 8. The huge total shows that the halving stops after 64
  // steps.
  for (const auto& c : cases) EXPECT_EQ(DebugOverlay::memoryScale(-240.0, 240.0, c.megabytes), c.scale) << c.megabytes;
}

} // namespace

} // namespace FrameStatisticsTest
