/*
 * Scripts key states and checks what the input service reports for them: typed keys and their
 * repeats, press and release edges, modifiers and the full-screen switch. The tests change the
 * scripted keys first, then poll, then ask, because the answers describe the latest poll and a
 * press or release edge lasts for one. Tests about focus or window events open a window with a
 * script, which plat::beginAppFrame() moves on by a frame before the poll that should see it. The
 * last two tests turn to construction, where missing settings are written out and given ones are
 * read.
 */
#include <climits>
#include <vector>

#include "input/InputFixture.h"

namespace KeyboardTest {

namespace {

// The right Ctrl and Alt codes are the left ones plus 128 (29 and 157, 56 and 184), but the two
// Shifts do not follow that pattern. The lower-code test relies on kA being smaller than kB.
constexpr int kA = 0x1E, kB = 0x30, kLeftShift = 42, kRightShift = 54, kLeftCtrl = 29, kRightCtrl = 157,
              kLeftAlt = 56, kRightAlt = 184;

using KeyboardTest = InputTest;

TEST_F(KeyboardTest, AHeldKeyIsTypedAtOnceThenAfterTheDelayThenAtTheRate) {
  // Steps of 1/16 s with the defaults (delay 0.25 s, rate 0.1 s): the press,
  // four steps later, then every second step.
  setKeys({kA}, true);
  std::vector<int> typed;
  for (int k = 0; k < 11; ++k) {
    poll();
    typed.push_back(input().getTypedKey());
  }
  // The wait for the next repeat starts at the poll that gave the last one: 0.1 s is 1.6 steps, so
  // repeats fall on polls 4, 6, 8 and 10. A fixed timetable of 0.25 s plus multiples of 0.1 s
  // would put the one due at 0.55 s on poll 9 instead.
  EXPECT_EQ(typed, (std::vector<int>{kA, 0, 0, 0, kA, 0, kA, 0, kA, 0, kA}));
  EXPECT_EQ(input().getPressedKey(), 0) << "held, not pressed";

  // A newer key takes the repeat over; releasing it ends the repeats.
  setKeys({kB}, true);
  poll();
  EXPECT_EQ(input().getTypedKey(), kB);
  // kA is still held here. Six polls outlast the four-step delay, so a repeat that fell back to kA
  // would show up in the loop.
  setKeys({kB}, false);
  for (int k = 0; k < 6; ++k) {
    poll();
    EXPECT_EQ(input().getTypedKey(), 0) << k;
  }
}

TEST_F(KeyboardTest, TwoKeysGoingDownTogetherGiveTheLowerCode) {
  // The higher code is listed first, so the order of the list cannot be what makes kA win. kB
  // loses the single-key answers but still has its own press edge.
  setKeys({kB, kA}, true);
  poll();
  EXPECT_EQ(input().getPressedKey(), kA);
  EXPECT_EQ(input().getTypedKey(), kA);
  EXPECT_TRUE(input().wasKeyPressed(kB));
  // kB stays down through this poll: its press edge is over while isKeyDown still holds, and the
  // release of kA is not credited to it.
  setKeys({kA}, false);
  poll();
  EXPECT_TRUE(input().wasKeyReleased(kA));
  EXPECT_FALSE(input().wasKeyReleased(kB));
  EXPECT_FALSE(input().wasKeyPressed(kB));
  EXPECT_TRUE(input().isKeyDown(kB));
}

TEST_F(KeyboardTest, TheModifierStateFollowsShiftCtrlAndAlt) {
  // The modifier values are codes for combinations, not bits to be joined: Ctrl is 2 and Alt is 3,
  // yet both together are 4. With Ctrl and Alt down, an added Shift changes nothing and the result
  // stays 4.
  struct Case {
    std::initializer_list<int> keys;
    int modifiers;
  } const cases[] = {
      {{}, 0},
      {{kLeftShift}, 1},
      {{kRightShift}, 1},
      {{kLeftCtrl}, 2},
      {{kRightCtrl}, 2},
      {{kLeftAlt}, 3},
      {{kRightAlt}, 3},
      {{kLeftCtrl, kRightAlt}, 4},
      {{kRightCtrl, kLeftAlt, kLeftShift}, 4},
      {{kLeftCtrl, kRightShift}, 5},
      {{kRightAlt, kLeftShift}, 6},
  };
  for (const Case& c : cases) {
    plat::clearScriptedInput();
    setKeys(c.keys, true);
    // The key goes down in the same poll as its modifiers, so the modifier state must already be
    // up to date when the press is matched against it.
    setKeys({kA}, true);
    poll();
    SCOPED_TRACE(c.modifiers);
    EXPECT_EQ(input().modifierState, c.modifiers);
    EXPECT_TRUE(input().wasKeyPressedWithModifiers(kA, c.modifiers));
    EXPECT_TRUE(input().isKeyDownWithModifiers(kA, c.modifiers));
    // The modifiers must match exactly. Asking for 0 means no modifier at all, so it fails while
    // Shift is held, and asking for 1 fails when nothing is held.
    EXPECT_FALSE(input().isKeyDownWithModifiers(kA, c.modifiers == 0 ? 1 : 0));
    plat::clearScriptedInput();
    // This poll lets the service see the keys up. Without it kA would still count as down from
    // this case, and the next one would get no press edge.
    poll();
  }
}

// Alt with Enter is the full-screen switch: reported in the poll the Enter
// goes down, and that Enter reads up until it is released, whenever Alt goes.
TEST_F(KeyboardTest, AltWithEnterIsTheFullScreenSwitchAndThatEnterIsNoEnter) {
  constexpr int kReturn = 0x1C, kPadEnter = 0x9C;
  // The key changes made before one poll. An empty step polls with the keys as they were.
  struct Step {
    std::vector<int> down, up;
  };
  // Both result lists hold one entry per step. In the first case Enter goes down at step 1 under
  // Alt, giving switch 1 and Enter 0; it still reads 0 at step 2 with Alt gone, is released at
  // step 4, and the fresh press at step 5 reads 1. Alt pressed after Enter, or together with Ctrl,
  // leaves an ordinary Enter.
  struct Case {
    const char* what;
    int enter;
    std::vector<Step> steps;
    std::vector<int> switches;  // 1 where the poll reports the switch
    std::vector<int> enterDown;
  } const cases[] = {
      {"left Alt, Enter, Alt up, Enter up", kReturn,
       {{{kLeftAlt}, {}}, {{kReturn}, {}}, {{}, {kLeftAlt}}, {{}, {}}, {{}, {kReturn}}, {{kReturn}, {}}},
       {0, 1, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 1}},
      {"right Alt with the keypad's Enter", kPadEnter,
       {{{kRightAlt}, {}}, {{kPadEnter}, {}}, {{}, {kPadEnter}}, {{kPadEnter}, {}}},
       {0, 1, 0, 1},
       {0, 0, 0, 0}},
      {"Enter held, then Alt", kReturn,
       {{{kReturn}, {}}, {{kLeftAlt}, {}}, {{}, {kReturn}}},
       {0, 0, 0},
       {1, 1, 0}},
      {"Ctrl and Alt with Enter", kReturn,
       {{{kLeftCtrl, kLeftAlt}, {}}, {{kReturn}, {}}},
       {0, 0},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::clearScriptedInput();
    poll();
    std::vector<int> switches, enterDown;
    bool bEnterSeen = false;
    for (const Step& step : c.steps) {
      setKeys(step.down, true);
      setKeys(step.up, false);
      poll();
      switches.push_back(input().wasFullScreenSwitchPressed() ? 1 : 0);
      enterDown.push_back(input().isKeyDown(c.enter) ? 1 : 0);
      if (input().wasKeyPressed(c.enter) || input().wasKeyReleased(c.enter)) bEnterSeen = true;
    }
    EXPECT_EQ(switches, c.switches);
    EXPECT_EQ(enterDown, c.enterDown);
    // Where the switch took the only press of Enter, nobody saw it go down or up.
    if (c.enterDown == std::vector<int>(c.steps.size(), 0)) {
      // The keypad case is the one with an all-zero row. The first case ends in an ordinary press,
      // which rightly sets the flag.
      EXPECT_FALSE(bEnterSeen);
    }
  }
  plat::clearScriptedInput();
}

TEST_F(KeyboardTest, CodesOutsideTheKeySpaceAreNeverDownAndHaveNoName) {
  // With these keys down, a code wrapped into the table would be caught: -1 cut to eight bits is
  // 255, which is down. The counter is an int because a uint8_t would wrap to 0 after 255 and the
  // loop would not end.
  for (int code = 1; code < 256; ++code) plat::setScriptedKey(uint8_t(code), true);
  poll();
  ASSERT_TRUE(input().isKeyDown(255));
  input().keyNames[455] = u"Mouse button 3";
  // -1 and 456 lie just outside the two ends, as 455 still has a name. INT_MIN and INT_MAX catch
  // arithmetic on the code that overflows before the range check.
  for (int code : {-1, 456, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(input().isKeyDown(code));
    EXPECT_FALSE(input().wasKeyPressed(code));
    // Passing the current modifier state makes the modifiers match, so the code alone decides the
    // result.
    EXPECT_FALSE(input().wasKeyPressedWithModifiers(code, input().modifierState));
    EXPECT_FALSE(input().isKeyDownWithModifiers(code, input().modifierState));
    EXPECT_TRUE(input().getKeyName(code).empty());
  }
  EXPECT_EQ(input().getKeyName(455), u"Mouse button 3");
  plat::clearScriptedInput();
  poll();
  EXPECT_TRUE(input().wasKeyReleased(255));
  EXPECT_FALSE(input().wasKeyReleased(456));
  EXPECT_FALSE(input().wasKeyReleased(-1));
}

TEST_F(KeyboardTest, InTheBackgroundTheKeysKeepTheirStatesUntilTheWindowIsBack) {
  openWindow("1 focus lost\n"
             "2 focus gained\n");
  setKeys({kA}, true);
  poll();
  poll();
  ASSERT_TRUE(input().isKeyDown(kA));

  plat::beginAppFrame();  // the window goes to the background
  // The key goes up while the service cannot read the keyboard, so the change has to be found
  // after the return.
  setKeys({kA}, false);
  poll();
  EXPECT_TRUE(input().isKeyDown(kA));
  EXPECT_FALSE(input().wasKeyPressed(kA));
  plat::beginAppFrame();  // back in front: the first read takes the keyboard again
  poll();
  EXPECT_TRUE(input().isKeyDown(kA));
  poll();
  // The release shows up at the second poll after the return, with its edge: it is reported late,
  // not lost.
  EXPECT_FALSE(input().isKeyDown(kA));
  EXPECT_TRUE(input().wasKeyReleased(kA));
}

TEST_F(KeyboardTest, ScriptedKeysOfTheWindowReachTheKeyboard) {
  // The number at the start of a script line is the frame in which it takes effect. 0x2A is 42,
  // the left Shift, which becomes the typed key at frame 2 because it is the newer one.
  openWindow("1 key down 0x1E\n"
             "2 key down 0x2A\n"
             "3 key up 0x1E\n");
  std::vector<int> typed, modifiers;
  for (int k = 0; k < 3; ++k) {
    plat::beginAppFrame();
    poll();
    typed.push_back(input().getTypedKey());
    modifiers.push_back(input().modifierState);
  }
  EXPECT_EQ(typed, (std::vector<int>{kA, kLeftShift, 0}));
  EXPECT_EQ(modifiers, (std::vector<int>{0, 1, 1}));
  EXPECT_TRUE(input().wasKeyReleased(kA));
}

TEST_F(KeyboardTest, MissingSettingsAreWrittenWithTheirDefaults) {
  MemoryIniFile& config = *engine->pUserConfig;
  EXPECT_EQ(config.getString(u"QelInput", u"bTrackKeyboard"), u"Yes");
  EXPECT_EQ(config.getString(u"QelInput", u"bTrackJoystick"), u"Yes");
  EXPECT_EQ(config.getString(u"QelInput", u"joystickDeadZone"), u"0.20000000");
  EXPECT_EQ(config.getString(u"QelInput", u"repeatRate"), u"0.10000000");
  EXPECT_EQ(config.getString(u"QelInput", u"repeatDelay"), u"0.25000000");

  const std::vector<std::string> lines = data.logLinesFrom("QelInput::QelInput(): Starting...");
  // ASSERT stops the test here if the log is too short; EXPECT would go on to index past the end
  // of the vector.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "QelInput::QelInput(): Grabbing keyboard.");
  EXPECT_EQ(lines[2], "QelInput::QelInput(): Did not find any joysticks.");
  EXPECT_EQ(lines[3], "QelInput::QelInput(): Started.");
}

TEST_F(KeyboardTest, SettingsOfTheConfigurationAreUsed) {
  writeUserConfig("[QelInput]\r\nbTrackKeyboard=No\r\nrepeatDelay=0.125\r\nrepeatRate=0.0625\r\n");
  // The service reads its settings while it is being built, so the configuration has to be written
  // first.
  build();
  EXPECT_EQ(input().keyboardDevice, nullptr);
  EXPECT_DOUBLE_EQ(input().repeatDelay, 0.125);
  EXPECT_DOUBLE_EQ(input().repeatRate, 0.0625);
  const std::vector<std::string> lines = data.logLinesFrom("QelInput::QelInput(): Starting...");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "QelInput::QelInput(): Did not find any joysticks.") << "no keyboard grabbed";

  setKeys({kLeftShift, kA}, true);
  // At 1/16 s a step, the shortened delay of 0.125 s has passed by the third poll, so a repeat
  // would show as well as a first press.
  for (int k = 0; k < 3; ++k) {
    poll();
    EXPECT_FALSE(input().isKeyDown(kA));
    EXPECT_EQ(input().getTypedKey(), 0);
    EXPECT_EQ(input().modifierState, 0);
  }
}

} // namespace

}  // namespace KeyboardTest
