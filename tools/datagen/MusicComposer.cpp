#include "MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SynthRandom.h"
#include "SynthTools.h"
#include "base/StringUtils.h"

namespace {

constexpr double kRate = MusicComposer::kRate;
constexpr double kTwoPi = 2.0 * SynthTools::kPi;

size_t samplesOf(double seconds) { return size_t(std::lround(seconds * kRate)); }

double midiFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Adds one note: a tone of a few harmonics from start for length seconds,
// with a short attack and a decay, ending at zero before its length is up.
void addNote(std::vector<float>& out, double start, double length, double frequency, double volume, double decay,
             int harmonics) {
  const size_t first = samplesOf(start), count = samplesOf(length);
  const size_t release = std::min(count, samplesOf(0.03));
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = i / kRate;
    double v = 0.0;
    for (int k = 1; k <= harmonics; ++k) v += std::sin(kTwoPi * frequency * k * t) / (k * k);
    double envelope = std::min(1.0, t / 0.005) * std::exp(-t / decay);
    if (i + release >= count) envelope *= double(count - i) / double(release + 1);
    out[first + i] += float(volume * envelope * v);
  }
}

// Adds a drum hit: kick (falling sine), snare (band noise) or hat (bright noise).
enum class Drum { Kick, Snare, Hat };
void addDrum(std::vector<float>& out, double start, Drum drum, SynthRandom& r) {
  const size_t first = samplesOf(start);
  const double length = drum == Drum::Kick ? 0.22 : drum == Drum::Snare ? 0.16 : 0.05;
  const size_t count = samplesOf(length);
  SynthTools::BandPass band(drum == Drum::Snare ? 1800.0 : 7000.0, drum == Drum::Snare ? 0.8 : 1.2, kRate);
  double phase = 0.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = i / kRate, tail = 1.0 - double(i) / double(count);
    double v;
    if (drum == Drum::Kick) {
      phase += kTwoPi * (50.0 + 90.0 * std::exp(-t / 0.03)) / kRate;
      v = 0.9 * std::sin(phase) * std::exp(-t / 0.08);
    } else {
      v = (drum == Drum::Snare ? 0.6 : 0.25) * band.step(r.noise()) * std::exp(-t / (length / 3));
    }
    out[first + i] += float(v * tail * std::min(1.0, t / 0.001));
  }
}

// Chord progressions as scale degrees (0 = the key's root) of one bar each.
constexpr int kProgressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 3, 5, 7}};

// A looping tune of whole bars in one key.
std::vector<float> tune(SynthRandom& r) {
  const double bpm = r.range(100.0, 140.0), beat = 60.0 / bpm, bar = 4 * beat;
  int bars = int(std::ceil(MusicComposer::kShortestTune / bar));
  if (bars % 2) ++bars;
  while (bars * bar > MusicComposer::kLongestTune) --bars;
  std::vector<float> out(samplesOf(bars * bar), 0.0f);
  const double root = 40 + r.below(8);  // the bass's key note
  const bool bMinor = r.below(2) == 1;
  const int* progression = kProgressions[r.below(4)];
  constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11}, kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = bMinor ? kMinorScale : kMajor;
  int melody = 2 + r.below(3);  // index into the scale, two octaves up
  for (int b = 0; b < bars; ++b) {
    const double barStart = b * bar;
    const int chordRoot = progression[b % 4];
    // Major chords on the major key's first, fourth and fifth degrees and on
    // the minor key's third, sixth and seventh; minor ones elsewhere.
    const bool bMajorChord = bMinor ? (chordRoot == 3 || chordRoot == 8 || chordRoot == 10)
                                    : (chordRoot == 0 || chordRoot == 5 || chordRoot == 7);
    const int third = bMajorChord ? 4 : 3;
    // Bass on every beat, an octave jump on the off-beats.
    for (int q = 0; q < 8; ++q)
      addNote(out, barStart + q * beat / 2, beat / 2 * 0.9, midiFrequency(root + chordRoot + (q % 2 ? 12 : 0)), 0.35,
              0.25, 3);
    // The chord held through the bar.
    for (int interval : {0, third, 7})
      addNote(out, barStart, bar * 0.97, midiFrequency(root + 24 + chordRoot + interval), 0.1, 2.0, 2);
    // The melody: a walk over the scale in eighths and quarters.
    for (double at = 0.0; at < 4 * beat - 1e-9;) {
      // A note never runs over the bar line, so the last one ends inside the loop.
      const double length = std::min(r.below(3) == 0 ? beat : beat / 2, 4 * beat - at);
      melody = std::clamp(melody + r.below(5) - 2, 0, 13);
      if (r.below(6) != 0) {
        const double note = root + 24 + scale[melody % 7] + 12 * (melody / 7);
        addNote(out, barStart + at, length * 0.85, midiFrequency(note), 0.22, 0.4, 4);
      }
      at += length;
    }
    // Drums: kick on one and three, snare on two and four, hats on the eighths.
    for (int q = 0; q < 8; ++q) {
      const double at = barStart + q * beat / 2;
      if (q == 0 || q == 4) addDrum(out, at, Drum::Kick, r);
      if (q == 2 || q == 6) addDrum(out, at, Drum::Snare, r);
      addDrum(out, at, Drum::Hat, r);
    }
  }
  SynthTools::normalise(out, 0.8);
  return out;
}

// A short phrase that plays once: rising and bright, or falling and dark for
// losses and suspense, ending on a long note.
std::vector<float> jingle(SynthRandom& r, bool bDark) {
  const double beat = r.range(0.18, 0.28);
  const int notes = 6 + r.below(5);
  const double finalLength = r.range(0.8, 1.5);
  double seconds = notes * beat + finalLength + 0.2;
  seconds = std::clamp(seconds, MusicComposer::kShortestJingle + 0.1, MusicComposer::kLongestJingle - 0.1);
  std::vector<float> out(samplesOf(seconds), 0.0f);
  constexpr int kBright[8] = {0, 4, 7, 12, 7, 12, 16, 19}, kDark[8] = {12, 11, 8, 7, 3, 2, 0, -1};
  const int* steps = bDark ? kDark : kBright;
  const double root = 60 + r.below(6);
  for (int n = 0; n < notes; ++n)
    addNote(out, n * beat, beat * 0.9, midiFrequency(root + steps[n % 8] + (bDark ? 0 : 12 * (n / 8))), 0.35, 0.3, 3);
  const double end = notes * beat;
  const int last = bDark ? -12 : 12;
  for (int interval : {0, bDark ? 3 : 4, 7})
    addNote(out, end, std::min(finalLength, seconds - end - 0.05), midiFrequency(root + last + interval), 0.2, 0.6, 2);
  addNote(out, end, std::min(finalLength, seconds - end - 0.05), midiFrequency(root + last - 12), 0.35, 0.6, 3);
  SynthTools::normalise(out, 0.8);
  return out;
}

// Wind: noise low-passed around the loop, swelling with slow whole-period
// waves, under a howl whose pitch wavers; lowest at the seam.
std::vector<float> wind(SynthRandom& r) {
  const size_t count = samplesOf(r.range(MusicComposer::kShortestTune, 12.0));
  std::vector<float> out(count);
  for (float& x : out) x = float(r.noise());
  SynthTools::circularLowPass(out, 350.0, kRate);
  SynthTools::circularLowPass(out, 500.0, kRate);
  SynthTools::normalise(out, 0.6);
  const double howl = SynthTools::wholePeriodFrequency(r.range(250.0, 400.0), count, kRate);
  const int swells = 2 + r.below(3), wavers = 5 + r.below(4);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double x = double(i) / double(count);
    const double swell = std::sin(SynthTools::kPi * swells * x);
    // The howl's pitch wavers by whole periods, so its phase is whole at the end.
    phase += howl * (1.0 + 0.08 * std::sin(kTwoPi * wavers * x)) / kRate;
    out[i] = float((0.25 + 0.75 * swell * swell) * (out[i] + 0.25 * swell * swell * std::cos(kTwoPi * phase)));
  }
  SynthTools::normalise(out, 0.7);
  return out;
}

} // namespace

std::vector<float> MusicComposer::compose(const ResourceManifest::MusicRow& row) {
  const std::string file = toUtf8(row.file);
  SynthRandom r(file);
  if (row.loopFlag == 0) {
    const bool bDark = file.find("Over") != std::string::npos || file.find("Suspense") != std::string::npos;
    return jingle(r, bDark);
  }
  return row.kind == ResourceManifest::SynthesisKind::Wind ? wind(r) : tune(r);
}
