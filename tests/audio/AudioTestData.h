#pragma once
// Sound files made for the audio tests, the signal measures they check the mix
// with, and a fixture that runs the null output.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "plat/Audio.h"
#include "support/ScopedEnv.h"

namespace audiotest {

// A tone: value of channel c at frame i, in [-1, 1].
using Tone = std::function<float(uint32_t frame, uint32_t channel)>;

// A sine of that frequency and amplitude on every channel.
Tone sine(double hz, uint32_t rate, float amplitude);

// A RIFF WAVE file with PCM data of 8 or 16 bits.
std::vector<uint8_t> makeWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, const Tone& tone);
// An Ogg Vorbis file (quality 0.6).
std::vector<uint8_t> makeOgg(uint32_t rate, uint32_t channels, uint32_t frames, const Tone& tone);

// One channel (0 left, 1 right) of interleaved stereo frames [from, to).
std::vector<float> channelOf(const std::vector<float>& stereo, uint32_t channel, size_t from, size_t to);
// Peak amplitude estimated from the RMS (exact for whole periods of a sine).
double sineAmplitude(const std::vector<float>& signal);
// Frames at which the signal crosses zero upwards.
std::vector<size_t> risingCrossings(const std::vector<float>& signal);
// Frequency from the upward zero crossings.
double crossingFrequency(const std::vector<float>& signal, uint32_t rate);

// Mixes that many frames from the null output.
std::vector<float> mixFrames(uint32_t frames);

// Loads a sample; fails the test when it cannot.
uint32_t loadSample(const std::vector<uint8_t>& file, uint32_t maxPlaybacks, uint32_t flags);

// A headless run with the null output open at the fixture's rate.
class NullAudio : public ::testing::Test {
 protected:
  explicit NullAudio(uint32_t rate = 22050) : rate_(rate) {}
  void SetUp() override;
  void TearDown() override;

  uint32_t rate_;
  ScopedEnv headless_{"ZK5_HEADLESS", "1"};
};

} // namespace audiotest
