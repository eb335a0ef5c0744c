#pragma once
// The keyboard and the joysticks, read as states rather than events.
//
// The keyboard is a table of 256 bytes by DirectInput key code (the PC
// keyboard's set-1 scan codes, the extended keys at 0x80 and above); bit 0x80
// of a byte is set while the key is down. Held keys are simply down: the
// system's key repeat never shows in the table. Joysticks report two axes
// scaled to a range of the caller's choice, with a dead zone around the
// centre that reads as the centre, and 32 buttons.
//
// Devices work only while the program's window is in front: a device must be
// acquired first, acquiring fails while the window is in the background, and
// a read then fails until the device is acquired again. The caller keeps the
// states of its last good read meanwhile.
//
// Headless runs (ZK5_HEADLESS=1) have no joysticks of the system and no keys
// of their own; scripted states stand in (below). The scripted keys of
// ZK5_SCRIPT reach the keyboard table as the window queues them, and its
// scripted focus changes decide whether the window counts as in front for
// these devices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Result codes, the values of the DirectInput codes of the same meaning.
namespace InputResult {
constexpr int32_t Ok = 0;                                  // DI_OK
constexpr int32_t NotAcquired = int32_t(0x8007000Cu);      // DIERR_NOTACQUIRED
constexpr int32_t InputLost = int32_t(0x8007001Eu);        // DIERR_INPUTLOST
constexpr int32_t OtherAppHasPrio = int32_t(0x80070005u);  // DIERR_OTHERAPPHASPRIO
constexpr int32_t InvalidParam = int32_t(0x80070057u);     // DIERR_INVALIDPARAM
constexpr int32_t ObjectNotFound = int32_t(0x80070002u);   // DIERR_OBJECTNOTFOUND
constexpr int32_t DeviceNotReg = int32_t(0x80040154u);     // DIERR_DEVICENOTREG
} // namespace InputResult

constexpr int kKeyboardStateSize = 256;
constexpr int kJoystickButtons = 32;

enum class JoystickAxis : uint8_t { X, Y };

// One attached game controller as the enumeration lists it.
struct JoystickInstance {
  uint32_t id = 0;           // names the device to createJoystickDevice
  std::string instanceName;  // UTF-8
  std::string productName;
};

struct JoystickState {
  int32_t x = 0;  // in the set range; the range's centre inside the dead zone
  int32_t y = 0;
  uint8_t buttons[kJoystickButtons] = {};  // 0x80 while held
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Ok, or OtherAppHasPrio while the window is not in front (or there is none).
  virtual int32_t acquire() = 0;
  virtual void unacquire() = 0;
};

class KeyboardDevice : public InputDevice {
 public:
  // Ok and the whole table; otherwise NotAcquired or InputLost and the table untouched.
  virtual int32_t getState(uint8_t (&state)[kKeyboardStateSize]) = 0;
};

class JoystickDevice : public InputDevice {
 public:
  // Ok, or ObjectNotFound when the device has no such axis, InvalidParam when
  // minimum is not below maximum. The range starts as 0..65535.
  virtual int32_t setAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) = 0;
  // The dead zone in ten-thousandths of the travel from the centre (0..10000):
  // inside it the axis reads as the centre, outside it the rest of the travel
  // spans the rest of the range; it starts at 0. Ok, ObjectNotFound or
  // InvalidParam.
  virtual int32_t setAxisDeadZone(JoystickAxis axis, int32_t deadZone) = 0;
  // Brings the device's state up to date.
  virtual void poll() = 0;
  // Ok and the state; otherwise NotAcquired or InputLost (also once the device
  // is unplugged) and the state untouched.
  virtual int32_t getState(JoystickState& state) = 0;
};

// The input system. One exists at a time; the devices it made must be deleted
// before it is.
class InputSystem {
 public:
  virtual ~InputSystem() = default;
  // Ok and the keyboard, or a failure code and nullptr.
  virtual int32_t createKeyboard(std::unique_ptr<KeyboardDevice>& device) = 0;
  // The attached game controllers: the scripted ones, then (with a window of a
  // display) the system's own.
  virtual std::vector<JoystickInstance> enumerateJoysticks() = 0;
  // Ok and the device, or DeviceNotReg (it is gone) and nullptr.
  virtual int32_t createJoystick(const JoystickInstance& instance, std::unique_ptr<JoystickDevice>& device) = 0;
};

// Ok and the input system, or a failure code and nullptr.
int32_t createInputSystem(std::unique_ptr<InputSystem>& system);

// Scripted states, for tests and headless runs. They hold until changed or
// cleared, across input systems; opening a window releases the scripted keys.
void setScriptedKey(uint8_t code, bool down);
// Adds a joystick that the enumeration lists before the system's own; its
// number (from 0) names it below. It has numAxes axes (0 to 2: X, then Y) and
// its axes rest at the centre.
int addScriptedJoystick(const std::string& instanceName, const std::string& productName, int numAxes = 2);
// value: the raw axis position, -32768..32767 (clamped).
void setScriptedJoystickAxis(int joystick, JoystickAxis axis, int32_t value);
void setScriptedJoystickButton(int joystick, int button, bool down);
// No scripted key is down and no scripted joystick is attached any more; devices
// made for scripted joysticks read as unplugged.
void clearScriptedInput();

} // namespace plat
