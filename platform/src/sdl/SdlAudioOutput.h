#pragma once
// Audio output through an SDL audio device: 16-bit stereo at the mixer's rate,
// filled by a callback on SDL's audio thread. The header keeps SDL's types to
// the source file.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::sdl {

// Fills interleaved stereo floats in [-1, 1]; called on the audio thread.
using AudioRenderFn = void (*)(void* user, float* stereoFrames, uint32_t frames);

// Starts SDL's audio subsystem when it is not running yet and lists the names
// of its output devices. False when SDL has no audio driver.
bool listSdlAudioDevices(std::vector<std::string>& names, std::string& driver);

class SdlAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the named device (empty: the system's default) and starts the callback.
  bool open(const std::string& deviceName, uint32_t rate, AudioRenderFn render, void* user);
  // Stops the callback and closes the device; the callback has returned when this does.
  void close();
  // Length of the device's buffer, ms.
  uint32_t bufferMs() const { return bufferMs_; }

 private:
  static void callback(void* self, uint8_t* stream, int length);

  uint32_t device_ = 0;
  uint32_t bufferMs_ = 0;
  AudioRenderFn render_ = nullptr;
  void* user_ = nullptr;
  std::vector<float> mix_;
};

} // namespace plat::sdl
