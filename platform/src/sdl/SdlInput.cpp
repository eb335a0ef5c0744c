#include "sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "null/KeyLatch.h"
#include "null/ScriptedInput.h"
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
  SdlJoystickDevice(SDL_Joystick* joystick, SDL_GameController* controller)
      : AxisJoystick(controller ? 2 : std::min(2, std::max(0, SDL_JoystickNumAxes(joystick)))),
        joystick(joystick),
        controller(controller) {}
  ~SdlJoystickDevice() override {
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

class SdlInputSystem final : public ScriptedInputSystem {
 public:
  SdlInputSystem() {
    // The system's joysticks belong to a window of a display.
    if (sdlAppWindow()) bSystemJoysticks = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  ~SdlInputSystem() override {
    if (bSystemJoysticks) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

 protected:
  std::unique_ptr<KeyboardDevice> makeKeyboard() override { return std::make_unique<SdlKeyboard>(); }

  void addSystemJoysticks(std::vector<JoystickInstance>& list) override {
    if (!bSystemJoysticks) return;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      const char* name = SDL_JoystickNameForIndex(index);
      const char* product = SDL_IsGameController(index) ? SDL_GameControllerNameForIndex(index) : name;
      list.push_back({uint32_t(index), name ? name : "", product ? product : ""});
    }
  }

  int32_t createSystemJoystick(uint32_t id, std::unique_ptr<JoystickDevice>& device) override {
    if (!bSystemJoysticks || int(id) >= SDL_NumJoysticks()) return InputResult::DeviceNotReg;
    const int index = int(id);
    if (SDL_IsGameController(index)) {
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

} // namespace

void noteSystemKey(uint8_t code, bool down) { g_systemKeys.set(code, down); }

void releaseSystemKeys() { g_systemKeys.clear(); }

std::unique_ptr<InputSystem> createSdlInputSystem() { return std::make_unique<SdlInputSystem>(); }

} // namespace plat
