/*
 * Translates window-system keys and typed text into the program's codes. A table built at compile
 * time maps scancodes to DirectInput codes, a switch on the layout's keycode supplies control
 * characters, and a decoder turns UTF-8 into UTF-16. The three functions do not depend on each
 * other and keep no changing state, so they can be called in any order.
 */
#include "sdl/SdlKeys.h"

#include <SDL.h>

#include <array>

#include "plat/KeyCodes.h"

namespace plat {

namespace {

// The header writes SDL's scancode count as a plain number to avoid including SDL. If the two ever
// differ, the build stops here instead of producing a table of the wrong size.
static_assert(SDL_NUM_SCANCODES == kScancodeCount, "scancode count changed");

struct KeyPair {
  SDL_Scancode scancode;
  uint8_t code;
};

// Scancodes are positions on the keyboard, as are DirectInput codes (the PC
// keyboard's set-1 scan codes, with 0x80 added for the extended keys).
constexpr KeyPair kPairs[] = {
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
    {SDL_SCANCODE_1, KEY_1}, {SDL_SCANCODE_2, KEY_2}, {SDL_SCANCODE_3, KEY_3}, {SDL_SCANCODE_4, KEY_4},
    {SDL_SCANCODE_5, KEY_5}, {SDL_SCANCODE_6, KEY_6}, {SDL_SCANCODE_7, KEY_7}, {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9}, {SDL_SCANCODE_0, KEY_0},
    {SDL_SCANCODE_MINUS, KEY_MINUS}, {SDL_SCANCODE_EQUALS, KEY_EQUALS}, {SDL_SCANCODE_BACKSPACE, KEY_BACK},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_W, KEY_W}, {SDL_SCANCODE_E, KEY_E}, {SDL_SCANCODE_R, KEY_R},
    {SDL_SCANCODE_T, KEY_T}, {SDL_SCANCODE_Y, KEY_Y}, {SDL_SCANCODE_U, KEY_U}, {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_O, KEY_O}, {SDL_SCANCODE_P, KEY_P},
    {SDL_SCANCODE_LEFTBRACKET, KEY_LBRACKET}, {SDL_SCANCODE_RIGHTBRACKET, KEY_RBRACKET}, {SDL_SCANCODE_RETURN, KEY_RETURN},
    {SDL_SCANCODE_LCTRL, KEY_LCONTROL},
    {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_S, KEY_S}, {SDL_SCANCODE_D, KEY_D}, {SDL_SCANCODE_F, KEY_F},
    {SDL_SCANCODE_G, KEY_G}, {SDL_SCANCODE_H, KEY_H}, {SDL_SCANCODE_J, KEY_J}, {SDL_SCANCODE_K, KEY_K},
    {SDL_SCANCODE_L, KEY_L},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE}, {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_LSHIFT, KEY_LSHIFT}, {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH},  // the ISO keyboard's key in the same place
    {SDL_SCANCODE_Z, KEY_Z}, {SDL_SCANCODE_X, KEY_X}, {SDL_SCANCODE_C, KEY_C}, {SDL_SCANCODE_V, KEY_V},
    {SDL_SCANCODE_B, KEY_B}, {SDL_SCANCODE_N, KEY_N}, {SDL_SCANCODE_M, KEY_M},
    {SDL_SCANCODE_COMMA, KEY_COMMA}, {SDL_SCANCODE_PERIOD, KEY_PERIOD}, {SDL_SCANCODE_SLASH, KEY_SLASH},
    {SDL_SCANCODE_RSHIFT, KEY_RSHIFT}, {SDL_SCANCODE_KP_MULTIPLY, KEY_MULTIPLY}, {SDL_SCANCODE_LALT, KEY_LMENU},
    {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_CAPSLOCK, KEY_CAPITAL},
    {SDL_SCANCODE_F1, KEY_F1}, {SDL_SCANCODE_F2, KEY_F2}, {SDL_SCANCODE_F3, KEY_F3}, {SDL_SCANCODE_F4, KEY_F4},
    {SDL_SCANCODE_F5, KEY_F5}, {SDL_SCANCODE_F6, KEY_F6}, {SDL_SCANCODE_F7, KEY_F7}, {SDL_SCANCODE_F8, KEY_F8},
    {SDL_SCANCODE_F9, KEY_F9}, {SDL_SCANCODE_F10, KEY_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL},
    {SDL_SCANCODE_KP_7, KEY_NUMPAD7}, {SDL_SCANCODE_KP_8, KEY_NUMPAD8}, {SDL_SCANCODE_KP_9, KEY_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, KEY_SUBTRACT},
    {SDL_SCANCODE_KP_4, KEY_NUMPAD4}, {SDL_SCANCODE_KP_5, KEY_NUMPAD5}, {SDL_SCANCODE_KP_6, KEY_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, KEY_ADD},
    {SDL_SCANCODE_KP_1, KEY_NUMPAD1}, {SDL_SCANCODE_KP_2, KEY_NUMPAD2}, {SDL_SCANCODE_KP_3, KEY_NUMPAD3},
    {SDL_SCANCODE_KP_0, KEY_NUMPAD0}, {SDL_SCANCODE_KP_PERIOD, KEY_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_OEM_102},
    {SDL_SCANCODE_F11, KEY_F11}, {SDL_SCANCODE_F12, KEY_F12},
    {SDL_SCANCODE_F13, KEY_F13}, {SDL_SCANCODE_F14, KEY_F14}, {SDL_SCANCODE_F15, KEY_F15},
    {SDL_SCANCODE_INTERNATIONAL2, KEY_KANA},  // Katakana/Hiragana
    {SDL_SCANCODE_INTERNATIONAL1, KEY_ABNT_C1},  // Ro, and the Brazilian "/?" key
    {SDL_SCANCODE_INTERNATIONAL4, KEY_CONVERT},  // Henkan
    {SDL_SCANCODE_INTERNATIONAL5, KEY_NOCONVERT},  // Muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, KEY_YEN},  // Yen
    {SDL_SCANCODE_KP_COMMA, KEY_ABNT_C2},        // the Brazilian keypad's "."
    {SDL_SCANCODE_KP_EQUALS, KEY_NUMPADEQUALS},
    {SDL_SCANCODE_AUDIOPREV, KEY_PREVTRACK}, {SDL_SCANCODE_AUDIONEXT, KEY_NEXTTRACK},
    {SDL_SCANCODE_KP_ENTER, KEY_NUMPADENTER}, {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
    {SDL_SCANCODE_MUTE, KEY_MUTE}, {SDL_SCANCODE_AUDIOMUTE, KEY_MUTE},  // two names of one key
    {SDL_SCANCODE_CALCULATOR, KEY_CALCULATOR}, {SDL_SCANCODE_AUDIOPLAY, KEY_PLAYPAUSE}, {SDL_SCANCODE_AUDIOSTOP, KEY_MEDIASTOP},
    {SDL_SCANCODE_VOLUMEDOWN, KEY_VOLUMEDOWN}, {SDL_SCANCODE_VOLUMEUP, KEY_VOLUMEUP}, {SDL_SCANCODE_AC_HOME, KEY_WEBHOME},
    {SDL_SCANCODE_KP_DIVIDE, KEY_DIVIDE}, {SDL_SCANCODE_PRINTSCREEN, KEY_SYSRQ}, {SDL_SCANCODE_RALT, KEY_RMENU},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_HOME, KEY_HOME}, {SDL_SCANCODE_UP, KEY_UP}, {SDL_SCANCODE_PAGEUP, KEY_PRIOR},
    {SDL_SCANCODE_LEFT, KEY_LEFT}, {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_END, KEY_END}, {SDL_SCANCODE_DOWN, KEY_DOWN}, {SDL_SCANCODE_PAGEDOWN, KEY_NEXT},
    {SDL_SCANCODE_INSERT, KEY_INSERT}, {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_LGUI, KEY_LWIN}, {SDL_SCANCODE_RGUI, KEY_RWIN}, {SDL_SCANCODE_APPLICATION, KEY_APPS},
    {SDL_SCANCODE_POWER, KEY_POWER}, {SDL_SCANCODE_SLEEP, KEY_SLEEP},
    {SDL_SCANCODE_AC_SEARCH, KEY_WEBSEARCH}, {SDL_SCANCODE_AC_BOOKMARKS, KEY_WEBFAVORITES}, {SDL_SCANCODE_AC_REFRESH, KEY_WEBREFRESH},
    {SDL_SCANCODE_AC_STOP, KEY_WEBSTOP}, {SDL_SCANCODE_AC_FORWARD, KEY_WEBFORWARD}, {SDL_SCANCODE_AC_BACK, KEY_WEBBACK},
    {SDL_SCANCODE_COMPUTER, KEY_MYCOMPUTER}, {SDL_SCANCODE_MAIL, KEY_MAIL}, {SDL_SCANCODE_MEDIASELECT, KEY_MEDIASELECT},
};

// The table starts as zeros, so a scancode without a pair yields 0, meaning no key. Several
// scancodes may share one code, as the two mute keys do, but a scancode listed twice would keep
// only its later pair.
constexpr std::array<uint8_t, kScancodeCount> buildTable() {
  std::array<uint8_t, kScancodeCount> table{};
  for (const KeyPair& pair : kPairs) table[size_t(pair.scancode)] = pair.code;
  return table;
}

constexpr std::array<uint8_t, kScancodeCount> kTable = buildTable();

} // namespace

uint8_t directInputCodeForScancode(int scancode) {
  // Numbers outside the table get the same 0 as an unmapped key.
  if (scancode < 0 || scancode >= kScancodeCount) return 0;
  return kTable[size_t(scancode)];
}

char16_t controlCharacterForKey(int32_t keycode, bool ctrl, bool alt) {
  if (alt) return 0;
  switch (keycode) {
    case SDLK_BACKSPACE: return ctrl ? 127 : 8;
    // Ctrl+Tab types nothing, while the other keys in this switch still give a character with Ctrl
    // held.
    case SDLK_TAB: return ctrl ? 0 : 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return ctrl ? 10 : 13;
    case SDLK_ESCAPE: return 27;
    default: break;
  }
  // The letter keycodes are consecutive ASCII values, so Ctrl+C gives 99 - 97 + 1 = 3.
  if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z) return char16_t(keycode - SDLK_a + 1);
  return 0;
}

// Each turn of the outer loop decodes one character: the lead byte tells how many bytes follow and
// holds the top bits, and each following byte adds six more. For E2 82 AC, the lead leaves 2, the
// next byte makes 0x82 and the last makes 0x20AC, the euro sign.
std::u16string utf16FromTypedText(const char* utf8) {
  std::u16string out;
  // Read as unsigned, since with a signed char the bytes from 0x80 up would be negative and pass
  // wrongly through the comparisons.
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    char32_t c = *s++;
    int extra;
    if (c < 0x80) extra = 0;
    else if ((c & 0xE0) == 0xC0) { c &= 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { c &= 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { c &= 0x07; extra = 3; }
    else extra = -1;
    // A byte that cannot begin a character, such as a stray 80 or an FF, is consumed alone and
    // gives one U+FFFD.
    bool valid = extra >= 0;
    for (int k = 0; valid && k < extra; ++k) {
      // The terminating NUL is no continuation byte either, so a sequence cut short cannot carry
      // the loop past the end. The bytes E2 41 give U+FFFD and then A.
      if ((*s & 0xC0) != 0x80) {
        valid = false;  // not consumed: it may begin the next character (or be the end)
      } else {
        c = (c << 6) | (*s & 0x3F);
        ++s;
      }
    }
    // The lowest value that needs each number of following bytes. Anything lower is an overlong
    // form: C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // valid must be tested first, because extra may be -1 here and would index outside the array.
    // Values in the surrogate range are refused because they are not characters and would be
    // mistaken for halves of a pair in the output.
    if (valid && (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    if (!valid) {
      out.push_back(u'\uFFFD');
    } else if (c >= 0x10000) {
      // Characters above 0xFFFF take a surrogate pair, ten bits in each half. U+1F600 leaves
      // 0xF600, whose upper bits 0x3D give D83D and lower bits 0x200 give DE00.
      c -= 0x10000;
      out.push_back(char16_t(0xD800 + (c >> 10)));
      out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(char16_t(c));
    }
  }
  return out;
}

} // namespace plat
