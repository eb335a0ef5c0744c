/*
 * Tests the platform layer's keyboard and joystick devices directly, by their result codes and the
 * states they fill in. A device comes from the input system, must be acquired while a window is
 * open, and can be read after that. Scripted keys, axes and buttons stand in for hardware; they
 * and the window belong to plat rather than to a test, so the teardown clears them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "plat/App.h"
#include "plat/Input.h"
#include "support/ScopedEnv.h"

namespace PlatformInputTest {

namespace {

using plat::InputResult::DeviceNotReg;
using plat::InputResult::InvalidParam;
using plat::InputResult::NotAcquired;
using plat::InputResult::ObjectNotFound;
using plat::InputResult::Ok;
using plat::InputResult::OtherAppHasPrio;
using plat::JoystickAxis;

class PlatformInput : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use system without a
  // null check.
  void SetUp() override { ASSERT_EQ(plat::createInputSystem(system), Ok); }
  // Devices are locals of the test bodies and are already destroyed when this runs, so the system
  // goes after them.
  void TearDown() override {
    system.reset();
    plat::clearScriptedInput();
    plat::destroyAppWindow();
  }
  void openWindow() { ASSERT_TRUE(plat::createAppWindow("input", 0, 0, 64, 64)) << plat::appWindowError(); }
  std::unique_ptr<plat::JoystickDevice> joystick(int numAxes = 2) {
    plat::addScriptedJoystick("Pad", "Gamepad", numAxes);
    std::unique_ptr<plat::JoystickDevice> device;
    // EXPECT is used because ASSERT needs a function returning void. Callers therefore check the
    // returned pointer for null themselves. back() picks the pad just added.
    EXPECT_EQ(system->createJoystick(system->enumerateJoysticks().back(), device), Ok);
    return device;
  }

  // Members are built before SetUp() runs, so both variables are in place when the input system is
  // created, and they outlast it on the way out.
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  ScopedEnv noScript{"ZK5_SCRIPT", nullptr};
  std::unique_ptr<plat::InputSystem> system;
};

TEST_F(PlatformInput, DevicesReadOnlyOnceAcquiredWhileTheWindowIsInFront) {
  std::unique_ptr<plat::KeyboardDevice> keyboard;
  ASSERT_EQ(system->createKeyboard(keyboard), Ok);
  uint8_t state[plat::kKeyboardStateSize];
  // 7 is neither of the values a read stores here, 0 and 0x80, so a table that was written to
  // would show.
  std::fill(std::begin(state), std::end(state), uint8_t(7));
  EXPECT_EQ(keyboard->acquire(), OtherAppHasPrio) << "no window";
  EXPECT_EQ(keyboard->getState(state), NotAcquired);
  EXPECT_EQ(state[0], 7) << "a failed read leaves the table alone";

  openWindow();
  plat::setScriptedKey(0xC8, true);
  // Opening the window does not acquire the device, and the attempt that failed earlier is not
  // made up for: acquire() has to be called again.
  EXPECT_EQ(keyboard->getState(state), NotAcquired);
  EXPECT_EQ(keyboard->acquire(), Ok);
  ASSERT_EQ(keyboard->getState(state), Ok);
  for (int code = 0; code < plat::kKeyboardStateSize; ++code) EXPECT_EQ(state[code], code == 0xC8 ? 0x80 : 0) << code;
  keyboard->unacquire();
  EXPECT_EQ(keyboard->getState(state), NotAcquired);
}

TEST_F(PlatformInput, AxesScaleToTheirRangeOutsideTheDeadZone) {
  openWindow();
  auto device = joystick();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->acquire(), Ok);
  EXPECT_EQ(device->setAxisRange(JoystickAxis::X, 0, 100), Ok);
  EXPECT_EQ(device->setAxisRange(JoystickAxis::Y, -1000, 1000), Ok);
  EXPECT_EQ(device->setAxisDeadZone(JoystickAxis::Y, 10000), Ok);
  struct Case {
    int32_t raw;
    int32_t x, y;
  } const cases[] = {{0, 50, 0}, {-32768, 0, 0}, {32767, 100, 0}, {-16384, 25, 0}, {99999, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    plat::setScriptedJoystickAxis(0, JoystickAxis::X, c.raw);
    plat::setScriptedJoystickAxis(0, JoystickAxis::Y, c.raw);
    plat::JoystickState state;
    device->poll();
    ASSERT_EQ(device->getState(state), Ok);
    EXPECT_EQ(state.x, c.x);
    EXPECT_EQ(state.y, c.y) << "a whole-travel dead zone always reads the centre";
  }
}

TEST_F(PlatformInput, SettingsTheDeviceCannotTakeAreRefused) {
  // The pad has one axis, so Y is refused for being absent although its values are valid. For X
  // the values are at fault: a range without width, and dead zones one step outside 0 to 10000.
  auto device = joystick(1);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->setAxisRange(JoystickAxis::X, 5, 5), InvalidParam);
  EXPECT_EQ(device->setAxisDeadZone(JoystickAxis::X, 10001), InvalidParam);
  EXPECT_EQ(device->setAxisDeadZone(JoystickAxis::X, -1), InvalidParam);
  EXPECT_EQ(device->setAxisRange(JoystickAxis::Y, -1000, 1000), ObjectNotFound);
  EXPECT_EQ(device->setAxisDeadZone(JoystickAxis::Y, 0), ObjectNotFound);
}

TEST_F(PlatformInput, ScriptedJoysticksAreListedAndGoneOnceCleared) {
  plat::addScriptedJoystick("Left pad", "Gamepad");
  plat::addScriptedJoystick("Right pad", "Gamepad");
  // The list is a copy held by the test. It outlives the clearing below, which is how an entry for
  // a vanished pad can be handed to createJoystick().
  const std::vector<plat::JoystickInstance> list = system->enumerateJoysticks();
  ASSERT_EQ(list.size(), 2u) << "a headless run lists no joystick of the system";
  EXPECT_EQ(list[0].instanceName, "Left pad");
  EXPECT_EQ(list[1].instanceName, "Right pad");
  EXPECT_EQ(list[1].productName, "Gamepad");

  openWindow();
  std::unique_ptr<plat::JoystickDevice> device;
  ASSERT_EQ(system->createJoystick(list[1], device), Ok);
  ASSERT_EQ(device->acquire(), Ok);
  // Joystick 1 is the second pad added, matching list[1]. Scripted indices and the enumeration
  // have to count alike.
  plat::setScriptedJoystickButton(1, 31, true);
  plat::JoystickState state;
  ASSERT_EQ(device->getState(state), Ok);
  EXPECT_EQ(state.buttons[31], 0x80);
  EXPECT_EQ(state.buttons[0], 0);

  plat::clearScriptedInput();
  EXPECT_TRUE(system->enumerateJoysticks().empty());
  EXPECT_NE(device->getState(state), Ok) << "unplugged";
  // The failed read leaves the caller's state as it was, so the old button value is still there.
  // Callers must look at the result, not at the state.
  EXPECT_EQ(state.buttons[31], 0x80);
  // device still holds the earlier joystick here; a failed creation resets it to null instead of
  // leaving the old one in place.
  EXPECT_EQ(system->createJoystick(list[1], device), DeviceNotReg);
  EXPECT_EQ(device, nullptr);
}

} // namespace

}  // namespace PlatformInputTest
