#pragma once
// The loudest sample of the next seconds of the audio layer's null output,
// mixed at the audio service's rate: what a test hears of the engine's sound.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/QelAudio.h"
#include "engine/Qel.h"
#include "plat/Audio.h"

inline double nullMixPeak(double seconds) {
  const uint32_t frames = uint32_t(seconds * double(qel->pQelAudio->frequency));
  std::vector<float> mix(2 * size_t(frames));
  if (!plat::audioNullMix(mix.data(), frames)) return -1.0;
  double peak = 0.0;
  for (float v : mix) peak = std::max(peak, double(std::fabs(v)));
  return peak;
}
