#pragma once
// The scripted input devices: the keys, joysticks and focus that tests and the
// input script set (plat/Input.h), and the input system of a headless run,
// which has only these. The system's input system (sdl/SdlInput) builds on it
// and adds the keys and joysticks of the system.

#include <memory>
#include <vector>

#include "plat/Input.h"

namespace plat {

// Every scripted key up at once, with no press or release left to read.
void releaseScriptedKeys();

// Acquisition as the foreground cooperative level has it: a device can be
// taken only while the window is in front, and it is lost when the window goes
// to the background.
class ForegroundDevice {
 public:
  int32_t acquireDevice();
  void unacquireDevice() { acquired_ = false; }
  // Ok while the device may be read.
  int32_t readable();

 private:
  bool acquired_ = false;
};

// The keyboard of the scripted keys; a subclass adds the keys held down on the
// system's keyboard.
class ScriptedKeyboard : public KeyboardDevice, protected ForegroundDevice {
 public:
  int32_t acquire() override { return acquireDevice(); }
  void unacquire() override { unacquireDevice(); }
  int32_t getState(uint8_t (&state)[kKeyboardStateSize]) override;

 protected:
  // Marks the keys that the system holds down; none here.
  virtual void addSystemKeys(uint8_t (&)[kKeyboardStateSize]) {}
};

// The axis arithmetic and acquisition shared by every joystick; subclasses
// give the raw positions (-32768..32767) and buttons.
class AxisJoystick : public JoystickDevice, protected ForegroundDevice {
 public:
  explicit AxisJoystick(int numAxes) : numAxes_(numAxes) {}

  int32_t acquire() override { return acquireDevice(); }
  void unacquire() override { unacquireDevice(); }
  int32_t setAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) override;
  int32_t setAxisDeadZone(JoystickAxis axis, int32_t deadZone) override;
  int32_t getState(JoystickState& state) override;

 protected:
  virtual bool attached() = 0;
  virtual int32_t rawAxis(JoystickAxis axis) = 0;
  virtual bool button(int index) = 0;

 private:
  struct AxisSettings {
    int32_t minimum = 0;
    int32_t maximum = 65535;
    int32_t deadZone = 0;
  };

  bool validAxis(JoystickAxis axis) const { return int(axis) < numAxes_; }
  int32_t scaled(JoystickAxis axis);

  int numAxes_;
  AxisSettings settings_[2];
};

// The scripted keyboard and joysticks; a subclass adds the system's keyboard
// and joysticks after them.
class ScriptedInputSystem : public InputSystem {
 public:
  int32_t createKeyboard(std::unique_ptr<KeyboardDevice>& device) override;
  std::vector<JoystickInstance> enumerateJoysticks() override;
  int32_t createJoystick(const JoystickInstance& instance, std::unique_ptr<JoystickDevice>& device) override;

 protected:
  virtual std::unique_ptr<KeyboardDevice> makeKeyboard();
  // Appends the system's joysticks, with ids below 0x80000000; none here.
  virtual void addSystemJoysticks(std::vector<JoystickInstance>&) {}
  // Opens one of them: Ok, or DeviceNotReg when it is gone.
  virtual int32_t createSystemJoystick(uint32_t, std::unique_ptr<JoystickDevice>&) {
    return InputResult::DeviceNotReg;
  }
};

} // namespace plat
