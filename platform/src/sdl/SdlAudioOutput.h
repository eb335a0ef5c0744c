#pragma once
// Audio output through an SDL audio device: 16-bit stereo at the mixer's rate,
// filled by a callback on SDL's audio thread. The header keeps SDL's types to
// the source file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/AudioOutput.h"

namespace plat::sdl {

// Starts SDL's audio subsystem when it is not running yet and lists the names
// of its output devices. False when SDL has no audio driver.
bool listSdlAudioDevices(std::vector<std::string>& names, std::string& driver);

class SdlAudioOutput final : public AudioOutput {
 public:
  // The named device; empty: the system's default.
  explicit SdlAudioOutput(std::string deviceName) : deviceName_(std::move(deviceName)) {}
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the device and starts the callback.
  bool open(uint32_t rate, AudioRenderFn render, void* user) override;
  // Stops the callback and closes the device; the callback has returned when this does.
  void close() override;
  bool mixedByCaller() const override { return false; }
  uint32_t bufferMs() const override { return bufferMs_; }

 private:
  static void callback(void* self, uint8_t* stream, int length);

  std::string deviceName_;
  uint32_t device_ = 0;
  uint32_t bufferMs_ = 0;
  AudioRenderFn render_ = nullptr;
  void* user_ = nullptr;
  std::vector<float> mix_;
};

} // namespace plat::sdl
