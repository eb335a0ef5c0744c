// Streams decoded from memory on the null output.

#include <gtest/gtest.h>

#include "audio/AudioTestData.h"
#include "plat/Audio.h"

namespace AudioStreamTest {

using namespace plat;
using namespace audiotest;

namespace {

// A period of the 441 Hz tone is exactly 50 frames at this rate (22050 / 441); the checks on whole
// periods below count on it.
constexpr uint32_t kRate = 22050;
constexpr uint32_t kFrames = 5000;  // 100 periods of the 441 Hz tone: a seamless loop

class StreamMix : public NullAudio {
 protected:
  // Encoded on first use and shared by the tests. The static vector keeps its bytes in place until
  // the program ends, so no stream made from it can outlast its data.
  static const std::vector<uint8_t>& oggTone() {
    static const std::vector<uint8_t> file = makeOgg(kRate, 1, kFrames, sine(441.0, kRate, 0.6f));
    return file;
  }
  uint32_t create(const std::vector<uint8_t>& file, uint32_t flags) {
    const uint32_t stream = audioStreamCreate(file.data(), file.size(), flags);
    EXPECT_NE(stream, 0u) << "error " << audioErrorGetCode();
    return stream;
  }
};

TEST_F(StreamMix, ALoopingStreamWrapsWithoutAGap) {
  const uint32_t stream = create(oggTone(), AudioStreamFlag::Loop);
  // Lengths and positions count bytes of 16-bit samples, not frames: 5000 mono frames are 10000
  // bytes.
  EXPECT_EQ(audioChannelGetLength(stream), 2 * kFrames);
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);
  ASSERT_TRUE(audioChannelPlay(stream, true));
  // Pull it in uneven blocks, as an output would.
  std::vector<float> mix;
  // The blocks add up to 12000 frames, and both wraps fall inside a block: frame 5000 in the one
  // of 4096 (4806 to 8902), frame 10000 in the one of 2098 (8902 to 11000).
  for (uint32_t block : {777u, 1024u, 3000u, 5u, 4096u, 2098u, 1000u}) {
    const std::vector<float> part = mixFrames(block);
    mix.insert(mix.end(), part.begin(), part.end());
  }
  const size_t total = mix.size() / 2;  // 12000 frames: two wraps
  EXPECT_EQ(audioChannelGetPosition(stream), 2 * (total - 2 * kFrames));
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Playing);

  const std::vector<float> left = channelOf(mix, 0, 0, total);
  // Every period, across both wraps, lasts 50 frames and keeps its level.
  const std::vector<size_t> crossings = risingCrossings(left);
  // 12000 frames hold about 240 periods. Without this check a silent mix would have no crossings,
  // and the loop below would test nothing.
  ASSERT_GT(crossings.size(), 200u);
  for (size_t i = 1; i < crossings.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(crossings[i] - crossings[i - 1]), 50.0, 1.0) << "at frame " << crossings[i];
  }
  // Each window is one whole period, so its RMS gives the amplitude directly. Both wraps lie on
  // multiples of 50, so the windows beside them hold the last and the first period of the file.
  for (size_t at = 0; at + 50 <= total; at += 50) {
    EXPECT_NEAR(sineAmplitude(channelOf(mix, 0, at, at + 50)), 0.6, 0.03) << "period at frame " << at;
  }
}

TEST_F(StreamMix, AStreamWithoutLoopEndsAtItsLength) {
  const uint32_t stream = create(oggTone(), 0);
  ASSERT_TRUE(audioChannelPlay(stream, true));
  const std::vector<float> mix = mixFrames(kFrames + 500);
  EXPECT_GT(sineAmplitude(channelOf(mix, 0, kFrames - 50, kFrames)), 0.5);
  // Past the end the output must be exactly zero. mixFrames fills its buffer with 7 beforehand, so
  // frames left unwritten would fail here too.
  EXPECT_EQ(channelOf(mix, 0, kFrames, kFrames + 500), std::vector<float>(500, 0.0f));
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);
  EXPECT_EQ(audioChannelGetPosition(stream), 2 * kFrames);
  // A stream outlives its end and plays again from the start.
  ASSERT_TRUE(audioChannelPlay(stream, true));
  EXPECT_EQ(audioChannelGetPosition(stream), 0);
  mixFrames(100);
  EXPECT_EQ(audioChannelGetPosition(stream), 200);
  EXPECT_TRUE(audioStreamFree(stream));
  // A freed handle reads as Stopped, just like a stream that has ended; the error code tells the
  // two apart.
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);
  EXPECT_EQ(audioErrorGetCode(), AudioError::Handle);
}

TEST_F(StreamMix, ThePositionCanBeSetAnywhereUpToTheEnd) {
  const uint32_t stream = create(oggTone(), 0);
  ASSERT_TRUE(audioChannelPlay(stream, true));
  ASSERT_TRUE(audioChannelSetPosition(stream, kFrames));  // half way, in bytes
  EXPECT_EQ(audioChannelGetPosition(stream), kFrames);
  // 2500 frames are left after the jump, so this block runs 100 frames past the end.
  const std::vector<float> mix = mixFrames(kFrames / 2 + 100);
  EXPECT_GT(sineAmplitude(channelOf(mix, 0, 0, 2400)), 0.5);
  EXPECT_EQ(channelOf(mix, 0, kFrames / 2, kFrames / 2 + 100), std::vector<float>(100, 0.0f));
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);

  // At the very end: a plain stream ends at once, a looping one starts over.
  ASSERT_TRUE(audioChannelPlay(stream, true));
  ASSERT_TRUE(audioChannelSetPosition(stream, 2 * kFrames));
  mixFrames(10);
  EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);
  const uint32_t looping = create(oggTone(), AudioStreamFlag::Loop);
  ASSERT_TRUE(audioChannelPlay(looping, true));
  ASSERT_TRUE(audioChannelSetPosition(looping, 2 * kFrames));
  mixFrames(10);
  EXPECT_EQ(audioChannelIsActive(looping), AudioActive::Playing);
  EXPECT_EQ(audioChannelGetPosition(looping), 20);

  // The end itself, byte 10000, was accepted above; one frame further is refused.
  EXPECT_FALSE(audioChannelSetPosition(stream, 2 * kFrames + 2));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Position);
  EXPECT_FALSE(audioChannelSetPosition(stream, -2));
  EXPECT_EQ(audioErrorGetCode(), AudioError::Position);
}

TEST_F(StreamMix, StereoStreamsKeepTheirChannelsAndFollowTheirAttributes) {
  // Left a 441 Hz tone, right silent; WAV and Ogg alike.
  const Tone leftOnly = [](uint32_t i, uint32_t c) { return c == 0 ? sine(441.0, kRate, 0.5f)(i, 0) : 0.0f; };
  for (const std::vector<uint8_t>& file : {makeWav(kRate, 2, 16, kFrames, leftOnly), makeOgg(kRate, 2, kFrames, leftOnly)}) {
    // The fade below needs the loop: at double speed the first 2200 frames use 4400 source frames
    // and the fade about 2200 more, beyond the 5000 in the file. Without it the stream would stop
    // at its end, not through the fade.
    const uint32_t stream = create(file, AudioStreamFlag::Loop);
    EXPECT_EQ(audioChannelGetLength(stream), 4 * kFrames);
    ASSERT_TRUE(audioChannelPlay(stream, true));
    ASSERT_TRUE(audioChannelSetAttribute(stream, AudioAttrib::Freq, 2 * kRate));
    ASSERT_TRUE(audioChannelSetAttribute(stream, AudioAttrib::Volume, 0.5f));
    const std::vector<float> mix = mixFrames(2200);
    EXPECT_NEAR(sineAmplitude(channelOf(mix, 0, 0, 2200)), 0.25, 0.01);
    EXPECT_LT(sineAmplitude(channelOf(mix, 1, 0, 2200)), 0.01);
    EXPECT_NEAR(crossingFrequency(channelOf(mix, 0, 0, 2200), kRate), 882.0, 9.0);
    EXPECT_EQ(audioChannelGetPosition(stream), 4 * 4400);
    // A fade to silence stops the stream and keeps it.
    ASSERT_TRUE(audioChannelSlideAttribute(stream, AudioAttrib::Volume, -0.001f, 50));
    mixFrames(1101);  // 50 ms are 1102 frames
    EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Playing);
    mixFrames(1);
    EXPECT_EQ(audioChannelIsActive(stream), AudioActive::Stopped);
    float volume = -1;
    ASSERT_TRUE(audioChannelGetAttribute(stream, AudioAttrib::Volume, volume));
    EXPECT_EQ(volume, 0.0f);
    EXPECT_TRUE(audioStreamFree(stream));
  }
}

} // namespace

}  // namespace AudioStreamTest
