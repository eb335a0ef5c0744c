#pragma once
// The backends of a run: the system's (a window of a display with its
// presenter, the display's adapter, the audio devices, the system's keyboard
// and joysticks, message boxes) or the null ones of a headless run (a window
// without a display and a presenter that shows nothing, a synthesised adapter,
// a null audio output, scripted input only, messages on standard error).
// runBackends() is the one place that chooses; each service asks it as it
// starts.

#include <memory>
#include <string>
#include <vector>

namespace plat {

class AppWindowBackend;
class AudioOutput;
class InputSystem;
struct AudioDeviceInfo;
struct GfxAdapterFacts;

class Backends {
 public:
  virtual ~Backends() = default;

  virtual std::unique_ptr<AppWindowBackend> createWindow() = 0;
  // The display adapter's modes, desktop mode and work area; false when there
  // is none to ask (the drawing system synthesises them). driver: its name.
  virtual bool adapterFacts(GfxAdapterFacts& facts, std::string& driver) = 0;
  // Appends the audio outputs after the silent device 0, the default first.
  virtual void listAudioOutputs(std::vector<AudioDeviceInfo>& devices) = 0;
  // The output of a device listed above: number 1 is the default one.
  virtual std::unique_ptr<AudioOutput> createAudioOutput(int32_t device, const AudioDeviceInfo& info) = 0;
  virtual std::unique_ptr<InputSystem> createInputSystem() = 0;
  // Shows a modal message box; false when none can be shown.
  virtual bool showMessageBox(const std::string& title, const std::string& text) = 0;
};

// The null backends when the run is headless (ZK5_HEADLESS=1), else the
// system's; read again at every call, so that each service follows the setting
// in force when it starts.
Backends& runBackends();

} // namespace plat
