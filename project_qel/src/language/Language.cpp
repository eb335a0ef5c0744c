#include "language/Language.h"

#include <string_view>

#include "base/ErrorManager.h"
#include "base/FormatSpecifiers.h"
#include "base/Format.h"
#include "base/Logger.h"

namespace {

// Keys that the operations read by index.
constexpr int32_t KEY_LANGUAGEREADINGORDER = 4;
constexpr int32_t KEY_DIK_UNKNOWN = 13;
constexpr int32_t KEY_DIK_JOYUP = 158;  // then down, left, right
constexpr int32_t KEY_DIK_JOYBUTTON0 = 162;
constexpr int32_t KEY_DIK_MOUSEUP = 194;  // then down, left, right
constexpr int32_t KEY_DIK_MOUSEBUTTON0 = 198;

Language::Row nullRow() {
  Language::Row row;
  row.fill(nullptr);
  return row;
}

} // namespace

Language::Language() : Language(std::vector<Row>(LANGUAGE_MAX, nullRow()), true) {}

Language::Language(std::vector<Row> rows) : Language(std::move(rows), false) {}

Language::Language(std::vector<Row> rows, bool bBuiltInEnglish) {
  QEL_ASSERT(!rows.empty());
  // Every slot starts out missing; the fill steps set them.
  texts.assign(rows.size(), nullRow());
  registerKeys();
  if (bBuiltInEnglish) {
    setEnglish();
    // No language beyond English has texts of its own: its fill steps are empty.
  } else {
    texts = std::move(rows);
  }
  // Completeness: the first missing text, lowest language first, ends the program.
  for (size_t l = 0; l < texts.size(); ++l) {
    for (int32_t k = 0; k < LANGUAGE_KEYS; ++k) {
      if (texts[l][size_t(k)]) continue;
      const Text english = texts[0][size_t(k)] ? texts[0][size_t(k)] : LanguageTable::emptyText;
      QEL_FATAL(u"String %d ('%s') is missing from language %d.", k, english, int32_t(l));
    }
  }
}

Language::~Language() = default;

void Language::registerKeys() {
  for (int32_t k = 0; k < LANGUAGE_KEYS; ++k)
    if (const char16_t* name = LanguageTable::keys[k].name) keyMap.emplace(name, k);
}

void Language::setEnglish() {
  for (int32_t k = 0; k < LANGUAGE_KEYS; ++k) texts[0][size_t(k)] = LanguageTable::keys[k].english;
}

void Language::setCurrentLanguage(int32_t language) {
  // The checks name the bounds as the table states them.
  if (language < 0) ErrorManager::failedStatement("currentLanguage>=0", QEL_FUNCTION, __FILE__, __LINE__);
  if (language >= int32_t(texts.size()))
    ErrorManager::failedStatement("currentLanguage<LANGUAGE_MAX", QEL_FUNCTION, __FILE__, __LINE__);
  useEnglishWhereSpecifiersDiffer(language);
  currentLanguage = language;
  bRightToLeft = 0;
  if (std::u16string_view(getTextById(KEY_LANGUAGEREADINGORDER)) == u"RTL") bRightToLeft = 1;
  applyKeyNames();
}

// A formatted text is given the arguments its English text takes: one whose
// specifiers differ would make the formatting read other arguments. Only the
// keys that are formatted are compared; every other text is shown as it stands,
// so a per-cent sign in it is plain text.
void Language::useEnglishWhereSpecifiersDiffer(int32_t language) {
  if (language == 0) return;
  Row& row = texts[size_t(language)];
  const Row& english = texts[0];
  for (int32_t f = 0; f < LanguageTable::FORMAT_KEY_COUNT; ++f) {
    const int32_t k = LanguageTable::formatKeys[f];
    if (row[size_t(k)] == english[size_t(k)] ||
        formatSpecifiersOf(row[size_t(k)]) == formatSpecifiersOf(english[size_t(k)]))
      continue;
    QEL_LOG(u"String %d ('%s') of language %d has other format specifiers than its English text, which is used.",
            k, row[size_t(k)], language);
    row[size_t(k)] = english[size_t(k)];
  }
}

Language::Text Language::getText(const UString& name) const {
  const auto found = keyMap.find(name);
  return found == keyMap.end() ? LanguageTable::emptyText : getTextById(found->second);
}

void Language::applyKeyNames() {
  if (!keyNameTarget) return;
  UString* names = *keyNameTarget;
  const Text unknown = getTextById(KEY_DIK_UNKNOWN);
  for (int32_t code = 0; code < KEY_NAMES; ++code) formatInto(names[code], u"%s-%d", unknown, code);
  names[0] = LanguageTable::emptyText;
  for (int k = 0; k < LanguageTable::KEYBOARD_KEYS; ++k)
    names[LanguageTable::keyboardCodes[k]] = getTextById(LanguageTable::FIRST_KEYBOARD_KEY + k);
  static constexpr const char16_t* kJoystickFormats[JOYSTICKS] = {u"%s", u"%s (2)", u"%s (3)", u"%s (4)"};
  for (int j = 0; j < JOYSTICKS; ++j) {
    UString* block = names + JOYSTICK_FIRST_CODE + JOYSTICK_BLOCK_SIZE * j;
    for (int d = 0; d < 4; ++d) formatInto(block[d], kJoystickFormats[j], getTextById(KEY_DIK_JOYUP + d));
    for (int b = 0; b < JOYSTICK_BUTTONS; ++b)
      formatInto(block[JOYSTICK_FIRST_BUTTON + b], kJoystickFormats[j], getTextById(KEY_DIK_JOYBUTTON0 + b));
  }
  for (int d = 0; d < 4; ++d) names[KEY_MOUSE_UP + d] = getTextById(KEY_DIK_MOUSEUP + d);
  for (int b = 0; b < MOUSE_BUTTONS; ++b) names[KEY_MOUSE_BUTTON_0 + b] = getTextById(KEY_DIK_MOUSEBUTTON0 + b);
}
