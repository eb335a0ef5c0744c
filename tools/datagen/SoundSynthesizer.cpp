/*
 * Turns a manifest row into mono samples: synthesise seeds one SynthRandom from the file name,
 * hands it to the function for the row's kind, then brings the result to an allowed length and
 * level. The random parts of a sound come from that one generator, so adding, removing or moving a
 * draw changes what follows it in the sound. One-off sounds die away or fade at their ends, while
 * a loop, which steady alone makes, must have ends that meet. No state outlives a call.
 */
#include "SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "SynthRandom.h"
#include "SynthTools.h"
#include "base/StringUtils.h"

namespace {

using Kind = ResourceManifest::SynthesisKind;
constexpr double kRate = SoundSynthesizer::kRate;
constexpr double kTwoPi = 2.0 * SynthTools::kPi;

size_t samplesOf(double seconds) { return size_t(std::lround(seconds * kRate)); }

std::vector<float> silence(SynthRandom&) { return std::vector<float>(samplesOf(0.25), 0.0f); }

std::vector<float> click(SynthRandom& r) {
  std::vector<float> out(samplesOf(r.range(0.05, 0.07)));
  const double f = r.range(1800.0, 3200.0), tau = r.range(0.003, 0.006);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // With tau at most 0.006 s and a length of at least 0.05 s the decay ends below 0.0003 of its
    // start, so the click needs no fade.
    out[i] = float(std::exp(-t / tau) * (std::sin(kTwoPi * f * t) + 0.3 * r.noise()));
  }
  return out;
}

std::vector<float> pop(SynthRandom& r) {
  std::vector<float> out(samplesOf(r.range(0.09, 0.16)));
  const double f0 = r.range(300.0, 600.0), f1 = f0 * r.range(0.25, 0.4), tau = r.range(0.02, 0.035);
  const double duration = out.size() / kRate;
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The phase is summed step by step because the frequency moves; sin(2 pi f t) with a changing
    // f would sound a different pitch. The pitch falls by equal ratios in equal times: from 400 Hz
    // to 100 Hz it is at 200 Hz halfway.
    phase += kTwoPi * (f0 * std::pow(f1 / f0, t / duration)) / kRate;
    out[i] = float(std::exp(-t / tau) * std::sin(phase));
  }
  return out;
}

// A tone with a few odd harmonics, held, with short ends.
std::vector<float> beep(SynthRandom& r) {
  std::vector<float> out(samplesOf(r.range(0.12, 0.3)));
  const double f = r.range(600.0, 1400.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double w = kTwoPi * f * (i / kRate);
    out[i] = float(std::sin(w) + 0.3 * std::sin(3 * w) + 0.1 * std::sin(5 * w));
  }
  SynthTools::fadeEnds(out, samplesOf(0.004), samplesOf(0.03));
  return out;
}

// A pitch glide from f0 to f1 of bright tone with a little noise, under an envelope.
std::vector<float> glide(SynthRandom& r, double seconds, double f0, double f1, double tau, int harmonics) {
  std::vector<float> out(samplesOf(seconds));
  const double duration = out.size() / kRate;
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    phase += kTwoPi * (f0 * std::pow(f1 / f0, t / duration)) / kRate;
    double v = 0.0;
    for (int k = 1; k <= harmonics; ++k) v += std::sin(k * phase) / k;
    // A tau of 0 means no decay, so the sound is held to its end and takes the longer closing fade
    // below.
    const double envelope = tau > 0 ? std::exp(-t / tau) : 1.0;
    out[i] = float(envelope * (v + 0.04 * r.noise()));
  }
  SynthTools::fadeEnds(out, samplesOf(0.002), samplesOf(tau > 0 ? 0.02 : 0.1));
  return out;
}

std::vector<float> shot(SynthRandom& r) {
  const double f0 = r.range(700.0, 2200.0);
  return glide(r, r.range(0.15, 0.4), f0, f0 * r.range(0.15, 0.4), r.range(0.06, 0.12), 4);
}

std::vector<float> sweep(SynthRandom& r, const std::string& name) {
  // The name alone sets the direction, and case matters: "Stop", "Down" or "vanish" anywhere in it
  // makes the pitch fall, and with other names it rises.
  const bool bFalling = name.find("Stop") != std::string::npos || name.find("Down") != std::string::npos ||
                        name.find("vanish") != std::string::npos;
  const double low = r.range(150.0, 300.0), high = low * r.range(3.0, 6.0);
  std::vector<float> out = glide(r, r.range(0.6, 1.2), bFalling ? high : low, bFalling ? low : high, 0.0, 3);
  SynthTools::fadeEnds(out, samplesOf(0.03), samplesOf(0.12));
  return out;
}

// Noise through a low-pass whose cut-off falls, decaying.
std::vector<float> explosion(SynthRandom& r) {
  std::vector<float> out(samplesOf(r.range(0.8, 1.6)));
  const double tau = r.range(0.2, 0.35), c0 = r.range(1500.0, 3000.0), c1 = r.range(150.0, 300.0);
  const double duration = out.size() / kRate;
  double y1 = 0.0, y2 = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double a = SynthTools::lowPassCoefficient(c0 * std::pow(c1 / c0, t / duration), kRate);
    // Two one-pole low-passes in series, the second fed by the first, cut the highs more steeply
    // than one. The coefficient is worked out anew for each sample because the cut-off falls from
    // c0 to c1.
    y1 += a * (r.noise() - y1);
    y2 += a * (y1 - y2);
    out[i] = float(std::exp(-t / tau) * y2);
  }
  SynthTools::fadeEnds(out, samplesOf(0.003), samplesOf(0.05));
  return out;
}

// Noise through a resonant band-pass, decaying fast.
std::vector<float> impact(SynthRandom& r) {
  std::vector<float> out(samplesOf(r.range(0.12, 0.4)));
  SynthTools::BandPass filter(r.range(400.0, 3000.0), r.range(1.5, 5.0), kRate);
  const double tau = r.range(0.035, 0.08);
  for (size_t i = 0; i < out.size(); ++i) out[i] = float(std::exp(-(i / kRate) / tau) * filter.step(r.noise()));
  SynthTools::fadeEnds(out, samplesOf(0.001), samplesOf(0.02));
  return out;
}

// Three or four rising notes of a major chord.
std::vector<float> pickup(SynthRandom& r) {
  const int notes = 3 + r.below(2);
  const double noteLength = r.range(0.07, 0.11), base = r.range(500.0, 900.0);
  constexpr int kSteps[4] = {0, 4, 7, 12};
  std::vector<float> out(samplesOf(noteLength * notes + 0.12));
  for (int n = 0; n < notes; ++n) {
    const double f = base * std::pow(2.0, kSteps[n] / 12.0);
    const size_t start = samplesOf(n * noteLength);
    // Each note rings on to the end of the buffer and is added to the ones before, so the notes
    // overlap; the 0.12 s past the last note's slot lets it die away. With a base of 600 Hz the
    // notes are 600, 756, 899 and, if there is a fourth, 1200 Hz.
    for (size_t i = start; i < out.size(); ++i) {
      const double t = (i - start) / kRate;
      const double w = kTwoPi * f * t;
      out[i] += float(std::exp(-t / 0.08) * (std::sin(w) + 0.25 * std::sin(2 * w)) * std::min(1.0, t / 0.002));
    }
  }
  SynthTools::fadeEnds(out, 0, samplesOf(0.02));
  return out;
}

// Blips of a buzzing source through two formant filters, each blip its own vowel.
std::vector<float> voice(SynthRandom& r) {
  constexpr double kFormants[5][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};
  const int blips = 2 + r.below(4);
  const double pitch = r.range(90.0, 320.0);
  std::vector<float> out;
  for (int b = 0; b < blips; ++b) {
    const double length = r.range(0.06, 0.12), gap = r.range(0.01, 0.04);
    const double* formant = kFormants[r.below(5)];
    SynthTools::BandPass f1(formant[0], 6.0, kRate), f2(formant[1], 8.0, kRate);
    const double blipPitch = pitch * r.range(0.85, 1.2), bend = r.range(-0.3, 0.3);
    const size_t n = samplesOf(length);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double x = double(i) / double(n);
      // Here phase counts cycles, not radians, so that its fraction gives the sawtooth. Over the
      // blip the pitch slides towards 1 + bend times its start.
      phase += blipPitch * (1.0 + bend * x) / kRate;
      const double source = 2.0 * (phase - std::floor(phase)) - 1.0;  // a sawtooth
      // Half a sine is 0 at the start of the blip and near 0 at its end, so each blip joins the
      // silence of the gap without a step.
      const double envelope = std::sin(SynthTools::kPi * x);
      out.push_back(float(envelope * (f1.step(source) + 0.6 * f2.step(source))));
    }
    out.resize(out.size() + samplesOf(gap), 0.0f);
  }
  return out;
}

// A steady sound of count samples: harmonic tone (hum, buzz) or noise (hiss),
// under a pulse of whole periods. In a loop every part has whole periods in
// the length, the tones start as cosines (no slope at the seam) and the pulse
// is lowest at the seam, so the loop wraps without a step.
std::vector<float> steady(SynthRandom& r, Kind kind, size_t count, bool bLoop) {
  std::vector<float> out(count, 0.0f);
  if (kind == Kind::Hiss) {
    for (float& x : out) x = float(r.noise());
    SynthTools::circularLowPass(out, r.range(600.0, 1400.0), kRate);
    SynthTools::circularLowPass(out, r.range(1500.0, 3000.0), kRate);
  } else {
    const bool bBuzz = kind == Kind::Buzz;
    const double f0 = SynthTools::wholePeriodFrequency(bBuzz ? r.range(90.0, 200.0) : r.range(45.0, 110.0), count, kRate);
    const int harmonics = bBuzz ? 9 : 4;
    for (int k = 1; k <= harmonics; ++k) {
      const double amplitude = bBuzz ? 1.0 / k : 1.0 / (k * k);
      const double w = kTwoPi * f0 * k / kRate;
      for (size_t i = 0; i < count; ++i) out[i] += float(amplitude * std::cos(w * double(i)));
    }
  }
  const double floor = kind == Kind::Hiss ? 0.0 : 0.3;
  const int pulses = 1 + r.below(3);
  for (size_t i = 0; i < count; ++i) {
    // The square of the sine has one hump for each pulse and is 0 at i = 0, where the level drops
    // to floor: silence for a hiss, 0.3 for a tone. With two pulses the peaks lie at a quarter and
    // three quarters of the length.
    const double s = std::sin(SynthTools::kPi * pulses * double(i) / double(count));
    out[i] *= float(floor + (1.0 - floor) * s * s);
  }
  if (!bLoop) SynthTools::fadeEnds(out, samplesOf(0.02), samplesOf(0.08));
  return out;
}

} // namespace

std::vector<float> SoundSynthesizer::synthesise(const ResourceManifest::SoundRow& row) {
  const std::string file = toUtf8(row.file);
  SynthRandom r(file);
  const bool bLoop = row.loopFlag != 0;
  Kind kind = row.kind;
  std::vector<float> out;
  // Silence is kept out of this branch, which would turn it into a hum.
  if (bLoop && kind != Kind::Silence) {
    // Loops are steady sounds; a loop of another kind becomes a hum.
    if (kind != Kind::Buzz && kind != Kind::Hiss) kind = Kind::Hum;
    // 0.5 to 1 s lies within kShortest and kLongest, so the resize at the end leaves a loop as it
    // is; cutting or padding it would break the seam.
    out = steady(r, kind, samplesOf(r.range(0.5, 1.0)), true);
  } else {
    switch (kind) {
      case Kind::Silence: out = silence(r); break;
      case Kind::Click: out = click(r); break;
      case Kind::Pop: out = pop(r); break;
      case Kind::Beep: out = beep(r); break;
      case Kind::Shot: out = shot(r); break;
      case Kind::Sweep: out = sweep(r, toUtf8(row.name)); break;
      case Kind::Explosion: out = explosion(r); break;
      case Kind::Impact: out = impact(r); break;
      case Kind::Pickup: out = pickup(r); break;
      case Kind::Voice: out = voice(r); break;
      case Kind::Hum:
      case Kind::Buzz:
      case Kind::Hiss: out = steady(r, kind, samplesOf(r.range(0.4, 0.9)), false); break;
      // Music kinds in a sound row: a held tone.
      case Kind::Tune:
      case Kind::Jingle:
      case Kind::Wind: out = beep(r); break;
    }
  }
  out.resize(std::clamp(out.size(), samplesOf(kShortest), samplesOf(kLongest)), 0.0f);
  // kind is the one really played: a looping explosion has become a hum by now and takes 0.7.
  SynthTools::normalise(out, kind == Kind::Explosion ? 0.8 : 0.7);
  return out;
}
