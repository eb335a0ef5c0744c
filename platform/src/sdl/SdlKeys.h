#pragma once
// Keyboard translation shared by the window's event pump and the keyboard
// service: window-system key numbers in, the program's key numbers out. The
// arguments are plain numbers so that this header needs no window-system header.

#include <cstdint>
#include <string>

namespace plat {

// Number of scancodes the window system knows (0 to this - 1).
constexpr int kScancodeCount = 512;

// The DirectInput key code of a window-system scancode; 0 for keys that have none.
uint8_t directInputCodeForScancode(int scancode);

// The character that a key press types besides the printable text that the
// window system delivers itself: Backspace 8, Tab 9, Return 13, Escape 27,
// Ctrl+letter 1-26 (by the letter the layout puts on the key), Ctrl+Backspace
// 127, Ctrl+Return 10. keycode is the window system's layout-mapped key number
// (the ASCII code for these keys). 0 when the press types no such character,
// also whenever Alt is held (Alt combinations are commands, not typing).
char16_t controlCharacterForKey(int32_t keycode, bool ctrl, bool alt);

// The UTF-16 units of typed UTF-8 text (NUL-terminated); each malformed
// sequence gives one U+FFFD.
std::u16string utf16FromTypedText(const char* utf8);

} // namespace plat
