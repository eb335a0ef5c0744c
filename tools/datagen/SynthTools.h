#pragma once
// Building blocks of the synthesised sounds and music: filters (also run
// around a loop, so that a looping sound's filtered noise has no seam),
// whole-period frequencies, envelopes and peak normalisation. Samples are
// floats in [-1, 1].

#include <cstddef>
#include <vector>

class SynthTools {
 public:
  static constexpr double kPi = 3.14159265358979323846;

  // A two-pole resonant band-pass (constant peak gain) at the centre
  // frequency with the quality factor; state kept between calls.
  class BandPass {
   public:
    BandPass(double centre, double q, double rate);
    double step(double x);

   private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
  };

  // A one-pole low-pass with the cut-off frequency.
  static double lowPassCoefficient(double cutoff, double rate);
  // Low-pass over the samples as though they repeated for ever: one pass to
  // settle the state at the end, then the pass that is kept.
  static void circularLowPass(std::vector<float>& samples, double cutoff, double rate);
  // The frequency nearest to f with a whole number (at least one) of cycles in count samples.
  static double wholePeriodFrequency(double f, size_t count, double rate);
  // Scales the samples so that the largest magnitude is peak (silence stays silent).
  static void normalise(std::vector<float>& samples, double peak);
  // Multiplies the start and the end by linear ramps of those lengths in samples.
  static void fadeEnds(std::vector<float>& samples, size_t fadeIn, size_t fadeOut);
};
