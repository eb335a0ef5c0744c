/*
 * Adds the system's keyboard and joysticks to the scripted input devices. Key changes enter
 * through noteSystemKey() and are held in one latch shared by the keyboard devices, which read it
 * when they build their state; releaseSystemKeys() empties it. Joysticks are listed by SDL index
 * and opened by that same index, as a game controller if SDL has a mapping and as a plain joystick
 * otherwise. They are available only if the application window was already open when the input
 * system was constructed and SDL's subsystem started.
 */
#include "sdl/SdlInput.h"

#include <algorithm>

#include "null/KeyLatch.h"
#include "null/ScriptedInput.h"
#include "sdl/SdlApi.h"
#include "sdl/SdlAppWindow.h"

namespace plat {

namespace {

// The system's keys by the window's key events rather than by the state at
// the read, so that a tap shorter than a frame is not lost.
KeyLatch g_systemKeys;

class SdlKeyboard final : public ScriptedKeyboard {
 protected:
  void addSystemKeys(uint8_t (&state)[kKeyboardStateSize]) override { g_systemKeys.read(state); }
};

// A game controller reads through the controller mapping (left stick, the
// mapped buttons in their order); any other joystick through its first two
// axes and first 32 buttons.
class SdlJoystickDevice final : public AxisJoystick {
 public:
  // A plain joystick's axis count is held between 0 and 2: a six-axis stick counts as 2, and SDL's
  // negative error result as 0.
  SdlJoystickDevice(SDL_Joystick* joystick, SDL_GameController* controller)
      : AxisJoystick(controller ? 2 : std::min(2, std::max(0, sdlApi().SDL_JoystickNumAxes(joystick)))),
        joystick(joystick),
        controller(controller) {}
  // The device owns its handle. A controller's joystick belongs to the controller, so just one of
  // the two is closed.
  ~SdlJoystickDevice() override {
    if (controller) sdlApi().SDL_GameControllerClose(controller);
    else sdlApi().SDL_JoystickClose(joystick);
  }
  // SDL refreshes all open joysticks here, and the controller reads draw on the same state.
  void poll() override { sdlApi().SDL_JoystickUpdate(); }

 protected:
  bool attached() override { return sdlApi().SDL_JoystickGetAttached(joystick) == SDL_TRUE; }
  int32_t rawAxis(JoystickAxis axis) override {
    if (controller)
      return sdlApi().SDL_GameControllerGetAxis(
          controller, axis == JoystickAxis::X ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
    return sdlApi().SDL_JoystickGetAxis(joystick, int(axis));
  }
  // An index beyond the buttons that the device has reads as not pressed.
  bool button(int index) override {
    if (controller)
      return index < SDL_CONTROLLER_BUTTON_MAX &&
             sdlApi().SDL_GameControllerGetButton(controller, SDL_GameControllerButton(index)) != 0;
    return index < sdlApi().SDL_JoystickNumButtons(joystick) && sdlApi().SDL_JoystickGetButton(joystick, index) != 0;
  }

 private:
  SDL_Joystick* joystick;
  SDL_GameController* controller;
};

class SdlInputSystem final : public ScriptedInputSystem {
 public:
  SdlInputSystem() {
    // The system's joysticks belong to a window of a display.
    if (sdlAppWindow()) bSystemJoysticks = sdlApi().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  ~SdlInputSystem() override {
    // SDL counts subsystem starts, so a quit is made only to match the constructor's successful
    // start.
    if (bSystemJoysticks) sdlApi().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

 protected:
  std::unique_ptr<KeyboardDevice> makeKeyboard() override { return std::make_unique<SdlKeyboard>(); }

  void addSystemJoysticks(std::vector<JoystickInstance>& list) override {
    if (!bSystemJoysticks) return;
    for (int index = 0; index < sdlApi().SDL_NumJoysticks(); ++index) {
      const char* name = sdlApi().SDL_JoystickNameForIndex(index);
      // A mapped controller reports the mapping's name as its product; any other joystick repeats
      // its own name.
      const char* product = sdlApi().SDL_IsGameController(index) ? sdlApi().SDL_GameControllerNameForIndex(index) : name;
      list.push_back({uint32_t(index), name ? name : "", product ? product : ""});
    }
  }

  int32_t createSystemJoystick(uint32_t id, std::unique_ptr<JoystickDevice>& device) override {
    // The id is the SDL index given out by addSystemJoysticks(), checked against the present count
    // because joysticks can be unplugged after the listing.
    if (!bSystemJoysticks || int(id) >= sdlApi().SDL_NumJoysticks()) return InputResult::DeviceNotReg;
    const int index = int(id);
    if (sdlApi().SDL_IsGameController(index)) {
      if (SDL_GameController* controller = sdlApi().SDL_GameControllerOpen(index)) {
        device = std::make_unique<SdlJoystickDevice>(sdlApi().SDL_GameControllerGetJoystick(controller), controller);
        return InputResult::Ok;
      }
    }
    // Also reached when a mapped controller fails to open, which is then tried as a plain
    // joystick.
    SDL_Joystick* joystick = sdlApi().SDL_JoystickOpen(index);
    if (!joystick) return InputResult::DeviceNotReg;
    device = std::make_unique<SdlJoystickDevice>(joystick, nullptr);
    return InputResult::Ok;
  }

 private:
  bool bSystemJoysticks = false;
};

} // namespace

void noteSystemKey(uint8_t code, bool down) { g_systemKeys.set(code, down); }

void releaseSystemKeys() { g_systemKeys.clear(); }

std::unique_ptr<InputSystem> createSdlInputSystem() { return std::make_unique<SdlInputSystem>(); }

} // namespace plat
