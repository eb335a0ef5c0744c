// Key taps shorter than a frame: every press and release between two reads
// of the keyboard reaches the table, one change per key and read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "null/KeyLatch.h"
#include "plat/App.h"
#include "plat/Input.h"
#include "support/ScopedEnv.h"

namespace KeyTapTest {

namespace {

bool shownDown(plat::KeyLatch& latch, uint8_t code) {
  uint8_t state[plat::kKeyboardStateSize] = {};
  latch.read(state);
  return state[code] == 0x80;
}

TEST(KeyLatch, APressBetweenReadsIsSeenAtTheNextReadHoweverShort) {
  // Each case: the changes made between reads, then what each read shows ('D'
  // down, 'u' up), one read after another with no change in between.
  struct Case {
    const char* changes;
    const char* reads;
  } const cases[] = {
      {"D", "DDD"},       // held
      {"Du", "Duu"},      // a tap within one frame
      {"DuDu", "Duu"},    // two taps within one frame: one press seen
      {"DuD", "DDD"},     // tapped and pressed again: held
      {"DD", "DD"},       // a repeat is no change
      {"u", "uu"},        // a release of a key that is up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changes);
    plat::KeyLatch latch;
    for (const char* p = c.changes; *p; ++p) latch.set(0x43, *p == 'D');
    std::string shown;
    for (const char* p = c.reads; *p; ++p) shown += shownDown(latch, 0x43) ? 'D' : 'u';
    EXPECT_EQ(shown, c.reads);
    EXPECT_FALSE(shownDown(latch, 0x42)) << "other keys stay up";
  }
  // A key held across reads, let go and pressed again before the next read,
  // still reads as held: no press of it is made up.
  plat::KeyLatch held;
  held.set(0x2D, true);
  EXPECT_TRUE(shownDown(held, 0x2D));
  held.set(0x2D, false);
  held.set(0x2D, true);
  EXPECT_TRUE(shownDown(held, 0x2D));
  plat::KeyLatch cleared;
  cleared.set(1, true);
  cleared.set(1, false);
  cleared.clear();
  EXPECT_FALSE(shownDown(cleared, 1)) << "a cleared latch forgets the tap";
}

TEST(KeyTap, AScriptedTapWithinOneFrameIsDownAtTheNextPollAndUpAtTheOneAfter) {
  ScopedEnv headless("ZK5_HEADLESS", "1");
  ScopedEnv noScript("ZK5_SCRIPT", nullptr);
  ASSERT_TRUE(plat::createAppWindow("taps", 0, 0, 64, 64)) << plat::appWindowError();
  std::unique_ptr<plat::InputSystem> system;
  ASSERT_EQ(plat::createInputSystem(system), plat::InputResult::Ok);
  std::unique_ptr<plat::KeyboardDevice> keyboard;
  ASSERT_EQ(system->createKeyboard(keyboard), plat::InputResult::Ok);
  ASSERT_EQ(keyboard->acquire(), plat::InputResult::Ok);
  uint8_t state[plat::kKeyboardStateSize];
  ASSERT_EQ(keyboard->getState(state), plat::InputResult::Ok);
  EXPECT_EQ(state[0x43], 0);

  plat::setScriptedKey(0x43, true);
  plat::setScriptedKey(0x43, false);
  ASSERT_EQ(keyboard->getState(state), plat::InputResult::Ok);
  EXPECT_EQ(state[0x43], 0x80) << "the tap is seen down";
  ASSERT_EQ(keyboard->getState(state), plat::InputResult::Ok);
  EXPECT_EQ(state[0x43], 0) << "and up at the next poll";

  // A new window starts with every key up, a tap left unread included.
  plat::setScriptedKey(0x43, true);
  plat::setScriptedKey(0x43, false);
  keyboard.reset();
  system.reset();
  plat::destroyAppWindow();
  ASSERT_TRUE(plat::createAppWindow("taps", 0, 0, 64, 64)) << plat::appWindowError();
  ASSERT_EQ(plat::createInputSystem(system), plat::InputResult::Ok);
  ASSERT_EQ(system->createKeyboard(keyboard), plat::InputResult::Ok);
  ASSERT_EQ(keyboard->acquire(), plat::InputResult::Ok);
  ASSERT_EQ(keyboard->getState(state), plat::InputResult::Ok);
  EXPECT_EQ(state[0x43], 0);
  keyboard.reset();
  system.reset();
  plat::clearScriptedInput();
  plat::destroyAppWindow();
}

} // namespace

}  // namespace KeyTapTest
