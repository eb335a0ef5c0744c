#pragma once
// The music: looping tunes of 8 to 16 seconds (bass, chords, melody and noise
// drums in whole bars, every note ending inside the loop, so that it wraps
// without a step), jingles of 2 to 5 seconds that play once, and a looping
// howl of wind. The content follows from the file name alone.

#include <cstdint>
#include <vector>

#include "language/ResourceManifest.h"

class MusicComposer {
 public:
  static constexpr uint32_t kRate = 22050;
  static constexpr double kShortestTune = 8.0, kLongestTune = 16.0;
  static constexpr double kShortestJingle = 2.0, kLongestJingle = 5.0;

  // Mono samples at kRate. A looping row is a tune (or the wind), one that
  // plays once a jingle, whatever its kind says otherwise.
  static std::vector<float> compose(const ResourceManifest::MusicRow& row);
};
