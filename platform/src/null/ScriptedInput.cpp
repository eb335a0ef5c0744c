/*
 * Keeps one global set of scripted keys and joysticks, which the free functions change and the
 * devices read afresh in each getState. A device must be acquired while the application has the
 * foreground, and each read checks this again before it touches any input. Joysticks are
 * enumerated first, then opened by the id found there; raw axis positions are turned into the
 * caller's range only when read.
 */
#include "null/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/AppWindowBackend.h"
#include "null/KeyLatch.h"

namespace plat {

namespace {

// A joystick of the test controls.
struct ScriptedJoystick {
  std::string instanceName;
  std::string productName;
  int numAxes = 2;
  int32_t axes[2] = {};
  bool buttons[kJoystickButtons] = {};
  // Cleared when the script drops the joystick, so that a device still open on it reports
  // InputLost.
  bool attached = true;
};

struct ScriptedInput {
  KeyLatch keys;
  // Shared with the open devices: a joystick dropped from this list lives on until its last device
  // is gone.
  std::vector<std::shared_ptr<ScriptedJoystick>> joysticks;
};

ScriptedInput g_scripted;

// Enumeration ids: scripted joysticks by their number with the top bit set,
// the system's by their device index.
constexpr uint32_t kScriptedId = 0x80000000u;

class ScriptedJoystickDevice final : public AxisJoystick {
 public:
  // The base class is initialised before the member, so numAxes is read before the parameter is
  // moved from.
  explicit ScriptedJoystickDevice(std::shared_ptr<ScriptedJoystick> joystick)
      : AxisJoystick(joystick->numAxes), joystick(std::move(joystick)) {}
  void poll() override {}

 protected:
  bool attached() override { return joystick->attached; }
  int32_t rawAxis(JoystickAxis axis) override { return joystick->axes[int(axis)]; }
  bool button(int index) override { return joystick->buttons[index]; }

 private:
  std::shared_ptr<ScriptedJoystick> joystick;
};

// Null for a number outside the list, which makes the setters below ignore unknown joysticks.
ScriptedJoystick* scriptedJoystick(int joystick) {
  if (joystick < 0 || size_t(joystick) >= g_scripted.joysticks.size()) return nullptr;
  return g_scripted.joysticks[size_t(joystick)].get();
}

} // namespace

int32_t ForegroundDevice::acquireDevice() {
  if (!appInputForeground()) return InputResult::OtherAppHasPrio;
  acquired_ = true;
  return InputResult::Ok;
}

int32_t ForegroundDevice::readable() {
  if (!acquired_) return InputResult::NotAcquired;
  if (!appInputForeground()) {
    // Dropping the acquisition here means that coming back to the foreground is not enough. The
    // first read after the loss gives InputLost, later ones NotAcquired, until the device is
    // acquired again.
    acquired_ = false;
    return InputResult::InputLost;
  }
  return InputResult::Ok;
}

int32_t ScriptedKeyboard::getState(uint8_t (&state)[kKeyboardStateSize]) {
  if (const int32_t result = readable(); result != InputResult::Ok) return result;
  // The buffer is cleared first because the scripted keys, and then a subclass's system keys, are
  // laid over it. A failed read returns earlier and leaves the caller's buffer as it was.
  std::fill(std::begin(state), std::end(state), uint8_t(0));
  g_scripted.keys.read(state);
  addSystemKeys(state);
  return InputResult::Ok;
}

int32_t AxisJoystick::setAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) {
  if (!validAxis(axis)) return InputResult::ObjectNotFound;
  // An empty or reversed range is refused, so scaled() can rely on minimum < maximum when it
  // clamps.
  if (minimum >= maximum) return InputResult::InvalidParam;
  settings_[int(axis)].minimum = minimum;
  settings_[int(axis)].maximum = maximum;
  return InputResult::Ok;
}

int32_t AxisJoystick::setAxisDeadZone(JoystickAxis axis, int32_t deadZone) {
  if (!validAxis(axis)) return InputResult::ObjectNotFound;
  // The dead zone is in ten-thousandths of the travel from the centre: 1000 is a tenth of it,
  // 10000 all of it.
  if (deadZone < 0 || deadZone > 10000) return InputResult::InvalidParam;
  settings_[int(axis)].deadZone = deadZone;
  return InputResult::Ok;
}

int32_t AxisJoystick::getState(JoystickState& state) {
  if (const int32_t result = readable(); result != InputResult::Ok) return result;
  // A detached joystick stays acquired, so this result repeats on each read while the application
  // keeps the foreground.
  if (!attached()) return InputResult::InputLost;
  JoystickState next;
  next.x = scaled(JoystickAxis::X);
  next.y = scaled(JoystickAxis::Y);
  for (int b = 0; b < kJoystickButtons; ++b) next.buttons[b] = button(b) ? 0x80 : 0;
  state = next;
  return InputResult::Ok;
}

// Maps a raw position to the axis range, with the travel beyond the dead zone stretched to fill
// each half. With range -1000..1000, dead zone 1000 and raw -16384, travel is -0.5, zone 0.1,
// outside 0.4 / 0.9 = 0.444, and the result -444.
int32_t AxisJoystick::scaled(JoystickAxis axis) {
  const AxisSettings& s = settings_[int(axis)];
  // Summed as doubles, since two large 32-bit limits could overflow as integers.
  const double centre = (double(s.minimum) + double(s.maximum)) / 2.0;
  // An axis the joystick lacks rests at the centre, rounded down: 32767 for 0..65535. A present
  // axis at raw 0 rounds 32767.5 up to 32768.
  if (!validAxis(axis)) return int32_t(std::floor(centre));
  const int32_t raw = rawAxis(axis);
  // The negative side has one step more, so each side gets its own divisor and both ends reach
  // exactly 1 in size.
  const double travel = raw < 0 ? double(raw) / 32768.0 : double(raw) / 32767.0;
  const double zone = double(s.deadZone) / 10000.0;
  const double magnitude = std::fabs(travel);
  // A dead zone of 10000 makes zone 1.0, which no magnitude exceeds, so the division by zero is
  // never reached.
  const double outside = magnitude <= zone ? 0.0 : (magnitude - zone) / (1.0 - zone);
  const double half = (double(s.maximum) - double(s.minimum)) / 2.0;
  const double value = centre + std::copysign(outside, travel) * half;
  return int32_t(std::clamp(std::lround(value), long(s.minimum), long(s.maximum)));
}

int32_t ScriptedInputSystem::createKeyboard(std::unique_ptr<KeyboardDevice>& device) {
  // Made through the virtual makeKeyboard, so a subclass can supply its own keyboard without
  // overriding this method.
  device = makeKeyboard();
  return InputResult::Ok;
}

std::unique_ptr<KeyboardDevice> ScriptedInputSystem::makeKeyboard() { return std::make_unique<ScriptedKeyboard>(); }

std::vector<JoystickInstance> ScriptedInputSystem::enumerateJoysticks() {
  std::vector<JoystickInstance> list;
  for (size_t k = 0; k < g_scripted.joysticks.size(); ++k) {
    const ScriptedJoystick& j = *g_scripted.joysticks[k];
    // The second scripted joystick, for example, gets id 0x80000001; createJoystick strips the top
    // bit to find index 1 again.
    list.push_back({kScriptedId | uint32_t(k), j.instanceName, j.productName});
  }
  addSystemJoysticks(list);
  return list;
}

int32_t ScriptedInputSystem::createJoystick(const JoystickInstance& instance,
                                            std::unique_ptr<JoystickDevice>& device) {
  // Emptied first, so a scripted id that is no longer listed leaves no old device behind.
  device.reset();
  if (instance.id & kScriptedId) {
    const size_t k = instance.id & ~kScriptedId;
    if (k >= g_scripted.joysticks.size()) return InputResult::DeviceNotReg;
    device = std::make_unique<ScriptedJoystickDevice>(g_scripted.joysticks[k]);
    return InputResult::Ok;
  }
  return createSystemJoystick(instance.id, device);
}

void setScriptedKey(uint8_t code, bool down) { g_scripted.keys.set(code, down); }

void releaseScriptedKeys() { g_scripted.keys.clear(); }

int addScriptedJoystick(const std::string& instanceName, const std::string& productName, int numAxes) {
  auto joystick = std::make_shared<ScriptedJoystick>();
  joystick->instanceName = instanceName;
  joystick->productName = productName;
  // Two is the limit because the axes and settings_ arrays have two slots each.
  joystick->numAxes = std::clamp(numAxes, 0, 2);
  g_scripted.joysticks.push_back(std::move(joystick));
  // The returned number is what the axis and button setters take; it holds until
  // clearScriptedInput, after which numbering restarts at 0.
  return int(g_scripted.joysticks.size()) - 1;
}

void setScriptedJoystickAxis(int joystick, JoystickAxis axis, int32_t value) {
  if (ScriptedJoystick* j = scriptedJoystick(joystick); j && int(axis) < 2)
    j->axes[int(axis)] = std::clamp<int32_t>(value, -32768, 32767);
}

void setScriptedJoystickButton(int joystick, int button, bool down) {
  if (ScriptedJoystick* j = scriptedJoystick(joystick); j && button >= 0 && button < kJoystickButtons)
    j->buttons[button] = down;
}

void clearScriptedInput() {
  g_scripted.keys.clear();
  // Must come before the list is cleared, since the open devices can be told of the loss only
  // through these shared objects.
  for (auto& joystick : g_scripted.joysticks) joystick->attached = false;
  g_scripted.joysticks.clear();
}

} // namespace plat
