// The input service's key names, built from the current language's texts when
// a language is made current.
#include <gtest/gtest.h>

#include <string>

#include "base/StringUtils.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "support/TestUtf.h"

namespace KeyNamesTest {

namespace {

// The starting point for a second language: tests change single entries, so a differing name can
// be traced to them.
Language::Row englishRow() {
  Language::Row row;
  for (int k = 0; k < LanguageTable::KEYS; ++k) row[size_t(k)] = LanguageTable::keys[k].english;
  return row;
}

// The names that fall back to the unknown key's text: that text, a hyphen and the code.
int countFallbacks(const UString (&names)[Language::KEY_NAMES], const std::string& unknown) {
  int fallbacks = 0;
  // The whole text is compared, code included, so a fallback that landed at the wrong code is not
  // counted: 84 has to read UNKNOWN-84.
  for (int code = 0; code < Language::KEY_NAMES; ++code)
    if (toUtf8(names[code]) == unknown + "-" + std::to_string(code)) ++fallbacks;
  return fallbacks;
}

class KeyNamesTest : public ::testing::Test {
 protected:
  // Names left by an earlier language, which a run replaces.
  void SetUp() override {
    for (UString& name : names) name = u"stale";
  }
  void apply(Language& language, int32_t current = 0) {
    // The target has to be set first, since making a language current is what fills the names. The
    // language gets a pointer to the fixture's array, so the tests read the results there.
    language.keyNameTarget = &names;
    language.setCurrentLanguage(current);
  }
  UString names[Language::KEY_NAMES];
};

TEST_F(KeyNamesTest, EnglishNames) {
  Language language;
  apply(language);
  // The cases sit at the edges of the blocks. Joystick n, counted from 0, starts at 256 + 48 * n
  // with its directions, and its buttons start 16 further on: the second one has JOYUP at 304 and
  // JOYBUTTON0 at 320. Four joysticks end at 447, and the mouse takes 448 to 455.
  const struct {
    int code;
    UString name;
  } cases[] = {
      {0, u""},
      {1, u"Esc"},
      {0x1C, u"Enter"},
      {0x1D, u"Ctrl"},
      {0x39, u"Space"},
      {0x54, u"UNKNOWN-84"},
      {0x55, u"UNKNOWN-85"},
      {0x91, u"AT"},
      {0x9D, u"Right Ctrl"},
      {0xC8, UString(1, char16_t(5))},
      {0xE3, u"WAKE"},
      {0xED, u"MEDIASELECT"},
      {0xEE, u"UNKNOWN-238"},
      {255, u"UNKNOWN-255"},
      {256, u"JOYUP"},
      {259, u"JOYRIGHT"},
      {260, u"UNKNOWN-260"},
      {271, u"UNKNOWN-271"},
      {272, u"JOYBUTTON0"},
      {303, u"JOYBUTTON31"},
      {304, u"JOYUP (2)"},
      {308, u"UNKNOWN-308"},
      {320, u"JOYBUTTON0 (2)"},
      {352, u"JOYUP (3)"},
      {400, u"JOYUP (4)"},
      {447, u"JOYBUTTON31 (4)"},
      {448, u"MOUSEUP"},
      {451, u"MOUSERIGHT"},
      {452, u"MOUSE BUTTON 0"},
      {455, u"MOUSE BUTTON 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(names[c.code], c.name) << c.code;
  // The total covers codes not listed above: a name lost or gained anywhere shifts it.
  EXPECT_EQ(countFallbacks(names, "UNKNOWN"), 159) << "and 297 names of their own";
}

TEST_F(KeyNamesTest, AnotherUnknownTextRenamesEveryFallbackAndNotCodeZero) {
  Language::Row second = englishRow();
  // Entry 13 is the text for unknown keys. The fallback must use the current language's version,
  // so none may keep the English word, while code 0 stays empty because it is no fallback.
  second[13] = u"Taste";
  Language language({englishRow(), second});
  apply(language, 1);
  EXPECT_EQ(countFallbacks(names, "Taste"), 159);
  EXPECT_EQ(countFallbacks(names, "UNKNOWN"), 0);
  EXPECT_EQ(names[0], u"");
  EXPECT_EQ(names[260], u"Taste-260");
}

TEST_F(KeyNamesTest, AnEmptyTextIsAnEmptyNameNotTheFallback) {
  Language::Row second = englishRow();
  // An empty text differs from having none. The fallback is for codes without a text, so a
  // translation left empty on purpose stays empty.
  second[72] = LanguageTable::emptyText;  // DIK_F1
  second[162] = LanguageTable::emptyText;  // DIK_JOYBUTTON0
  Language language({englishRow(), second});
  apply(language, 1);
  EXPECT_EQ(names[0x3B], u"");
  EXPECT_EQ(names[272], u"");
  // The joystick number is added even to an empty name, which leaves the suffix with its leading
  // space.
  EXPECT_EQ(names[320], u" (2)");
}

TEST_F(KeyNamesTest, ASecondRunGivesTheSameNames) {
  Language language;
  apply(language);
  UString first[Language::KEY_NAMES];
  std::copy(std::begin(names), std::end(names), std::begin(first));
  // Overwriting the names shows that the second run writes them again, although language 0 is
  // already current and the target is not set anew.
  for (UString& name : names) name = u"stale";
  language.setCurrentLanguage(0);
  for (int code = 0; code < Language::KEY_NAMES; ++code) EXPECT_EQ(names[code], first[code]) << code;
}

} // namespace

}  // namespace KeyNamesTest
