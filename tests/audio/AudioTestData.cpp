/*
 * Builds small WAV and Ogg Vorbis files in memory from a tone function, and measures what the
 * audio library makes of them. A test encodes a tone, loads or streams the bytes, pulls
 * interleaved stereo through mixFrames, cuts out one channel and checks its level or its zero
 * crossings. Pulling a mix needs an open output, which the fixture provides from SetUp to
 * TearDown. The encoders and the measures themselves keep no state between calls.
 */
#include "audio/AudioTestData.h"

#include <vorbis/vorbisenc.h>

#include <cstring>
#include <numbers>

namespace audiotest {

// The value depends on the frame number alone, with no running phase, so frames may be asked for
// in any order. The captures are copies, since the returned function outlives this call.
Tone sine(double hz, uint32_t rate, float amplitude) {
  return [=](uint32_t frame, uint32_t) {
    return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * frame / rate));
  };
}

namespace {

// Low byte first, as RIFF wants it: 0x1234 becomes 34 12. Bits above the lower 16 are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Without flush, libogg gives out a page only once enough data has gathered; with it, the rest
// comes out as well. The page points into the stream's own memory, so it is copied before the next
// call.
void appendPages(ogg_stream_state& stream, std::vector<uint8_t>& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
}

} // namespace

std::vector<uint8_t> makeWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, const Tone& tone) {
  const uint32_t blockAlign = channels * (bits / 8u);
  const uint32_t dataBytes = frames * blockAlign;
  std::vector<uint8_t> out;
  putTag(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * blockAlign);
  put16(out, blockAlign);
  put16(out, bits);
  putTag(out, "data");
  put32(out, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint32_t c = 0; c < channels; ++c) {
      const float v = tone(i, c);
      if (bits == 8) {
        // 8-bit WAV samples are unsigned around 128, so -1 to 1 becomes 1 to 255; 16-bit ones are
        // signed.
        out.push_back(static_cast<uint8_t>(std::lround(v * 127.0f) + 128));
      } else {
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
      }
    }
  }
  return out;
}

std::vector<uint8_t> makeOgg(uint32_t rate, uint32_t channels, uint32_t frames, const Tone& tone) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, static_cast<long>(channels), static_cast<long>(rate), 0.6f) != 0) {
    ADD_FAILURE() << "the Vorbis encoder refused the format";
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // The headers are flushed so that the audio starts on a page of its own, as Ogg Vorbis requires.
  appendPages(stream, out, true);

  // Moves every finished block from the encoder into pages. The analysis gets no packet because
  // the bitrate manager hands the packets out instead.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        appendPages(stream, out, false);
      }
    }
  };
  const uint32_t chunk = 1024;
  for (uint32_t at = 0; at < frames; at += chunk) {
    // The last chunk may be short: 5000 frames are four chunks of 1024 and one of 904.
    const uint32_t count = frames - at < chunk ? frames - at : chunk;
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
      for (uint32_t c = 0; c < channels; ++c) buffer[c][i] = tone(at + i, c);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // A count of zero tells the encoder that the input has ended. It then gives out the remaining
  // blocks and marks the exact length, without which the decoded file would not end at the
  // requested frame.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  appendPages(stream, out, true);
  ogg_stream_clear(&stream);
  // The block and the encoder state refer to the info, so that is cleared last.
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Stops at the end of the signal, so a range reaching too far gives a shorter result, not an
// error.
std::vector<float> channelOf(const std::vector<float>& stereo, uint32_t channel, size_t from, size_t to) {
  std::vector<float> out;
  for (size_t i = from; i < to && 2 * i + channel < stereo.size(); ++i) out.push_back(stereo[2 * i + channel]);
  return out;
}

// The mean square of a sine is half its squared amplitude, hence the factor 2.
double sineAmplitude(const std::vector<float>& signal) {
  if (signal.empty()) return 0.0;
  double sum = 0.0;
  for (float v : signal) sum += static_cast<double>(v) * v;
  return std::sqrt(2.0 * sum / static_cast<double>(signal.size()));
}

std::vector<size_t> risingCrossings(const std::vector<float>& signal) {
  std::vector<size_t> at;
  for (size_t i = 1; i < signal.size(); ++i) {
    if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) at.push_back(i);
  }
  return at;
}

// Crossings at 25, 50 and 75 with a rate of 22050 give 2 * 22050 / 50 = 882 Hz. Fewer than two
// crossings hold no period and give 0.
double crossingFrequency(const std::vector<float>& signal, uint32_t rate) {
  const std::vector<size_t> at = risingCrossings(signal);
  if (at.size() < 2) return 0.0;
  // Whole periods between the first and the last crossing.
  return static_cast<double>(at.size() - 1) * rate / static_cast<double>(at.back() - at.front());
}

std::vector<float> mixFrames(uint32_t frames) {
  // 7 lies far outside the range of the test tones, so frames the mixer did not write cannot pass
  // for silence.
  std::vector<float> out(2 * static_cast<size_t>(frames), 7.0f);
  EXPECT_TRUE(plat::audioNullMix(out.data(), frames)) << plat::audioErrorGetCode();
  return out;
}

uint32_t loadSample(const std::vector<uint8_t>& file, uint32_t maxPlaybacks, uint32_t flags) {
  const uint32_t sample = plat::audioSampleLoad(file.data(), file.size(), maxPlaybacks, flags);
  EXPECT_NE(sample, 0u) << "error " << plat::audioErrorGetCode();
  return sample;
}

// If opening the output fails, googletest skips the test body but still calls TearDown.
void NullAudio::SetUp() {
  ASSERT_TRUE(plat::audioInit(-1, rate_, plat::kAudioInit3D)) << plat::audioErrorGetCode();
}

void NullAudio::TearDown() {
  EXPECT_TRUE(plat::audioFree());
  // Both volumes are put back whether or not the test changed them, so that no value is carried
  // into the next test.
  for (uint32_t option : {plat::AudioConfig::GlobalSampleVolume, plat::AudioConfig::GlobalStreamVolume}) {
    plat::audioSetConfig(option, 10000);
  }
}

} // namespace audiotest
