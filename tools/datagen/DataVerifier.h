#pragma once
// The generator's last pass: reads back every archive it wrote through the
// engine's own readers (the archive directory, the picture decoder and the
// compiled sheet description, the audio decoder) and checks each file of the
// manifest: pictures of their sheet's size whose compiled descriptions hold
// the manifest's skins, each within the picture, sounds and music that
// decode to mono at the generator's rate, last as long as their kind allows,
// are not silent (but "silence"), music as loud as music should be, and,
// when they loop, wrap without a step; text on the interface's skins that
// reads against them (SkinContrast);
// and that the archives hold no file the catalogue does not name.

#include <cstdint>
#include <string>
#include <vector>

#include "language/ResourceManifest.h"

class DataVerifier {
 public:
  // The largest step allowed across a loop's seam, as a fraction of full scale.
  static constexpr double kMaxSeamStep = 0.02;
  // A sound whose largest value stays below this fraction of full scale is silent.
  static constexpr double kSilentPeak = 0.01;
  // The loudness (root mean square, as a fraction of full scale) a music
  // stream keeps: about -26 to -6 dB.
  static constexpr double kQuietestMusic = 0.05, kLoudestMusic = 0.5;

  // Checks the archives in the folder (ending in '/'); false with every
  // problem found, one a line.
  static bool verify(const std::string& outputFolder, const ResourceManifest& manifest, const std::string& manifestText,
                     std::string& problems);

  // The step from the last sample to the first, as a fraction of full scale.
  static double seamStep(const std::vector<int16_t>& pcm);
  // The largest magnitude, as a fraction of full scale.
  static double peak(const std::vector<int16_t>& pcm);
  // The root mean square, as a fraction of full scale.
  static double loudness(const std::vector<int16_t>& pcm);
  // Checks one decoded audio file; empty when it is sound, else the problem.
  // bMusic: its loudness too.
  static std::string checkAudio(const std::vector<uint8_t>& bytes, double shortest, double longest, bool bSilence,
                                bool bLoop, bool bMusic = false);
};
