/*
 * Turns a RIFF WAVE image in memory into float frames. open walks the chunks, checks the format
 * and hands the whole buffer to the decoder, which keeps only an offset to the samples. read then
 * converts from that buffer at the cursor, and seek just moves the cursor, so no decoding state
 * has to be rebuilt.
 */
#include "audio/WavDecoder.h"

#include <cstring>

#include "plat/Audio.h"

namespace plat::audio {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The sub-format identifier of PCM in an extensible format chunk, after its first two bytes.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

} // namespace

std::unique_ptr<WavDecoder> WavDecoder::open(std::vector<uint8_t> data, int32_t& error) {
  // Stands for every early return below until a more exact code replaces it.
  error = AudioError::FileForm;
  const size_t size = data.size();
  if (size < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
    return nullptr;
  }
  // Walk the chunks; a chunk that claims more than is there ends the walk
  // (a data chunk keeps the whole frames that are present).
  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  size_t dataOffset = 0;
  size_t dataBytes = 0;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= size && !haveData) {
    const uint8_t* chunk = data.data() + at;
    const uint32_t chunkSize = le32(chunk + 4);
    const size_t bodyAt = at + 8;
    const size_t available = size - bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize > available) return nullptr;
      fmt = chunk + 8;
      fmtSize = chunkSize;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataOffset = bodyAt;
      dataBytes = chunkSize < available ? chunkSize : available;
      haveData = true;
    }
    if (chunkSize > available) break;
    // Chunks are padded to even length: a body at 20 with size 5 puts the next header at 26.
    at = bodyAt + chunkSize + (chunkSize & 1u);
  }
  // The walk stops at the first data chunk, so a format chunk placed after it is not seen and the
  // file is refused.
  if (!fmt || fmtSize < 16 || !haveData) return nullptr;

  const uint16_t tag = le16(fmt);
  const uint16_t channels = le16(fmt + 2);
  const uint32_t rate = le32(fmt + 4);
  const uint16_t bits = le16(fmt + 14);
  bool pcm = tag == kTagPcm;
  if (tag == kTagExtensible && fmtSize >= 40) {
    // The sub-format identifier fills bytes 24 to 39 of the chunk, hence the size check of 40
    // above.
    pcm = le16(fmt + 24) == kTagPcm && std::memcmp(fmt + 26, kPcmGuidTail, sizeof kPcmGuidTail) == 0;
  }
  if (!pcm) {
    error = AudioError::Codec;
    return nullptr;
  }
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < kMinFileRate ||
      rate > kMaxFileRate) {
    error = AudioError::Format;
    return nullptr;
  }
  const uint32_t blockAlign = channels * (bits / 8u);
  // Drops a trailing partial frame: 16-bit stereo has 4 bytes per frame, so 4003 bytes give 1000
  // frames.
  const uint64_t frames = dataBytes / blockAlign;
  if (frames == 0) return nullptr;

  std::unique_ptr<WavDecoder> decoder(new WavDecoder());
  decoder->channels_ = channels;
  decoder->rate_ = rate;
  decoder->totalFrames_ = frames;
  decoder->originalBits_ = bits;
  decoder->blockAlign_ = blockAlign;
  decoder->dataOffset_ = dataOffset;
  decoder->data_ = std::move(data);
  error = AudioError::Ok;
  return decoder;
}

size_t WavDecoder::read(float* interleaved, size_t frames) {
  if (cursor_ >= totalFrames_) return 0;
  const uint64_t left = totalFrames_ - cursor_;
  const size_t count = frames < left ? frames : static_cast<size_t>(left);
  const uint8_t* src = data_.data() + dataOffset_ + cursor_ * blockAlign_;
  const size_t values = count * channels_;
  if (originalBits_ == 8) {
    // 8-bit samples are unsigned around 128: 0 becomes -1.0, 128 becomes 0 and 255 becomes about
    // 0.992.
    for (size_t i = 0; i < values; ++i) interleaved[i] = (static_cast<int>(src[i]) - 128) / 128.0f;
  } else {
    for (size_t i = 0; i < values; ++i) {
      interleaved[i] = static_cast<int16_t>(le16(src + 2 * i)) / 32768.0f;
    }
  }
  cursor_ += count;
  return count;
}

bool WavDecoder::seek(uint64_t frame) {
  // The end itself is allowed; the next read then returns 0.
  if (frame > totalFrames_) return false;
  cursor_ = frame;
  return true;
}

} // namespace plat::audio
