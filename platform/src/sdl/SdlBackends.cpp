/*
 * Gives the platform layer one shared object that makes or calls the SDL versions of the window,
 * adapter query, audio, input and message box. Most of its methods only forward; the audio methods
 * also translate between SDL's device names and the program's device list, and the message box
 * first checks for a display.
 */
#include "sdl/SdlBackends.h"

#include <cstdlib>

#include "common/Backends.h"
#include "plat/Audio.h"
#include "plat/Input.h"
#include "sdl/SdlAdapter.h"
#include "sdl/SdlApi.h"
#include "sdl/SdlAppWindow.h"
#include "sdl/SdlAudioOutput.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlWindow.h"

namespace plat {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

class SdlBackends final : public Backends {
 public:
  std::unique_ptr<AppWindowBackend> createWindow() override { return std::make_unique<SdlWindow>(); }

  bool adapterFacts(GfxAdapterFacts& facts, std::string& driver) override { return sdlAdapterFacts(facts, driver); }

  void listAudioOutputs(std::vector<AudioDeviceInfo>& devices) override {
    std::vector<std::string> names;
    std::string driver;
    // On failure the caller's list is left as it was, without even the default entry.
    if (!sdl::listSdlAudioDevices(names, driver)) return;
    devices.push_back({"Default", driver, AudioDeviceFlag::Enabled | AudioDeviceFlag::Default});
    for (const std::string& name : names) devices.push_back({name, driver, AudioDeviceFlag::Enabled});
  }

  std::unique_ptr<AudioOutput> createAudioOutput(int32_t device, const AudioDeviceInfo& info) override {
    // Numbers up to 1 open the system's default device, which the empty name selects; higher ones
    // open the device by its listed name.
    return std::make_unique<sdl::SdlAudioOutput>(device > 1 ? info.name : std::string());
  }

  std::unique_ptr<InputSystem> createInputSystem() override { return createSdlInputSystem(); }

  bool showMessageBox(const std::string& title, const std::string& text) override {
    // Tested first, so that without a display this call does not load SDL.
    return hasDisplay() &&
           sdlApi().SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), sdlAppWindow()) == 0;
  }
};

} // namespace

Backends& sdlBackends() {
  // Never destroyed: a fatal error may show its message while the process exits.
  static SdlBackends* backends = new SdlBackends;
  return *backends;
}

} // namespace plat
