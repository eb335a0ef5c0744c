/*
 * Plays sound by opening an SDL output device whose callback asks the caller's render function for
 * float samples and turns them into 16-bit stereo. open() first closes any earlier device, then
 * stores the render function and sizes the mixing buffer before the new device exists, because the
 * callback uses them from another thread. A device id of 0 means closed, so close() can be called
 * repeatedly.
 */
#include "sdl/SdlAudioOutput.h"

#include <cmath>

#include "sdl/SdlApi.h"

namespace plat::sdl {

namespace {

bool startAudioSubsystem() {
  if (sdlApi().SDL_WasInit(SDL_INIT_AUDIO)) return true;
  // The crash handler owns the signals.
  sdlApi().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return sdlApi().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

} // namespace

bool listSdlAudioDevices(std::vector<std::string>& names, std::string& driver) {
  names.clear();
  driver.clear();
  if (!startAudioSubsystem()) return false;
  if (const char* name = sdlApi().SDL_GetCurrentAudioDriver()) driver = name;
  const int count = sdlApi().SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = sdlApi().SDL_GetAudioDeviceName(i, 0);
    if (name) names.emplace_back(name);
  }
  return true;
}

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open(uint32_t rate, AudioRenderFn render, void* user) {
  close();
  if (!startAudioSubsystem()) return false;
  // A buffer of about 20 ms, a power of two in frames.
  uint32_t frames = 256;
  while (frames < rate / 50 && frames < 8192) frames *= 2;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(rate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // At 44100 Hz the target is 882 frames, so the doubling from 256 stops at 1024.
  want.samples = static_cast<Uint16>(frames);
  want.callback = &SdlAudioOutput::callback;
  want.userdata = this;
  render_ = render;
  user_ = user;
  mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the device takes.
  const SDL_AudioDeviceID id =
      sdlApi().SDL_OpenAudioDevice(deviceName_.empty() ? nullptr : deviceName_.c_str(), 0, &want, &have, 0);
  if (id == 0) return false;
  device_ = id;
  bufferMs_ = static_cast<uint32_t>(static_cast<uint64_t>(have.samples) * 1000 / rate);
  // SDL opens a device paused; the callback begins to run from here.
  sdlApi().SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::close() {
  if (device_ == 0) return;
  sdlApi().SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int length) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  // One frame is four bytes: two channels of 16 bits.
  const uint32_t frames = length > 0 ? static_cast<uint32_t>(length) / 4 : 0;
  if (out->mix_.size() < static_cast<size_t>(frames) * 2) out->mix_.resize(static_cast<size_t>(frames) * 2);
  out->render_(out->user_, out->mix_.data(), frames);
  auto* pcm = reinterpret_cast<int16_t*>(stream);
  for (uint32_t i = 0; i < frames * 2; ++i) {
    // Samples beyond full scale are clamped, as the narrowing cast would wrap them: 2.0 gives
    // 65534 and is stored as 32767.
    const long s = std::lrint(out->mix_[i] * 32767.0f);
    pcm[i] = static_cast<int16_t>(s < -32768 ? -32768 : (s > 32767 ? 32767 : s));
  }
}

} // namespace plat::sdl
