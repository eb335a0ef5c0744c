#pragma once
// Decoder of Ogg Vorbis files held in memory (libvorbisfile). The header
// keeps the library's types to the source file.

#include <memory>
#include <vector>

#include "audio/PcmDecoder.h"

namespace plat::vorbis {

// nullptr with an AudioError code (FileForm, Format) when the data cannot be played.
std::unique_ptr<audio::PcmDecoder> openVorbisDecoder(std::vector<uint8_t> data, int32_t& error);

} // namespace plat::vorbis
