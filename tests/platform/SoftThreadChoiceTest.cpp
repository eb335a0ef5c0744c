// The choice between drawing a frame on the threads and drawing it at once,
// fed with made-up frame times.
#include <gtest/gtest.h>

#include <functional>

#include "soft/SoftThreadChoice.h"

namespace SoftThreadChoiceTest {

namespace {

using plat::SoftThreadChoice;

// Draws frames with the times the two ways take; the share of them drawn on the threads.
double shareOnThreads(SoftThreadChoice& choice, int frames, const std::function<double(bool)>& frameTime) {
  int onThreads = 0;
  for (int i = 0; i < frames; ++i) {
    const bool threads = choice.onThreads();
    onThreads += threads ? 1 : 0;
    choice.frameDrawn(frameTime(threads));
  }
  return double(onThreads) / double(frames);
}

TEST(SoftThreadChoice, KeepsTheFasterWayAndFollowsTheLoadAsItComesAndGoes) {
  SoftThreadChoice choice(true);
  EXPECT_TRUE(choice.onThreads()) << "a frame starts on the threads";
  const auto quiet = [](bool threads) { return threads ? 0.0008 : 0.0036; };
  const auto loaded = [](bool threads) { return threads ? 0.0081 : 0.0036; };
  // After the first trial nearly every frame goes the faster way; only the
  // trials now and then draw the other.
  EXPECT_GT(shareOnThreads(choice, 600, quiet), 0.95);
  EXPECT_LT(shareOnThreads(choice, 600, loaded), 0.05);
  // Once the load has gone, the next trial finds the threads faster again.
  shareOnThreads(choice, SoftThreadChoice::kFramesBetweenTrials + 2 * SoftThreadChoice::kTrialFrames, quiet);
  EXPECT_GT(shareOnThreads(choice, 600, quiet), 0.95) << "the load went away";
  // A load that comes while the threads are chosen is noticed within a few frames.
  shareOnThreads(choice, 10, loaded);
  EXPECT_FALSE(choice.onThreads());
}

TEST(SoftThreadChoice, AThreadCountAskedForIsKept) {
  SoftThreadChoice choice(false);
  EXPECT_EQ(shareOnThreads(choice, 300, [](bool threads) { return threads ? 0.009 : 0.001; }), 1.0);
}

} // namespace

}  // namespace SoftThreadChoiceTest
