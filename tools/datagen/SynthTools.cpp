/*
 * Filters, scales and fades sample buffers in place; the one-pole coefficient feeds the circular
 * low-pass, while the band-pass runs sample by sample on its own state.
 */
#include "SynthTools.h"

#include <algorithm>
#include <cmath>

SynthTools::BandPass::BandPass(double centre, double q, double rate) {
  const double w = 2.0 * kPi * centre / rate, alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0 * std::cos(w) / a0;
  a2_ = (1.0 - alpha) / a0;
}

double SynthTools::BandPass::step(double x) {
  // There is no x1_ term because its coefficient is zero in this band-pass; x1_ is kept only to
  // become x2_ for the next call.
  const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double SynthTools::lowPassCoefficient(double cutoff, double rate) { return 1.0 - std::exp(-2.0 * kPi * cutoff / rate); }

void SynthTools::circularLowPass(std::vector<float>& samples, double cutoff, double rate) {
  const double a = lowPassCoefficient(cutoff, rate);
  double y = 0.0;
  for (float x : samples) y += a * (x - y);
  for (float& x : samples) {
    y += a * (x - y);
    x = float(y);
  }
}

double SynthTools::wholePeriodFrequency(double f, size_t count, double rate) {
  // For 440 Hz over 1000 samples at a rate of 44100, 9.98 cycles round to 10, which gives 441 Hz.
  const double cycles = std::max(1.0, std::round(f * double(count) / rate));
  return cycles * rate / double(count);
}

void SynthTools::normalise(std::vector<float>& samples, double peak) {
  float largest = 0.0f;
  for (float x : samples) largest = std::max(largest, std::fabs(x));
  // Silence would otherwise divide by zero below.
  if (largest <= 0.0f) return;
  const float scale = float(peak / largest);
  for (float& x : samples) x *= scale;
}

void SynthTools::fadeEnds(std::vector<float>& samples, size_t fadeIn, size_t fadeOut) {
  const size_t n = samples.size();
  // A zero length skips its loop, so nothing is divided by zero; otherwise the outermost sample
  // becomes 0.
  for (size_t i = 0; i < std::min(fadeIn, n); ++i) samples[i] *= float(double(i) / double(fadeIn));
  for (size_t i = 0; i < std::min(fadeOut, n); ++i) samples[n - 1 - i] *= float(double(i) / double(fadeOut));
}
