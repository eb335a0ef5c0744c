/*
 * Provides keyboard and joystick devices that are read by polling and combine SDL's input with
 * input set by test controls. The scripted setters write into g_scripted, and the devices look
 * there whenever their state is read. A device must be acquired while the window is in front, and
 * it is lost when a read finds the window in the background. Joysticks are listed by
 * enumerateJoysticks and opened by createJoystick with an id from that list; AxisJoystick then
 * maps raw positions to the range and dead zone that the program chose.
 */
#include "plat/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "plat/App.h"
#include "sdl/SdlAppWindow.h"
#include "sdl/SdlKeys.h"

namespace plat {

namespace {

// A joystick of the test controls.
struct ScriptedJoystick {
  std::string instanceName;
  std::string productName;
  int numAxes = 2;
  int32_t axes[2] = {};
  bool buttons[kJoystickButtons] = {};
  // Cleared by clearScriptedInput, which open devices notice as an unplugged joystick.
  bool attached = true;
};

struct ScriptedInput {
  bool keys[kKeyboardStateSize] = {};
  // Shared with the open devices, so a joystick removed from this list lives on until its last
  // device is gone.
  std::vector<std::shared_ptr<ScriptedJoystick>> joysticks;
};

ScriptedInput g_scripted;

// Enumeration ids: scripted joysticks by their number with the top bit set,
// the system's by their device index.
constexpr uint32_t kScriptedId = 0x80000000u;

bool validAxis(JoystickAxis axis, int numAxes) { return int(axis) < numAxes; }

// Acquisition as the foreground cooperative level has it: a device can be
// taken only while the window is in front, and it is lost when the window goes
// to the background.
class ForegroundDevice {
 public:
  int32_t acquireDevice() {
    if (!sdlInputForeground()) return InputResult::OtherAppHasPrio;
    acquired = true;
    return InputResult::Ok;
  }
  void unacquireDevice() { acquired = false; }
  // Ok while the device may be read.
  int32_t readable() {
    // A lost device reports InputLost once. The flag is cleared at that point, so later reads give
    // NotAcquired until acquire succeeds again, even if the window is back in front.
    if (!acquired) return InputResult::NotAcquired;
    if (!sdlInputForeground()) {
      acquired = false;
      return InputResult::InputLost;
    }
    return InputResult::Ok;
  }

 private:
  bool acquired = false;
};

class SdlKeyboard final : public KeyboardDevice, ForegroundDevice {
 public:
  int32_t acquire() override { return acquireDevice(); }
  void unacquire() override { unacquireDevice(); }

  int32_t getState(uint8_t (&state)[kKeyboardStateSize]) override {
    // On failure the caller's array is left as it was.
    if (const int32_t result = readable(); result != InputResult::Ok) return result;
    std::fill(std::begin(state), std::end(state), uint8_t(0));
    for (int code = 0; code < kKeyboardStateSize; ++code)
      if (g_scripted.keys[code]) state[code] = 0x80;
    // Real keys are added to the scripted ones, so a key is down if either source holds it. A
    // headless run sees scripted keys only.
    if (!isHeadlessRun()) {
      int count = 0;
      const Uint8* pressed = SDL_GetKeyboardState(&count);
      for (int scancode = 0; scancode < count; ++scancode) {
        if (!pressed[scancode]) continue;
        // Scancodes without a code give 0 and are skipped. Several scancodes may share a code, and
        // one held key is enough to set it.
        if (const uint8_t code = directInputCodeForScancode(scancode)) state[code] = 0x80;
      }
    }
    return InputResult::Ok;
  }
};

// The axis arithmetic and acquisition shared by every joystick; subclasses
// give the raw positions (-32768..32767) and buttons.
class AxisJoystick : public JoystickDevice, ForegroundDevice {
 public:
  explicit AxisJoystick(int numAxes) : numAxes(numAxes) {}

  int32_t acquire() override { return acquireDevice(); }
  void unacquire() override { unacquireDevice(); }

  int32_t setAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) override {
    if (!validAxis(axis, numAxes)) return InputResult::ObjectNotFound;
    // The clamp at the end of scaled needs a lower bound that does not exceed the upper one.
    if (minimum >= maximum) return InputResult::InvalidParam;
    settings[int(axis)].minimum = minimum;
    settings[int(axis)].maximum = maximum;
    return InputResult::Ok;
  }

  int32_t setAxisDeadZone(JoystickAxis axis, int32_t deadZone) override {
    if (!validAxis(axis, numAxes)) return InputResult::ObjectNotFound;
    // The dead zone is counted in ten-thousandths of the travel from the centre, so 2500 ignores
    // the inner quarter.
    if (deadZone < 0 || deadZone > 10000) return InputResult::InvalidParam;
    settings[int(axis)].deadZone = deadZone;
    return InputResult::Ok;
  }

  int32_t getState(JoystickState& state) override {
    if (const int32_t result = readable(); result != InputResult::Ok) return result;
    // An unplugged joystick also gives InputLost, but it stays acquired, so each further read
    // reports the same until the device is replaced.
    if (!attached()) return InputResult::InputLost;
    // The caller's state is replaced as a whole, and only after all the checks have passed.
    JoystickState next;
    next.x = scaled(JoystickAxis::X);
    next.y = scaled(JoystickAxis::Y);
    for (int b = 0; b < kJoystickButtons; ++b) next.buttons[b] = button(b) ? 0x80 : 0;
    state = next;
    return InputResult::Ok;
  }

 protected:
  virtual bool attached() = 0;
  // Called only for axes below numAxes, because scaled answers for a missing axis itself.
  virtual int32_t rawAxis(JoystickAxis axis) = 0;
  // Called with every index below kJoystickButtons, so an implementation must answer false for
  // buttons that its device lacks.
  virtual bool button(int index) = 0;

 private:
  struct AxisSettings {
    int32_t minimum = 0;
    int32_t maximum = 65535;
    int32_t deadZone = 0;
  };

  // Maps a raw position to the program's range. With a range of -1000 to 1000, a dead zone of 1000
  // and a raw value of 16384, travel is about 0.5, of which (0.5 - 0.1) / 0.9 = 0.444 lies outside
  // the zone, and the result is 444.
  int32_t scaled(JoystickAxis axis) {
    const AxisSettings& s = settings[int(axis)];
    // The sums are done in double because the ends of the range may be too far apart for 32 bits.
    const double centre = (double(s.minimum) + double(s.maximum)) / 2.0;
    // A missing axis rests at the centre. setAxisRange refuses it, so its range is still the
    // default and this gives 32767.
    if (!validAxis(axis, numAxes)) return int32_t(std::floor(centre));
    const int32_t raw = rawAxis(axis);
    // The raw range reaches one step further down than up; dividing each side by its own limit
    // makes both ends exactly 1 in size.
    const double travel = raw < 0 ? double(raw) / 32768.0 : double(raw) / 32767.0;
    const double zone = double(s.deadZone) / 10000.0;
    const double magnitude = std::fabs(travel);
    // Measuring from the edge of the zone makes the value start at the centre without a jump and
    // still reach the end of the range. A zone of 10000 never gets to the division by zero,
    // because no magnitude exceeds 1.
    const double outside = magnitude <= zone ? 0.0 : (magnitude - zone) / (1.0 - zone);
    const double half = (double(s.maximum) - double(s.minimum)) / 2.0;
    const double value = centre + std::copysign(outside, travel) * half;
    return int32_t(std::clamp(std::lround(value), long(s.minimum), long(s.maximum)));
  }

  int numAxes;
  AxisSettings settings[2];
};

class ScriptedJoystickDevice final : public AxisJoystick {
 public:
  explicit ScriptedJoystickDevice(std::shared_ptr<ScriptedJoystick> joystick)
      : AxisJoystick(joystick->numAxes), joystick(std::move(joystick)) {}
  // The setters change the shared joystick directly, so there is nothing to fetch.
  void poll() override {}

 protected:
  bool attached() override { return joystick->attached; }
  int32_t rawAxis(JoystickAxis axis) override { return joystick->axes[int(axis)]; }
  bool button(int index) override { return joystick->buttons[index]; }

 private:
  std::shared_ptr<ScriptedJoystick> joystick;
};

// A game controller reads through the controller mapping (left stick, the
// mapped buttons in their order); any other joystick through its first two
// axes and first 32 buttons.
class SdlJoystickDevice final : public AxisJoystick {
 public:
  // Takes ownership of the open handle. With a controller, joystick is the handle inside it;
  // otherwise controller is null.
  SdlJoystickDevice(SDL_Joystick* joystick, SDL_GameController* controller)
      : AxisJoystick(controller ? 2 : std::min(2, std::max(0, SDL_JoystickNumAxes(joystick)))),
        joystick(joystick),
        controller(controller) {}
  ~SdlJoystickDevice() override {
    // Closing the controller also releases its joystick, so exactly one of the two is closed.
    if (controller) SDL_GameControllerClose(controller);
    else SDL_JoystickClose(joystick);
  }
  void poll() override { SDL_JoystickUpdate(); }

 protected:
  bool attached() override { return SDL_JoystickGetAttached(joystick) == SDL_TRUE; }
  int32_t rawAxis(JoystickAxis axis) override {
    if (controller)
      return SDL_GameControllerGetAxis(
          controller, axis == JoystickAxis::X ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
    return SDL_JoystickGetAxis(joystick, int(axis));
  }
  bool button(int index) override {
    if (controller)
      return index < SDL_CONTROLLER_BUTTON_MAX &&
             SDL_GameControllerGetButton(controller, SDL_GameControllerButton(index)) != 0;
    return index < SDL_JoystickNumButtons(joystick) && SDL_JoystickGetButton(joystick, index) != 0;
  }

 private:
  SDL_Joystick* joystick;
  SDL_GameController* controller;
};

// Whether the system's joysticks are used is settled in the constructor: an input system made
// before the window offers scripted ones only, for as long as it lives.
class SdlInputSystem final : public InputSystem {
 public:
  SdlInputSystem() {
    // The system's joysticks belong to a window of a display.
    if (appWindowExists() && !isHeadlessRun())
      bSystemJoysticks = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  ~SdlInputSystem() override {
    // Undoes only a start that succeeded, since SDL counts the starts and quits of a subsystem.
    if (bSystemJoysticks) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  int32_t createKeyboard(std::unique_ptr<KeyboardDevice>& device) override {
    device = std::make_unique<SdlKeyboard>();
    return InputResult::Ok;
  }

  // Scripted joysticks come first; the second of them has the id 0x80000001. A system id is just
  // the current device index, so it can mean another device once one is plugged in or removed.
  std::vector<JoystickInstance> enumerateJoysticks() override {
    std::vector<JoystickInstance> list;
    for (size_t k = 0; k < g_scripted.joysticks.size(); ++k) {
      const ScriptedJoystick& j = *g_scripted.joysticks[k];
      list.push_back({kScriptedId | uint32_t(k), j.instanceName, j.productName});
    }
    if (!bSystemJoysticks) return list;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      const char* name = SDL_JoystickNameForIndex(index);
      const char* product = SDL_IsGameController(index) ? SDL_GameControllerNameForIndex(index) : name;
      // SDL may return null for a name, and a string cannot be built from that.
      list.push_back({uint32_t(index), name ? name : "", product ? product : ""});
    }
    return list;
  }

  int32_t createJoystick(const JoystickInstance& instance, std::unique_ptr<JoystickDevice>& device) override {
    // Whatever fails below, the caller is left with an empty pointer and not with its former
    // device.
    device.reset();
    if (instance.id & kScriptedId) {
      const size_t k = instance.id & ~kScriptedId;
      if (k >= g_scripted.joysticks.size()) return InputResult::DeviceNotReg;
      device = std::make_unique<ScriptedJoystickDevice>(g_scripted.joysticks[k]);
      return InputResult::Ok;
    }
    // The top bit is clear at this point, so the id fits an int without turning negative.
    if (!bSystemJoysticks || int(instance.id) >= SDL_NumJoysticks()) return InputResult::DeviceNotReg;
    const int index = int(instance.id);
    if (SDL_IsGameController(index)) {
      // If opening it as a controller fails, the code goes on and tries it as a plain joystick.
      if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
        device = std::make_unique<SdlJoystickDevice>(SDL_GameControllerGetJoystick(controller), controller);
        return InputResult::Ok;
      }
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return InputResult::DeviceNotReg;
    device = std::make_unique<SdlJoystickDevice>(joystick, nullptr);
    return InputResult::Ok;
  }

 private:
  bool bSystemJoysticks = false;
};

// Gives null for a number that is not in the list, and the setters then do nothing.
ScriptedJoystick* scriptedJoystick(int joystick) {
  if (joystick < 0 || size_t(joystick) >= g_scripted.joysticks.size()) return nullptr;
  return g_scripted.joysticks[size_t(joystick)].get();
}

} // namespace

int32_t createInputSystem(std::unique_ptr<InputSystem>& system) {
  system = std::make_unique<SdlInputSystem>();
  return InputResult::Ok;
}

void setScriptedKey(uint8_t code, bool down) { g_scripted.keys[code] = down; }

int addScriptedJoystick(const std::string& instanceName, const std::string& productName, int numAxes) {
  auto joystick = std::make_shared<ScriptedJoystick>();
  joystick->instanceName = instanceName;
  joystick->productName = productName;
  // The axes array has two entries, so a larger count must not reach the devices.
  joystick->numAxes = std::clamp(numAxes, 0, 2);
  g_scripted.joysticks.push_back(std::move(joystick));
  // Numbers count from 0 in the order of adding, and start again at 0 after clearScriptedInput.
  return int(g_scripted.joysticks.size()) - 1;
}

void setScriptedJoystickAxis(int joystick, JoystickAxis axis, int32_t value) {
  // The clamp keeps the value in the raw range that AxisJoystick expects; 40000 is stored as
  // 32767.
  if (ScriptedJoystick* j = scriptedJoystick(joystick); j && int(axis) < 2)
    j->axes[int(axis)] = std::clamp<int32_t>(value, -32768, 32767);
}

void setScriptedJoystickButton(int joystick, int button, bool down) {
  if (ScriptedJoystick* j = scriptedJoystick(joystick); j && button >= 0 && button < kJoystickButtons)
    j->buttons[button] = down;
}

void clearScriptedInput() {
  std::fill(std::begin(g_scripted.keys), std::end(g_scripted.keys), false);
  // This has to happen before the list is cleared: devices still hold these joysticks, and the
  // flag is what makes their next read report InputLost.
  for (auto& joystick : g_scripted.joysticks) joystick->attached = false;
  g_scripted.joysticks.clear();
}

} // namespace plat
