#pragma once
// Decoder of RIFF WAVE files with PCM data of 8 or 16 bits, mono or stereo.

#include <memory>
#include <vector>

#include "audio/PcmDecoder.h"

namespace plat::audio {

class WavDecoder : public PcmDecoder {
 public:
  // nullptr with an AudioError code (FileForm, Format, Codec) when the data cannot be played.
  static std::unique_ptr<WavDecoder> open(std::vector<uint8_t> data, int32_t& error);

  size_t read(float* interleaved, size_t frames) override;
  bool seek(uint64_t frame) override;

 private:
  WavDecoder() = default;

  std::vector<uint8_t> data_;
  size_t dataOffset_ = 0;   // first byte of the sample data
  uint32_t blockAlign_ = 0; // bytes per frame
  uint64_t cursor_ = 0;     // next frame to read
};

} // namespace plat::audio
