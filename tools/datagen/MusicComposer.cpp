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
// The harmonics turn by a fixed rotation a sample and the decay shrinks by a
// fixed factor, so that a long tune costs little more than its samples.
void addNote(std::vector<float>& out, double start, double length, double frequency, double volume, double decay,
             int harmonics) {
  constexpr int kMostHarmonics = 4;
  harmonics = std::min(harmonics, kMostHarmonics);
  const size_t first = samplesOf(start), count = samplesOf(length);
  const size_t release = std::min(count, samplesOf(0.03)), attack = samplesOf(0.005);
  double c[kMostHarmonics], sn[kMostHarmonics], rc[kMostHarmonics], rs[kMostHarmonics];
  for (int k = 0; k < harmonics; ++k) {
    c[k] = 1.0;
    sn[k] = 0.0;
    rc[k] = std::cos(kTwoPi * frequency * (k + 1) / kRate);
    rs[k] = std::sin(kTwoPi * frequency * (k + 1) / kRate);
  }
  const double fall = std::exp(-1.0 / (decay * kRate));
  double decayed = volume;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    double v = 0.0;
    for (int k = 0; k < harmonics; ++k) {
      v += sn[k] / double((k + 1) * (k + 1));
      const double turned = c[k] * rc[k] - sn[k] * rs[k];
      sn[k] = sn[k] * rc[k] + c[k] * rs[k];
      c[k] = turned;
    }
    double envelope = decayed * (i < attack ? double(i) / double(attack) : 1.0);
    if (i + release >= count) envelope *= double(count - i) / double(release + 1);
    out[first + i] += float(envelope * v);
    decayed *= fall;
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

// One note of a melody: where in its part it starts, how long, and its
// place on the scale (two octaves up); a rest plays nothing.
struct MelodyNote {
  double at, length;
  int degree;
  bool bRest;
};

// A melody of `bars` bars: a walk over the scale in eighths and quarters,
// no note running over a bar line.
std::vector<MelodyNote> walk(SynthRandom& r, int bars, double beat) {
  std::vector<MelodyNote> notes;
  int degree = 2 + r.below(3);
  for (int b = 0; b < bars; ++b) {
    for (double at = 0.0; at < 4 * beat - 1e-9;) {
      const double length = std::min(r.below(3) == 0 ? beat : beat / 2, 4 * beat - at);
      degree = std::clamp(degree + r.below(5) - 2, 0, 13);
      notes.push_back({b * 4 * beat + at, length, degree, r.below(6) == 0});
      at += length;
    }
  }
  return notes;
}

// One part of a tune, drawn into its own bars: the progression's chords and
// bass, a melody (none in the intro), and drums as the part's role says.
struct Part {
  char name;
  const int* progression;
  const std::vector<MelodyNote>* melody;  // null: no melody
  int bars;
  int lift;       // scale degrees added to the melody (the variation's lift)
  bool bFull;     // kick and snare, not hats alone
  bool bFill;     // sixteenth hats and a snare roll in the last bar
};

std::vector<float> drawPart(const Part& part, double beat, double root, bool bMinor, SynthRandom& r) {
  constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11}, kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = bMinor ? kMinorScale : kMajor;
  const double bar = 4 * beat;
  std::vector<float> out(samplesOf(part.bars * bar), 0.0f);
  for (int b = 0; b < part.bars; ++b) {
    const double barStart = b * bar;
    const int chordRoot = part.progression[b % 4];
    // Major chords on the major key's first, fourth and fifth degrees and on
    // the minor key's third, sixth and seventh; minor ones elsewhere.
    const bool bMajorChord = bMinor ? (chordRoot == 3 || chordRoot == 8 || chordRoot == 10)
                                    : (chordRoot == 0 || chordRoot == 5 || chordRoot == 7);
    const int third = bMajorChord ? 4 : 3;
    // Bass on every beat, an octave jump on the off-beats (the intro: beats only).
    for (int q = 0; q < 8; ++q) {
      if (!part.melody && q % 2) continue;
      addNote(out, barStart + q * beat / 2, beat / 2 * 0.9, midiFrequency(root + chordRoot + (q % 2 ? 12 : 0)), 0.35,
              0.25, 3);
    }
    // The chord held through the bar.
    for (int interval : {0, third, 7})
      addNote(out, barStart, bar * 0.97, midiFrequency(root + 24 + chordRoot + interval), 0.1, 2.0, 2);
    const bool bLast = b == part.bars - 1;
    const int hats = part.bFill && bLast ? 16 : 8;
    for (int q = 0; q < hats; ++q) {
      const double at = barStart + q * bar / hats;
      addDrum(out, at, Drum::Hat, r);
      if (!part.bFull) continue;
      const int eighth = q * 8 / hats;
      if (hats == 8 || q % 2 == 0) {
        if (eighth == 0 || eighth == 4) addDrum(out, at, Drum::Kick, r);
        if (eighth == 2 || eighth == 6) addDrum(out, at, Drum::Snare, r);
      }
      // The fill: snares on the sixteenths of the bar's last beat, the last
      // left out, so that every hit ends inside the bar.
      if (hats == 16 && q >= 12 && q < 15) addDrum(out, at, Drum::Snare, r);
    }
  }
  if (part.melody) {
    for (const MelodyNote& n : *part.melody) {
      if (n.bRest) continue;
      const int degree = n.degree + part.lift;
      const double note = root + 24 + scale[degree % 7] + 12 * (degree / 7);
      addNote(out, n.at, n.length * 0.85, midiFrequency(note), 0.22, 0.4, 4);
    }
  }
  return out;
}

// A looping tune in one key, in parts of whole bars: an intro of chords, bass
// and hats; then two parts of their own progression and melody in turns, the
// third turn of the first a variation (its melody lifted a third, a drum fill
// at its end), until the tune is long enough; it ends on the second part,
// which leads back into the intro where it loops. Every note ends inside its
// bar, so the parts join, and the loop wraps, without a step.
std::vector<float> tune(SynthRandom& r, std::vector<MusicComposer::Section>* sections) {
  const double bpm = r.range(100.0, 132.0), beat = 60.0 / bpm, bar = 4 * beat;
  const double root = 40 + r.below(8);  // the bass's key note
  const bool bMinor = r.below(2) == 1;
  const int first = r.below(4), second = (first + 1 + r.below(3)) % 4;
  const std::vector<MelodyNote> melodyA = walk(r, 4, beat), melodyB = walk(r, 4, beat);
  const Part intro{'I', kProgressions[first], nullptr, 2, 0, false, false};
  const Part partA{'A', kProgressions[first], &melodyA, 4, 0, true, false};
  const Part partB{'B', kProgressions[second], &melodyB, 4, 0, true, false};
  const Part variation{'V', kProgressions[first], &melodyA, 4, 2, true, true};
  std::vector<const Part*> order{&intro};
  double seconds = intro.bars * bar;
  for (int turn = 0; seconds < MusicComposer::kShortestTune || turn < 3; ++turn) {
    order.push_back(turn % 3 == 2 ? &variation : &partA);
    order.push_back(&partB);
    seconds += (partA.bars + partB.bars) * bar;
  }
  // Each part is drawn once and laid down at each of its turns.
  std::vector<std::pair<const Part*, std::vector<float>>> drawn;
  std::vector<float> out;
  for (const Part* part : order) {
    auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == part; });
    if (found == drawn.end()) {
      drawn.emplace_back(part, drawPart(*part, beat, root, bMinor, r));
      found = drawn.end() - 1;
    }
    if (sections) sections->push_back({part->name, out.size(), found->second.size()});
    out.insert(out.end(), found->second.begin(), found->second.end());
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

// Wind: noise low-passed around the loop, in calm and gusty spells that take
// turns (a few whole-period swells each), under a howl whose pitch wavers and,
// in one spell of every three, climbs higher; lowest at the seam.
std::vector<float> wind(SynthRandom& r) {
  const size_t count = samplesOf(r.range(MusicComposer::kShortestTune, MusicComposer::kShortestTune + 8.0));
  std::vector<float> out(count);
  for (float& x : out) x = float(r.noise());
  SynthTools::circularLowPass(out, 350.0, kRate);
  SynthTools::circularLowPass(out, 500.0, kRate);
  SynthTools::normalise(out, 0.6);
  const double howl = SynthTools::wholePeriodFrequency(r.range(250.0, 400.0), count, kRate);
  const int spells = 6 + 2 * r.below(2), wavers = 20 + r.below(8);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double x = double(i) / double(count);
    const int spell = std::min(int(x * spells), spells - 1);
    const double within = x * spells - spell;
    const bool bGusty = spell % 2 == 1;
    // Each spell swells from nothing and back, so spells join at their quietest.
    const double swell = std::sin(SynthTools::kPi * (bGusty ? 3.0 : 1.0) * within);
    const double strength = (bGusty ? 1.0 : 0.45) * swell * swell;
    const double climb = spell % 3 == 2 ? 1.0 + 0.25 * std::sin(SynthTools::kPi * within) : 1.0;
    // The howl's pitch wavers by whole periods, so its phase is whole at the end.
    phase += howl * climb * (1.0 + 0.08 * std::sin(kTwoPi * wavers * x)) / kRate;
    out[i] = float((0.2 + 0.8 * strength) * (out[i] + 0.25 * strength * std::cos(kTwoPi * phase)));
  }
  SynthTools::normalise(out, 0.7);
  return out;
}

} // namespace

std::vector<float> MusicComposer::compose(const ResourceManifest::MusicRow& row, std::vector<Section>* sections) {
  const std::string file = toUtf8(row.file);
  SynthRandom r(file);
  if (row.loopFlag == 0) {
    const bool bDark = file.find("Over") != std::string::npos || file.find("Suspense") != std::string::npos;
    return jingle(r, bDark);
  }
  return row.kind == ResourceManifest::SynthesisKind::Wind ? wind(r) : tune(r, sections);
}
