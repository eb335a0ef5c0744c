/*
 * Pins down three conversions of keyboard input: scancode to DirectInput code, keycode with
 * modifiers to control character, and typed UTF-8 to UTF-16. The tests call the functions
 * directly, with no window or SDL event, and share no state. Most cases are input and expected
 * value pairs; one test instead sweeps the scancodes from 0 up to kScancodeCount.
 */
#include <gtest/gtest.h>

#include <map>

#include "sdl/SdlKeys.h"

namespace SdlKeysTest {

using namespace plat;

namespace {

// Scancodes are the USB keyboard usage numbers.
TEST(SdlKeys, DirectInputCodesOfKeyPositions) {
  struct Case {
    int scancode;
    uint8_t code;
    const char* key;
  };
  // Extended keys carry bit 0x80: Right Ctrl is 0x9D where Left Ctrl is 0x1D. The last rows hold
  // the edges: -1 and kScancodeCount give 0, just as a key without a code does.
  const Case cases[] = {
      {4, 0x1E, "A"},          {29, 0x2C, "Z"},         {20, 0x10, "Q"},
      {30, 0x02, "1"},         {39, 0x0B, "0"},         {40, 0x1C, "Return"},
      {41, 0x01, "Escape"},    {42, 0x0E, "Backspace"}, {43, 0x0F, "Tab"},
      {44, 0x39, "Space"},     {53, 0x29, "Grave"},     {58, 0x3B, "F1"},
      {68, 0x57, "F11"},       {75, 0xC9, "Page Up"},   {78, 0xD1, "Page Down"},
      {79, 0xCD, "Right"},     {80, 0xCB, "Left"},      {81, 0xD0, "Down"},
      {82, 0xC8, "Up"},        {88, 0x9C, "Keypad Enter"}, {98, 0x52, "Keypad 0"},
      {224, 0x1D, "Left Ctrl"}, {225, 0x2A, "Left Shift"}, {229, 0x36, "Right Shift"},
      {230, 0xB8, "Right Alt"}, {228, 0x9D, "Right Ctrl"}, {263, 0xED, "Media Select"},
      {0, 0, "unknown"},       {-1, 0, "negative"},     {kScancodeCount, 0, "past the end"},
      {107, 0, "F16 has no code"},
  };
  for (const Case& c : cases) EXPECT_EQ(directInputCodeForScancode(c.scancode), c.code) << c.key;
}

TEST(SdlKeys, NoTwoKeysShareACodeExceptTwoNamesOfOneKey) {
  std::map<uint8_t, int> firstScancode;
  for (int s = 0; s < kScancodeCount; ++s) {
    const uint8_t code = directInputCodeForScancode(s);
    if (code == 0) continue;
    // emplace keeps the entry already there, so it->second is the lowest scancode with this code.
    // That is why the allowed pairs are written lower number first.
    auto [it, fresh] = firstScancode.emplace(code, s);
    if (fresh) continue;
    // Backslash and the ISO keyboard's "#" key; Mute under its two names.
    const bool allowed = (it->second == 49 && s == 50) || (it->second == 127 && s == 262);
    EXPECT_TRUE(allowed) << "scancodes " << it->second << " and " << s << " both give " << int(code);
  }
}

TEST(SdlKeys, ControlCharactersOfKeyPresses) {
  struct Case {
    int32_t keycode;
    bool ctrl, alt;
    char16_t expected;
  };
  // Ctrl with a letter gives its place in the alphabet ('c' is 3), and 0 means no control
  // character. Alt suppresses the result even with Ctrl held. 0x40000058 is SDL's form for a key
  // without a character: bit 30 plus scancode 88 (0x58).
  const Case cases[] = {
      {'\b', false, false, 8},   {'\t', false, false, 9},   {'\r', false, false, 13},
      {0x1B, false, false, 27},  {'a', true, false, 1},     {'c', true, false, 3},
      {'z', true, false, 26},    {'\b', true, false, 127},  {'\r', true, false, 10},
      {0x1B, true, false, 27},   {'\t', true, false, 0},    {'a', false, false, 0},
      {'1', true, false, 0},     {'a', true, true, 0},      {'\b', false, true, 0},
      {'\r', false, true, 0},    {' ', true, false, 0},     {0x7F, false, false, 0},
      {0x40000058, false, false, 13},  // keypad Enter
  };
  for (const Case& c : cases)
    EXPECT_EQ(int(controlCharacterForKey(c.keycode, c.ctrl, c.alt)), int(c.expected))
        << "key " << c.keycode << " ctrl " << c.ctrl << " alt " << c.alt;
}

TEST(SdlKeys, TypedTextBecomesUtf16Units) {
  EXPECT_EQ(utf16FromTypedText(""), u"");
  EXPECT_EQ(utf16FromTypedText("Az"), u"Az");
  EXPECT_EQ(utf16FromTypedText("\xC3\xA9\xE2\x82\xAC"), u"\u00E9\u20AC");
  // U+1F600 lies above 0xFFFF and needs a surrogate pair: less 0x10000 it is 0xF600, whose upper
  // bits give 0xD83D and lower ten 0xDE00.
  EXPECT_EQ(utf16FromTypedText("\xF0\x9F\x98\x80"), u"\xD83D\xDE00");
  // Malformed: a cut sequence at the end, a cut sequence before ASCII, a stray
  // continuation byte, an overlong form and an encoded surrogate.
  EXPECT_EQ(utf16FromTypedText("a\xE2\x82"), u"a\uFFFD");
  EXPECT_EQ(utf16FromTypedText("\xC3x"), u"\uFFFDx");
  EXPECT_EQ(utf16FromTypedText("\x80y"), u"\uFFFDy");
  EXPECT_EQ(utf16FromTypedText("\xC0\xAF"), u"\uFFFD");
  // All three bytes together become one U+FFFD, not one each.
  EXPECT_EQ(utf16FromTypedText("\xED\xA0\x80"), u"\uFFFD");
}

} // namespace

}  // namespace SdlKeysTest
