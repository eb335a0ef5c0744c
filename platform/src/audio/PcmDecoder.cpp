/*
 * Picks the decoder by a file's first four bytes and moves the buffer into it; the chosen opener
 * then reports through error. Shorter data matches neither and gives FileForm.
 */
#include "audio/PcmDecoder.h"

#include <cstring>

#include "audio/WavDecoder.h"
#include "plat/Audio.h"
#include "vorbis/VorbisDecoder.h"

namespace plat::audio {

std::unique_ptr<PcmDecoder> openPcmDecoder(std::vector<uint8_t> data, int32_t& error) {
  if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) {
    return WavDecoder::open(std::move(data), error);
  }
  if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) {
    return vorbis::openVorbisDecoder(std::move(data), error);
  }
  error = AudioError::FileForm;
  return nullptr;
}

} // namespace plat::audio
