#pragma once
// The music: looping tunes of 45 to 65 seconds in parts (an intro, two parts
// in turns and a variation of the first; bass, chords, melody and noise drums
// in whole bars, every note ending inside its bar, so that the parts join and
// the tune wraps without a step), jingles of 2 to 5 seconds that play once,
// and a looping howl of wind in calm and gusty spells. The content follows
// from the file name alone.

#include <cstdint>
#include <vector>

#include "language/ResourceManifest.h"

class MusicComposer {
 public:
  static constexpr uint32_t kRate = 22050;
  static constexpr double kShortestTune = 45.0, kLongestTune = 65.0;
  static constexpr double kShortestJingle = 2.0, kLongestJingle = 5.0;

  // One part of a tune as it lies in the samples: 'I' the intro, 'A' and 'B'
  // the two parts that take turns, 'V' the variation of 'A'.
  struct Section {
    char part;
    size_t first, count;
  };

  // Mono samples at kRate. A looping row is a tune (or the wind), one that
  // plays once a jingle, whatever its kind says otherwise. A tune's parts in
  // order go into sections when it is given (nothing for the others).
  static std::vector<float> compose(const ResourceManifest::MusicRow& row, std::vector<Section>* sections = nullptr);
};
