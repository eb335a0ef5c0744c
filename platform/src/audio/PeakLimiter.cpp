#include "audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace plat::audio {

PeakLimiter::PeakLimiter(uint32_t outputRate)
    : releaseFactor_(float(std::exp2(1.0 / (RELEASE_SECONDS * double(std::max<uint32_t>(outputRate, 1)))))) {}

float PeakLimiter::limitedPeak(float peak) {
  if (!(peak > THRESHOLD)) return peak;
  // Slope 1 where it leaves the straight line, so the knee has no corner.
  const float room = CEILING - THRESHOLD;
  return THRESHOLD + room * float(-std::expm1(-double(peak - THRESHOLD) / double(room)));
}

void PeakLimiter::process(float* frames, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    float* f = frames + 2 * size_t(i);
    if (gain_ < 1.0f) gain_ = std::min(1.0f, gain_ * releaseFactor_);
    const float peak = std::max(std::fabs(f[0]), std::fabs(f[1]));
    if (peak > THRESHOLD) {
      const float wanted = std::max(limitedPeak(peak) / peak, MIN_GAIN);
      if (wanted < gain_) gain_ = wanted;
    }
    if (gain_ < 1.0f) {
      // The product may round a last bit past the curve.
      f[0] = std::clamp(f[0] * gain_, -CEILING, CEILING);
      f[1] = std::clamp(f[1] * gain_, -CEILING, CEILING);
    }
  }
}

} // namespace plat::audio
