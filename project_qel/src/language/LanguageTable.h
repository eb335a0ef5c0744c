#pragma once
// The built-in language table: for every key index its name and its English
// text, for the keyboard keys their key codes, and the keys whose texts are
// formatted. LanguageTable.cpp is generated from data/lang_en.tsv and
// data/lang_rules.tsv by tools/langgen and checked in; the build fails when
// they differ.

#include <cstdint>

class LanguageTable {
 public:
  // Key indices 0 to 1650.
  static constexpr int KEYS = 1651;
  // The keyboard keys (DIK_ESCAPE to DIK_MEDIASELECT) stand at indices 14 to
  // 157, in ascending order of their key codes.
  static constexpr int FIRST_KEYBOARD_KEY = 14;
  static constexpr int KEYBOARD_KEYS = 144;

  // The program's one empty text: every key without a text has it, and so has
  // every lookup that finds no text.
  static constexpr char16_t emptyText[1] = {0};

  struct Key {
    // Null for an index that has no key.
    const char16_t* name;
    // Never null; identical texts are one constant.
    const char16_t* english;
  };
  static const Key keys[KEYS];

  // The key code (plat/KeyCodes.h) of keyboard key FIRST_KEYBOARD_KEY + k.
  static const uint8_t keyboardCodes[KEYBOARD_KEYS];

  // The keys whose texts are formatted with arguments, in ascending order of
  // index (data/lang_rules.tsv names them).
  static const int32_t FORMAT_KEY_COUNT;
  static const int32_t formatKeys[];
};
