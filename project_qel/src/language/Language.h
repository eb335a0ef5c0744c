#pragma once
// The language table: the text of every language key (an index 0..1650, or the
// key's name) in each language, and the one language that is current. The
// engine object creates it as its last service: the constructor registers the
// key names, fills the built-in English row and ends the program when a text is
// missing. Texts can be read once the loading screen has made a language
// current; making one current also sets the reading direction and renames the
// input service's key codes in that language.
//
// A text is a pointer to a constant UTF-16 text that lives as long as the
// program; the table never copies, changes or frees one.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/UString.h"
#include "language/LanguageTable.h"

class Language {
 public:
  // Languages with a row: only English, language 0.
  static constexpr int LANGUAGE_MAX = 1;
  static constexpr int LANGUAGE_KEYS = LanguageTable::KEYS;

  // The input service's key codes that applyKeyNames names: 0 no key, 1-255 the
  // keyboard, four joystick blocks of 48 from 256 (+0 to +3 the directions,
  // +16 to +47 the buttons), 448-451 the mouse directions, 452-455 its buttons.
  static constexpr int KEY_NAMES = 456;
  static constexpr int JOYSTICKS = 4;
  static constexpr int JOYSTICK_FIRST_CODE = 256;
  static constexpr int JOYSTICK_BLOCK_SIZE = 48;
  static constexpr int JOYSTICK_FIRST_BUTTON = 16;
  static constexpr int JOYSTICK_BUTTONS = 32;
  static constexpr int KEY_MOUSE_UP = 448;
  static constexpr int KEY_MOUSE_BUTTON_0 = 452;
  static constexpr int MOUSE_BUTTONS = 4;

  using Text = const char16_t*;
  using Row = std::array<Text, LANGUAGE_KEYS>;

  // The built-in table: LANGUAGE_MAX rows, English in row 0. No language is current.
  Language();
  // A table of the given rows instead, row 0 standing for English; a null slot
  // is a missing text. Tests build their fixtures with it.
  explicit Language(std::vector<Row> rows);
  ~Language();
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // Makes the language current (0 <= language < LANGUAGE_MAX, else fatal), sets
  // bRightToLeft from its reading order and renames the key codes. A text whose
  // format specifiers differ from the English text's is replaced by the English
  // text, and the replacement logged.
  void setCurrentLanguage(int32_t language);

  // The key's text in the current language; the empty text for an index outside
  // 0..1650 and while no language is current (indices also come from packets).
  Text getTextById(int32_t key) const {
    if (currentLanguage < 0 || uint32_t(key) >= uint32_t(LANGUAGE_KEYS)) return LanguageTable::emptyText;
    return texts[size_t(currentLanguage)][size_t(key)];
  }
  // The text of the key with exactly this name, in the current language; the
  // empty text when no key has the name.
  Text getText(const UString& name) const;

  // Rebuilds all KEY_NAMES names in keyNameTarget from the current language's
  // texts: the DIK_UNKNOWN text, a hyphen and the code for every code, then
  // code 0 empty and each keyboard key, joystick control and mouse control by
  // its key's text. Does nothing without a target.
  void applyKeyNames();

  // Where applyKeyNames writes: the input service's key names, set by the
  // engine object once both exist.
  UString (*keyNameTarget)[KEY_NAMES] = nullptr;

  // Row = language, column = key index.
  std::vector<Row> texts;
  std::unordered_map<UString, int32_t> keyMap;
  // -1 until a language has been made current.
  int32_t currentLanguage = -1;
  // 1 while the current language reads from right to left.
  int32_t bRightToLeft = 0;

 private:
  Language(std::vector<Row> rows, bool bBuiltInEnglish);
  // One entry per key, in ascending order of index.
  void registerKeys();
  // Row 0's slots from the built-in English texts.
  void setEnglish();
  void useEnglishWhereSpecifiersDiffer(int32_t language);
};
