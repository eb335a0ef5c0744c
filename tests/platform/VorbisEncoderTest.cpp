// The Ogg Vorbis encoder of the data generator, checked through the decoder
// that the mixer uses: the samples come back at their rate and length, close
// to what went in, and the same input always gives the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plat/Audio.h"
#include "plat/VorbisEncoder.h"

namespace VorbisEncoderTest {

namespace {

// A sine that peaks at 0.5, half of full scale, which leaves the lossy decoder room to overshoot
// without clipping. Each phase is worked out from the index, so no rounding error builds up along
// the tone.
std::vector<float> tone(size_t count, double frequency, uint32_t rate) {
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = float(0.5 * std::sin(2.0 * 3.14159265358979 * frequency * i / rate));
  return samples;
}

TEST(VorbisEncoder, DecodesBackToTheSamplesAtTheirRateAndLength) {
  for (uint32_t rate : {22050u, 44100u}) {
    SCOPED_TRACE(rate);
    // 22050 / 3 + 17 gives 7367 samples. Vorbis blocks are powers of two, so the last one is
    // partly filled and the decoder has to trim its tail for the lengths to agree.
    const std::vector<float> in = tone(rate / 3 + 17, 440.0, rate);  // not a whole number of blocks
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(plat::encodeVorbisMono(in.data(), in.size(), rate, 0.4f, 1234, bytes, error)) << error;
    plat::AudioDecodedFile out;
    ASSERT_TRUE(plat::audioDecodeFile(bytes.data(), bytes.size(), out));
    EXPECT_EQ(out.rate, rate);
    EXPECT_EQ(out.channels, 1u);
    // Fatal, because the loop below indexes the decoded samples by the input's length.
    ASSERT_EQ(out.pcm.size(), in.size());
    double error2 = 0.0, signal2 = 0.0;
    for (size_t i = 0; i < in.size(); ++i) {
      // Decoded samples are on a 16-bit scale, the input on -1 to 1.
      const double d = out.pcm[i] / 32768.0 - in[i];
      error2 += d * d;
      signal2 += double(in[i]) * in[i];
    }
    // 20 dB is a power ratio of 100, hence one hundredth of the signal's energy.
    EXPECT_LT(error2, signal2 * 0.01) << "within 20 dB of the input";
  }
}

TEST(VorbisEncoder, TheBytesFollowFromTheInputAndTheSerialAlone) {
  const std::vector<float> in = tone(5000, 300.0, 22050);
  std::vector<uint8_t> a, b, c;
  std::string error;
  ASSERT_TRUE(plat::encodeVorbisMono(in.data(), in.size(), 22050, 0.4f, 77, a, error));
  ASSERT_TRUE(plat::encodeVorbisMono(in.data(), in.size(), 22050, 0.4f, 77, b, error));
  ASSERT_TRUE(plat::encodeVorbisMono(in.data(), in.size(), 22050, 0.4f, 78, c, error));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The serial stands in the first page's header, little-endian at byte 14.
  ASSERT_GT(a.size(), 18u);
  EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "OggS");
  // Serial 77 is 0x4D at byte 14 with zeros in bytes 15 to 17.
  EXPECT_EQ(uint32_t(a[14]) | uint32_t(a[15]) << 8 | uint32_t(a[16]) << 16 | uint32_t(a[17]) << 24, 77u);
}

TEST(VorbisEncoder, RefusesWhatItCannotEncodeAndTheDecoderRefusesDamage) {
  const std::vector<float> in = tone(1000, 300.0, 22050);
  // Filled beforehand, so that the check for empty shows a refused call clears its output.
  std::vector<uint8_t> bytes = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(plat::encodeVorbisMono(in.data(), 0, 22050, 0.4f, 1, bytes, error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(plat::encodeVorbisMono(nullptr, 10, 22050, 0.4f, 1, bytes, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  for (const auto& [rate, quality] : {std::pair{22050u, 1.5f}, std::pair{22050u, -0.5f}, std::pair{0u, 0.4f}}) {
    // Cleared each time, or the message of an earlier refusal would pass for this one. Each pair
    // has one bad value: quality 1.5, quality -0.5, rate 0.
    error.clear();
    EXPECT_FALSE(plat::encodeVorbisMono(in.data(), in.size(), rate, quality, 1, bytes, error)) << rate << " " << quality;
    EXPECT_FALSE(error.empty());
  }

  ASSERT_TRUE(plat::encodeVorbisMono(in.data(), in.size(), 22050, 0.4f, 1, bytes, error));
  plat::AudioDecodedFile out;
  const std::vector<uint8_t> garbage(200, 0x5A);
  EXPECT_FALSE(plat::audioDecodeFile(garbage.data(), garbage.size(), out));
  EXPECT_TRUE(out.pcm.empty());
  EXPECT_FALSE(plat::audioDecodeFile(bytes.data(), 0, out));
  // An Ogg page header of 27 bytes, one segment entry and the 30-byte identification packet make
  // 58 bytes, so 40 end inside the first page.
  EXPECT_FALSE(plat::audioDecodeFile(bytes.data(), 40, out));  // cut inside the headers
  EXPECT_TRUE(out.pcm.empty());
}

} // namespace

}  // namespace VorbisEncoderTest
