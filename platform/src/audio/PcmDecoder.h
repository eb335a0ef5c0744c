#pragma once
// A decoder of one sound file held in memory, giving frames of interleaved
// floats in [-1, 1] in order, with a seek to any frame. At most two channels
// come out: files with more give their first two.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::audio {

class PcmDecoder {
 public:
  virtual ~PcmDecoder() = default;

  uint32_t channels() const { return channels_; }
  uint32_t rate() const { return rate_; }
  // The number of frames the file declares (decoding may end earlier in a damaged file).
  uint64_t totalFrames() const { return totalFrames_; }
  // Bits of the file's samples; 0 for compressed data.
  uint32_t originalBits() const { return originalBits_; }

  // Reads up to that many frames; fewer only at the end of the data (or where
  // it is damaged beyond repair), 0 when nothing is left.
  virtual size_t read(float* interleaved, size_t frames) = 0;
  // Moves to that frame (at most totalFrames()); false when the data does not allow it.
  virtual bool seek(uint64_t frame) = 0;

 protected:
  uint32_t channels_ = 0;
  uint32_t rate_ = 0;
  uint64_t totalFrames_ = 0;
  uint32_t originalBits_ = 0;
};

// Frame rates a file may declare.
constexpr uint32_t kMinFileRate = 1;
constexpr uint32_t kMaxFileRate = 1000000;

// Opens a WAV or Ogg Vorbis file by its leading bytes. nullptr with an
// AudioError code when the data is no such file, is damaged or uses an
// encoding that is not supported.
std::unique_ptr<PcmDecoder> openPcmDecoder(std::vector<uint8_t> data, int32_t& error);

} // namespace plat::audio
