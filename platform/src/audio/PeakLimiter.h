#pragma once
// The mixer's last stage: keeps the stereo mix below full scale however many
// channels sound at once. Up to THRESHOLD the mix passes unchanged; louder
// frames get a gain that brings them onto a soft curve from THRESHOLD towards
// CEILING. The gain drops at once (no frame gets through above the curve)
// and recovers at 6 dB per RELEASE_SECONDS, so a loud passage is turned down
// as a whole instead of having its peaks cut off. Both sides of a frame get
// the same gain, which keeps the stereo picture.
//
// Plain float arithmetic frame by frame: the same input gives the same output
// bit for bit, however it is split into calls.

#include <cstdint>

#include "plat/Audio.h"

namespace plat::audio {

class PeakLimiter {
 public:
  static constexpr float THRESHOLD = kAudioMixThreshold;
  static constexpr float CEILING = kAudioMixCeiling;
  static constexpr double RELEASE_SECONDS = 0.1;

  explicit PeakLimiter(uint32_t outputRate);

  // Limits that many interleaved stereo frames in place.
  void process(float* frames, uint32_t count);

 private:
  // The lowest gain (-72 dB): a frame louder than that can turn down is cut
  // at CEILING, and the gain always comes back.
  static constexpr float MIN_GAIN = 1.0f / 4096.0f;

  // Where the curve takes a peak: itself up to THRESHOLD, then ever closer
  // to CEILING.
  static float limitedPeak(float peak);

  float gain_ = 1.0f;
  // The gain's rise per frame while it recovers.
  float releaseFactor_;
};

} // namespace plat::audio
