#pragma once
// Whether a frame is drawn on the pool's threads or at once on the calling
// thread, chosen from the frames' measured times. On a quiet machine the
// threads are faster; when other programs load every core, workers wait for
// the processor and the frame waits for them, and drawing at once can be the
// faster way. So the choice tries both, keeps the faster, and tries the other
// again now and then, since the load comes and goes. The pixels are the same
// either way.

#include <cstdint>

namespace plat {

class SoftThreadChoice {
 public:
  // adaptive false: every frame on the threads (a thread count that was asked
  // for is kept).
  explicit SoftThreadChoice(bool adaptive) : adaptive_(adaptive) {}

  // The way the next frame is drawn.
  bool onThreads() const { return onThreads_; }
  // The time the frame just drawn took, drawn the way onThreads() said.
  void frameDrawn(double seconds);

  // Frames each way when the choice is made again, and frames between two
  // such trials.
  static constexpr uint32_t kTrialFrames = 4;
  static constexpr uint32_t kFramesBetweenTrials = 120;

 private:
  // The figure of one way: a running mean of its recent frames.
  struct Figure {
    double seconds = 0.0;
    uint32_t frames = 0;
    void add(double s);
  };

  const bool adaptive_;
  bool onThreads_ = true;
  // The frames of the trial under way; 0 between trials.
  uint32_t trialLeft_ = 2 * kTrialFrames;
  uint32_t sinceTrial_ = 0;
  Figure threads_, atOnce_;
};

} // namespace plat
