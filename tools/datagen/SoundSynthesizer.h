#pragma once
// The sound effects, synthesised by the kind of their manifest row: shots as
// short pitched sweeps, explosions and impacts as filtered noise with decay,
// pick-ups as rising arpeggios, clicks and pops, formant blips for voices,
// steady tones and noise. A looping row becomes a whole-period loop that
// wraps without a step. The content follows from the file name alone.

#include <cstdint>
#include <vector>

#include "language/ResourceManifest.h"

class SoundSynthesizer {
 public:
  static constexpr uint32_t kRate = 22050;
  // Every sound lasts this long at least and at most, in seconds.
  static constexpr double kShortest = 0.05;
  static constexpr double kLongest = 2.0;

  // Mono samples at kRate.
  static std::vector<float> synthesise(const ResourceManifest::SoundRow& row);
};
