/*
 * Synthesises a mono 16-bit PCM WAV in memory, writes it to the folder as tone.wav and builds a
 * Sound from that path.
 */
#include "support/game/ToneSound.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "audio/Sound.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "file/FileManager.h"

namespace {

std::vector<uint8_t> toneWav() {
  const uint32_t rate = 22050, frames = rate;
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v, int bytes) {
    // Lowest byte first, as WAV needs: 22050 in 4 bytes becomes 22 56 00 00 in hex.
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the first 8 bytes: 36 + 2 * 22050 = 44136.
  put(36 + 2 * frames, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(2 * rate, 4), put(2, 2), put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(2 * frames, 4);
  // 0.1257 radians per sample at 22050 Hz make about 441 Hz; the peak of 20000 fits int16_t.
  for (uint32_t i = 0; i < frames; ++i) put(uint16_t(int16_t(std::lround(20000.0 * std::sin(i * 0.1257)))), 2);
  return out;
}

} // namespace

Sound* makeToneSound(const std::string& folder) {
  const std::string file = folder + "/tone.wav";
  const std::vector<uint8_t> bytes = toneWav();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // Sound is made.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  qel->pFileManager->bForceDisk = true;
  auto* sound = new Sound(0, 1, fromUtf8(file));
  qel->pFileManager->bForceDisk = false;
  return sound;
}
