// The mouse's key codes, fed through the shell's window hooks: never down.

#include "input/QelInput.h"
#include "ShellInputFixture.h"

namespace KeyboardMouseTest {

namespace {

using KeyboardTest = ShellInputTest;

TEST_F(KeyboardTest, TheMouseCodesAreNeverDown) {
  hooks.mouseMove(10, 10);
  for (int k = 0; k < 4; ++k) {
    hooks.mouseButtonDown(100 * k, 400 - 100 * k, k % 3);
    hooks.mouseMove(700 - 100 * k, 100 * k);
    hooks.mouseWheel(k % 2 ? 120 : -120);
    poll();
    hooks.mouseButtonUp(100 * k, 100 * k, k % 3);
    poll();
    for (int code = QelInput::KEY_MOUSE_UP; code < QelInput::KEY_CODES; ++code)
      EXPECT_FALSE(input().isKeyDown(code) || input().wasKeyPressed(code)) << code;
  }
}

} // namespace

}  // namespace KeyboardMouseTest
