#pragma once
// Ogg Vorbis encoding of mono sound, for the data generator: the program
// itself only decodes. The bytes depend on the samples, the rate, the quality
// and the stream's serial number alone (no time stamp, no random value), so
// that the same input always gives the same file. Linked only by the
// programs that write sound files (library platform_vorbisenc).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// An Ogg Vorbis file of the mono samples (values in [-1, 1]) at that rate, in
// variable-bitrate quality (-0.1 to 1.0), as the logical stream of that
// serial number. False, with the reason, when the encoder refuses the format
// or there are no samples.
bool encodeVorbisMono(const float* samples, size_t count, uint32_t rate, float quality, uint32_t serial,
                      std::vector<uint8_t>& out, std::string& error);

} // namespace plat
