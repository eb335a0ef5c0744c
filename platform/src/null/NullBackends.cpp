/*
 * Answers a headless run's requests for a window, audio output and input system with null or
 * scripted objects, a fresh one for each create call. Adapter facts and message boxes report
 * false, so callers must cope without them.
 */
#include "null/NullBackends.h"

#include "common/Backends.h"
#include "null/NullAudioOutput.h"
#include "null/NullWindow.h"
#include "null/ScriptedInput.h"
#include "plat/Audio.h"

namespace plat {

namespace {

class NullBackends final : public Backends {
 public:
  std::unique_ptr<AppWindowBackend> createWindow() override { return std::make_unique<NullWindow>(); }
  bool adapterFacts(GfxAdapterFacts&, std::string&) override { return false; }
  void listAudioOutputs(std::vector<AudioDeviceInfo>& devices) override {
    // Appended, not assigned, so entries already in the list stay; this one is both enabled and
    // the default.
    devices.push_back({"Null output", "null", AudioDeviceFlag::Enabled | AudioDeviceFlag::Default});
  }
  std::unique_ptr<AudioOutput> createAudioOutput(int32_t, const AudioDeviceInfo&) override {
    return std::make_unique<NullAudioOutput>();
  }
  std::unique_ptr<InputSystem> createInputSystem() override { return std::make_unique<ScriptedInputSystem>(); }
  bool showMessageBox(const std::string&, const std::string&) override { return false; }
};

} // namespace

Backends& nullBackends() {
  // Never destroyed: a fatal error may show its message while the process exits.
  static NullBackends* backends = new NullBackends;
  return *backends;
}

} // namespace plat
