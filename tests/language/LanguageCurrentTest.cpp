// Tables built from fixture rows: the completeness scan, the checks of the
// current language, the reading order and the English fallback for texts whose
// format specifiers differ.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "support/EngineTestSupport.h"
#include "support/TestUtf.h"

namespace LanguageCurrentTest {

namespace {

// Fixture tables start as copies of the built-in English column; a test changes single cells and
// hands the rows to a Language. A row's position is its language number, so row 0 is English and
// row 1 the edited one. The tests make a language current and read texts back by name or by index.
// The death tests expect the constructor or setCurrentLanguage to end the process with status 255,
// which happens in a child process, so the test itself goes on.
Language::Row englishRow() {
  Language::Row row;
  for (int k = 0; k < LanguageTable::KEYS; ++k) row[size_t(k)] = LanguageTable::keys[k].english;
  return row;
}

TEST(LanguageFixture, OnlyTheExactReadingOrderRtlReadsFromRightToLeft) {
  const struct {
    const char16_t* order;
    int32_t bRightToLeft;
  } cases[] = {
      {u"RTL", 1}, {u"rtl", 0}, {u"Rtl", 0}, {u"RTL ", 0}, {u" RTL", 0}, {u"", 0}, {u"LTR", 0},
  };
  for (const auto& c : cases) {
    Language::Row second = englishRow();
    // Cell 4 holds the reading order. It is compared exactly, so other case or a stray space gives
    // 0, as "LTR" does.
    second[4] = c.order;
    Language language({englishRow(), second});
    language.setCurrentLanguage(1);
    EXPECT_EQ(language.bRightToLeft, c.bRightToLeft) << '"' << toUtf8(c.order) << '"';
    // Setting the same language again must leave the flag as it was, not toggle it.
    language.setCurrentLanguage(1);
    EXPECT_EQ(language.bRightToLeft, c.bRightToLeft) << "set again";
    language.setCurrentLanguage(0);
    EXPECT_EQ(language.bRightToLeft, 0) << "English";
    EXPECT_EQ(language.currentLanguage, 0);
  }
}

TEST(LanguageFixture, TheRowsTextsAreReadInTheCurrentLanguage) {
  Language::Row second = englishRow();
  second[443] = u"Sind Sie sicher?";
  Language language({englishRow(), second});
  language.setCurrentLanguage(1);
  EXPECT_EQ(UString(language.getText(u"CONFIRM")), u"Sind Sie sicher?");
  // Cell 444 was not edited and still holds the English text copied into row 1.
  EXPECT_EQ(UString(language.getTextById(444)), u"Yes");
  language.setCurrentLanguage(0);
  EXPECT_EQ(UString(language.getText(u"CONFIRM")), u"Are you sure?");
}

using LanguageDeathTest = ::testing::Test;

TEST_F(LanguageDeathTest, TheFirstMissingTextStopsTheStart) {
  Language::Row first = englishRow();
  // Null means missing. An empty text is allowed: englishRow() copies empty ones for indices
  // without a key, and those rows are accepted.
  first[5] = nullptr;
  EXPECT_EXIT(Language({first}), testing::ExitedWithCode(255),
              "Error: String 5 \\(''\\) is missing from language 0\\.\n Function: Language::Language\\(\\)\n"
              " File: Language\\.cpp");
  // Cells 5 and 9 are now both null, and the message must still name the lower index.
  first[9] = nullptr;
  EXPECT_EXIT(Language({first}), testing::ExitedWithCode(255), "String 5 \\(''\\) is missing from language 0\\.");

  // In a later row, the English text stands in the quotes.
  Language::Row second = englishRow();
  second[444] = nullptr;
  second[900] = nullptr;
  EXPECT_EXIT(Language({englishRow(), second}), testing::ExitedWithCode(255),
              "String 444 \\('Yes'\\) is missing from language 1\\.");
}

TEST_F(LanguageDeathTest, OnlyALanguageWithARowCanBeCurrent) {
  Language language;
  // Only the child process sees the failed call, so the second check starts from the same
  // untouched object.
  EXPECT_EXIT(language.setCurrentLanguage(-1), testing::ExitedWithCode(255),
              "Error: Assertion failed\\.\n Statement: currentLanguage>=0\n"
              " Function: Language::setCurrentLanguage\\(\\)\n File: Language\\.cpp");
  // The default object has the English row alone, so 1 is already past the end.
  EXPECT_EXIT(language.setCurrentLanguage(1), testing::ExitedWithCode(255),
              "Statement: currentLanguage<LANGUAGE_MAX\n Function: Language::setCurrentLanguage\\(\\)");
}

// A translated text is formatted with the English text's arguments: where its
// specifiers differ, the English text stands in and the exchange is logged.
TEST(LanguageFixture, ATextWithOtherSpecifiersThanEnglishFallsBackToEnglish) {
  // Declared before the logger and therefore destroyed after it; the log lines are read back from
  // here below.
  TestDataFolder data;
  auto logger = std::make_unique<Logger>();
  // Type, precision, order and number of specifiers all count: %.0lf against %.1lf falls back, and
  // so do %s and %.2lf when swapped. "%%" is no specifier, so "%d: 100%%" still matches a single
  // %d.
  const struct {
    int32_t key;
    const char16_t* english;
    const char16_t* translated;
    bool bKept;
  } cases[] = {
      {470, u"Hello, %s!", u"Hallo, %d!", false},
      {599, u"Average frames per second: %.1lf", u"Durchschnitt: %.1lf", true},
      {601, u"You need at least %.0lf frames per second.", u"Mindestens %.1lf Bilder.", false},
      {646, u"You need at least version %s of the game (you have %.2lf).", u"(%.2lf) %s", false},
      {648, u"Connected to %s", u"Verbunden mit %s", true},
      {683, u"Attempt %d: No response.", u"Versuch %d: 100%% still.", true},
      {1445, u"Chapter %d", u"Kapitel", false},
      {1446, u"Wave", u"Welle %d", false},
  };
  Language::Row first = englishRow(), second = englishRow();
  for (const auto& c : cases) {
    first[size_t(c.key)] = c.english;
    second[size_t(c.key)] = c.translated;
  }
  Language language({first, second});
  language.setCurrentLanguage(1);
  for (const auto& c : cases)
    EXPECT_EQ(UString(language.getTextById(c.key)), c.bKept ? c.translated : c.english) << c.key;
  const std::vector<std::string> lines = data.logLines();
  // The " (" after the number ends the match, so a line about key 1445 could not pass for one
  // about key 144.
  auto logged = [&](int32_t key) {
    const std::string start = "Language::useEnglishWhereSpecifiersDiffer(): String " + std::to_string(key) + " (";
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0 && line.find("of language 1 has other format specifiers") != std::string::npos)
        return true;
    return false;
  };
  // Checked both ways: an exchanged text must be logged, and a kept one must leave no such line.
  for (const auto& c : cases) EXPECT_EQ(logged(c.key), !c.bKept) << c.key;
  EXPECT_EQ(UString(language.getTextById(470)), u"Hello, %s!");
}

} // namespace

}  // namespace LanguageCurrentTest
