/*
 * Plays scripted joysticks to the input service and checks which it takes, how sticks and buttons
 * become key codes and what the configuration changes. A test scripts its devices, and where
 * needed writes the configuration, before it calls build(), because joysticks are looked for only
 * while the service is constructed. Later axis and button changes reach the service's state with
 * the next poll(). A joystick's codes form one block, with up, down, left and right first and the
 * buttons from offset 16.
 */
#include "input/InputFixture.h"

namespace JoystickTest {

namespace {

using plat::JoystickAxis;

// Its SetUp opens the window without building the service, so engine stays null and input() and
// poll() must wait for build().
class JoystickTest : public InputTest {
 protected:
  // The joysticks are found when the engine is built.
  void SetUp() override { openWindow(""); }
  // Blocks are 48 codes long from 256 on: joystick 0 has 256 to 303, with its first button at 256
  // + 16 = 272, and joystick 1 starts at 304.
  int block(int joystick) const {
    return QelInput::JOYSTICK_FIRST_CODE + QelInput::JOYSTICK_BLOCK_SIZE * joystick;
  }
  // Takes raw positions from -32768 to 32767, negative for left and up.
  void stick(int joystick, int32_t x, int32_t y) {
    plat::setScriptedJoystickAxis(joystick, JoystickAxis::X, x);
    plat::setScriptedJoystickAxis(joystick, JoystickAxis::Y, y);
  }
};

TEST_F(JoystickTest, TheFirstFourUsableControllersAreUsedInOrder) {
  plat::addScriptedJoystick("Pad A", "Gamepad");
  // With a single axis the Y settings fail, so this device is dropped and uses up no joystick
  // number.
  plat::addScriptedJoystick("Paddle", "One axis", 1);
  for (const char* name : {"Pad B", "Pad C", "Pad D", "Pad E"}) plat::addScriptedJoystick(name, "Gamepad");
  build();
  // Six devices are found: one fails its setup, and the fifth usable one is over the limit of
  // four.
  EXPECT_EQ(input().numJoysticks, 4);
  const std::vector<std::string> lines = data.logLinesFrom("QelInput::QelInput(): Starting...");
  const std::vector<std::string> expected = {
      "QelInput::QelInput(): Starting...",
      "QelInput::QelInput(): Grabbing keyboard.",
      "QelInput::enumerateCallback(): Enumerating joystick: Pad A (Gamepad)",
      "QelInput::enumerateCallback(): Using 'Pad A' as joystick 0.",
      "QelInput::enumerateCallback(): Enumerating joystick: Paddle (One axis)",
      "QelInput::enumerateCallback(): Error: Can't set range Y.",
      "QelInput::enumerateCallback(): Error: Can't set deadzone Y.",
      "QelInput::enumerateCallback(): Joystick initialization failed. Removing joystick...",
      "QelInput::enumerateCallback(): Enumerating joystick: Pad B (Gamepad)",
      "QelInput::enumerateCallback(): Using 'Pad B' as joystick 1.",
      "QelInput::enumerateCallback(): Enumerating joystick: Pad C (Gamepad)",
      "QelInput::enumerateCallback(): Using 'Pad C' as joystick 2.",
      "QelInput::enumerateCallback(): Enumerating joystick: Pad D (Gamepad)",
      "QelInput::enumerateCallback(): Using 'Pad D' as joystick 3.",
      "QelInput::enumerateCallback(): Enumerating joystick: Pad E (Gamepad)",
      "QelInput::enumerateCallback(): Too many joysticks.",
      "QelInput::QelInput(): Started.",
  };
  // Guards the range taken below. Only the beginning is compared, as more lines may follow the
  // start.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(expected.size())), expected);

  // Scripted joystick 2 ("Pad B") is joystick 1: its block starts at 304.
  plat::setScriptedJoystickButton(2, 5, true);
  poll();
  // 304 + 16 + 5 = 325. The script still counts the dropped device, which is why it says 2 where
  // the service says 1.
  EXPECT_TRUE(input().wasKeyPressed(block(1) + 16 + 5));
  EXPECT_EQ(input().getPressedKey(), block(1) + 16 + 5);
}

TEST_F(JoystickTest, TheDeadZoneReadsAsCentredAndTheRestSpansTheRange) {
  plat::addScriptedJoystick("Pad", "Gamepad");
  build();
  ASSERT_EQ(input().numJoysticks, 1);
  struct Case {
    int32_t x, y;
    // Thousandths of the travel left beyond the dead zone: at 60 % that is (60 - 20) / (100 - 20)
    // = 0.5, so 500.
    int32_t stateX, stateY;
    bool up, down, left, right;
  } const cases[] = {
      {0, 0, 0, 0, false, false, false, false},
      {6000, -6000, 0, 0, false, false, false, false},  // 18 % of the travel: inside the 20 % zone
      {-6553, 6553, 0, 0, false, false, false, false},  // just inside
      {19660, 0, 500, 0, false, false, false, true},    // 60 %: half of the rest
      {0, -19661, 0, -500, true, false, false, false},
      {-32768, -32768, -1000, -1000, true, false, true, false},
      {32767, 32767, 1000, 1000, false, true, false, true},
  };
  // All cases share one service, so a poll must also release the directions that the case before
  // held down.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    stick(0, c.x, c.y);
    poll();
    EXPECT_EQ(input().joystickState[0].x, c.stateX);
    EXPECT_EQ(input().joystickState[0].y, c.stateY);
    EXPECT_EQ(input().isKeyDown(block(0) + 0), c.up);
    EXPECT_EQ(input().isKeyDown(block(0) + 1), c.down);
    EXPECT_EQ(input().isKeyDown(block(0) + 2), c.left);
    EXPECT_EQ(input().isKeyDown(block(0) + 3), c.right);
  }
  // Offsets 4 to 15 lie between directions and buttons and stay up, even with the stick still in
  // the far corner of the last case.
  for (int code = block(0) + 4; code < block(0) + 16; ++code) EXPECT_FALSE(input().isKeyDown(code)) << code;
}

TEST_F(JoystickTest, ButtonsAreKeysThatRepeatAndAnUnpluggedPadKeepsItsStates) {
  plat::addScriptedJoystick("Pad", "Gamepad");
  build();
  plat::setScriptedJoystickButton(0, 0, true);
  // Button 31 has offset 16 + 31 = 47, the last code of the block.
  plat::setScriptedJoystickButton(0, 31, true);
  stick(0, -32768, 0);
  poll();
  EXPECT_TRUE(input().isKeyDown(272));
  EXPECT_TRUE(input().isKeyDown(block(0) + 47));
  EXPECT_EQ(input().getTypedKey(), block(0) + 2) << "left before the buttons";
  // Four polls of the default step add up to 0.25, enough for the held direction to be typed
  // again.
  for (int k = 0; k < 4; ++k) poll();
  EXPECT_EQ(input().getTypedKey(), block(0) + 2) << "and it repeats";

  // Takes the pad away with no release scripted, so the last known states stay held.
  plat::clearScriptedInput();
  poll();
  EXPECT_TRUE(input().isKeyDown(272));
  EXPECT_TRUE(input().isKeyDown(block(0) + 2));
}

TEST_F(JoystickTest, JoysticksWorkWithoutTheKeyboard) {
  // Must come before build(): it deletes the running state, which saves its configuration and
  // would otherwise write over this text.
  writeUserConfig("[QelInput]\r\nbTrackKeyboard=No\r\njoystickDeadZone=0.5\r\n");
  plat::addScriptedJoystick("Pad", "Gamepad");
  build();
  plat::setScriptedKey(42, true);
  stick(0, 13107, 0);  // 40 %: inside the wider zone
  poll();
  EXPECT_FALSE(input().isKeyDown(block(0) + 3));
  stick(0, 22937, 0);  // 70 %
  plat::setScriptedJoystickButton(0, 0, true);
  poll();
  // Counts as newly pressed because the poll before found the stick inside the zone.
  EXPECT_TRUE(input().wasKeyPressed(block(0) + 3));
  EXPECT_TRUE(input().wasKeyPressed(272));
  // (70 - 50) / (100 - 50) = 0.4 of the remaining travel.
  EXPECT_EQ(input().joystickState[0].x, 400);
  // The key is held in the script but the keyboard is not tracked, so neither its state nor the
  // modifiers change.
  EXPECT_FALSE(input().isKeyDown(42));
  EXPECT_EQ(input().modifierState, 0);
}

TEST_F(JoystickTest, ADeadZoneTheDeviceRefusesDropsTheJoystick) {
  // Shares above 1, below 0, not a number and far too large.
  for (const char* zone : {"2.5", "-0.5", "nan", "1e300"}) {
    SCOPED_TRACE(zone);
    writeUserConfig(std::string("[QelInput]\r\njoystickDeadZone=") + zone + "\r\n");
    // Removes the pad of the round before, so that each round has exactly one.
    plat::clearScriptedInput();
    plat::addScriptedJoystick("Pad", "Gamepad");
    build();
    EXPECT_EQ(input().numJoysticks, 0);
    // A failure on X does not stop the setup: Y is tried and reported too before the joystick is
    // removed.
    const std::vector<std::string> lines = data.logLinesFrom("QelInput::enumerateCallback(): Error: Can't set deadzone X.");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "QelInput::enumerateCallback(): Error: Can't set deadzone Y.");
    EXPECT_EQ(lines[2], "QelInput::enumerateCallback(): Joystick initialization failed. Removing joystick...");
  }
}

TEST_F(JoystickTest, WithoutTrackingNoJoystickIsLookedFor) {
  writeUserConfig("[QelInput]\r\nbTrackJoystick=No\r\n");
  // A pad is present, so a count of 0 comes from the setting and not from a lack of devices.
  plat::addScriptedJoystick("Pad", "Gamepad");
  build();
  EXPECT_EQ(input().numJoysticks, 0);
  const std::vector<std::string> lines = data.logLinesFrom("QelInput::QelInput(): Starting...");
  ASSERT_GE(lines.size(), 3u);
  // The start is reported complete by the third line, with no enumeration line before it.
  EXPECT_EQ(lines[2], "QelInput::QelInput(): Started.");
}

} // namespace

}  // namespace JoystickTest
