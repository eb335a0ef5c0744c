#include "soft/SoftThreadChoice.h"

namespace plat {

void SoftThreadChoice::Figure::add(double s) {
  // A trial starts the figure anew; later frames move it by a quarter.
  seconds = frames == 0 ? s : seconds + (s - seconds) * 0.25;
  ++frames;
}

void SoftThreadChoice::frameDrawn(double seconds) {
  if (!adaptive_) return;
  Figure& current = onThreads_ ? threads_ : atOnce_;
  if (trialLeft_ > 0) {
    // A trial: its first half on the threads, its second at once; the first
    // frame of each half only warms the caches and is not counted.
    const bool first = trialLeft_ == 2 * kTrialFrames || trialLeft_ == kTrialFrames;
    if (first) current.frames = 0;
    else current.add(seconds);
    if (--trialLeft_ == kTrialFrames) onThreads_ = false;
    if (trialLeft_ == 0) {
      onThreads_ = threads_.seconds <= atOnce_.seconds;
      sinceTrial_ = 0;
    }
    return;
  }
  current.add(seconds);
  // The frames of the way chosen grew slower than the other way's last figure:
  // the load changed, and the choice is made again at once.
  const Figure& other = onThreads_ ? atOnce_ : threads_;
  if (++sinceTrial_ >= kFramesBetweenTrials || current.seconds > other.seconds * 1.5) {
    trialLeft_ = 2 * kTrialFrames;
    onThreads_ = true;
  }
}

} // namespace plat
