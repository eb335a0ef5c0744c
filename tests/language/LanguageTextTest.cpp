// The built-in language table: its English texts by name and by index, the
// shared constants, the key map, the marks in the texts and the keyboard codes.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "base/StringUtils.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "plat/KeyCodes.h"
#include "support/TestUtf.h"

namespace LanguageTextTest {

namespace {

// Reads the built-in table through a default-built Language and compares it with known texts,
// indices and keyboard codes. The fixture makes language 0 current first, because lookups give
// only empty texts until then. Its helpers turn results into UString, so they compare by content;
// tests that compare the raw results of getText or getTextById check that two keys share one
// constant. The key map and the static table need no current language, so the tests of those do
// without the fixture.
class EnglishTest : public ::testing::Test {
 protected:
  void SetUp() override { language.setCurrentLanguage(0); }
  UString byName(const char16_t* name) const { return language.getText(name); }
  UString byId(int32_t key) const { return language.getTextById(key); }
  Language language;
};

TEST_F(EnglishTest, TextsByName) {
  const struct {
    const char16_t* name;
    UString text;
  } cases[] = {
      {u"DIK_ESCAPE", u"Esc"},
      {u"DIK_YEN", u"F14"},
      {u"DIK_ABNT_C2", u"F15"},
      {u"DIK_GRAVE", u"\u0060"},
      {u"DIK_BACKSLASH", u"\\"},
      {u"DIK_KANA", u"KANA"},
      {u"DIK_RWIN", u"RWIN"},
      {u"DIK_UP", UString(1, char16_t(5))},
      {u"DIK_MOUSEBUTTON2", u"MOUSE BUTTON 2"},
      {u"LANGUAGENAME", u"English"},
      {u"THOUSANDSEPARATOR", u","},
      {u"DECIMALSEPARATOR", u"."},
      {u"COUNTRYGB", u"United Kingdom"},
      {u"COUNTRYMK", u"F.Y.R.O.M."},
      // Case-sensitive, and no name is no key.
      {u"dik_yen", u""},
      {u"", u""},
      {u"NULL", u""},
      {u"NO_SUCH_KEY", u""},
  };
  // "NULL" is in the key map, at index 0, but its text is empty. The other names expected to be
  // empty are not in the map at all, and the caller sees no difference.
  for (const auto& c : cases) EXPECT_EQ(byName(c.name), c.text) << toUtf8(c.name);
  // An unknown name gives the shared empty constant, not null.
  EXPECT_EQ(language.getText(u"NO_SUCH_KEY"), LanguageTable::emptyText) << "the one empty text";
}

TEST_F(EnglishTest, TextsByIndex) {
  const struct {
    int32_t key;
    UString text;
  } cases[] = {
      {2, u"en"},
      {3, u"1252"},
      {4, u"LTR"},
      {5, u"Yes"},
      {13, u"UNKNOWN"},
      {202, u"not specified"},
      {203, u"Afghanistan"},
      {255, u"Cote d'Ivoire"},
      {439, u"Serbia"},
      {440, u"Montenegro"},
      {441, u"Zambia"},
      {442, u"Zimbabwe"},
      {443, u"Are you sure?"},
      {444, u"Yes"},
      {445, u"No"},
      {451, UString(1, char16_t(9)) + u"  Back"},
      {452, u"Next  " + UString(1, char16_t(10))},
      {453, UString(1, char16_t(2)) + u"  Cancel"},
  };
  for (const auto& c : cases) EXPECT_EQ(byId(c.key), c.text) << c.key;
  // The symbol counts as one character: 1 + 2 spaces + 4 letters of "Back" is 7.
  EXPECT_EQ(byId(451).size(), 7u);
  EXPECT_EQ(byId(452).size(), 7u);
}

// The countries stand in the alphabetical order of their English texts,
// except F.Y.R.O.M. after Macau and Serbia and Montenegro after Yemen.
TEST_F(EnglishTest, CountriesInAlphabeticalOrderWithTheirExceptions) {
  // Empty sorts before any name, so the first country passes.
  std::string previous;
  for (int32_t key = 203; key <= 442; ++key) {
    // Skipping leaves previous alone, so the neighbours of an exception are compared with each
    // other: 331 with Macau at 329, and Zambia at 441 with Yemen at 438.
    if (key == 330 || key == 439 || key == 440) continue;
    std::string text = toUtf8(byId(key));
    // Lower case keeps capitals from sorting ahead of small letters. The cast is needed because
    // tolower is undefined for negative char values.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Strictly less, so the same name twice in a row fails too.
    EXPECT_LT(previous, text) << key;
    previous = text;
  }
  EXPECT_EQ(byId(329), u"Macau");
  EXPECT_EQ(byId(330), u"F.Y.R.O.M.");
  EXPECT_EQ(byId(438), u"Yemen");
}

TEST_F(EnglishTest, IdenticalTextsAreOneConstantAndEveryEmptyTextTheEmptyOne) {
  EXPECT_EQ(language.getTextById(5), language.getTextById(444)) << "Yes";
  EXPECT_EQ(language.getText(u"DIK_YEN"), language.getText(u"DIK_F14"));
  EXPECT_EQ(language.getText(u"DIK_SUBTRACT"), language.getText(u"DIK_MINUS"));
  // Keys with a name, such as 0, 12 and 1078, are mixed with indices that have none, such as 463
  // and 1151; both kinds must share the one constant.
  for (int32_t key : {0, 8, 9, 10, 11, 12, 463, 603, 604, 1060, 1078, 1151, 1627})
    EXPECT_EQ(language.getTextById(key), LanguageTable::emptyText) << key;
}

TEST(LanguageBuilt, NoTextBeforeALanguageIsCurrentNorOutsideTheIndices) {
  Language language;
  // -1 stands for no current language; setCurrentLanguage itself does not accept it.
  EXPECT_EQ(language.currentLanguage, -1);
  EXPECT_EQ(language.bRightToLeft, 0);
  EXPECT_EQ(UString(language.getTextById(1)), u"");
  EXPECT_EQ(UString(language.getText(u"LANGUAGENAME")), u"");

  language.setCurrentLanguage(0);
  EXPECT_EQ(language.bRightToLeft, 0);
  // 1651 is the first index past the end. The extreme values check both sides of the range, where
  // an unchecked access would read outside the table.
  for (int32_t key : {-1, 1651, 1 << 30, INT32_MIN}) EXPECT_EQ(UString(language.getTextById(key)), u"") << key;
  EXPECT_EQ(UString(language.getTextById(1650)),
            u"Tip: Tap the screen for single shots,|or hold your finger down for continuous fire.")
      << "the last index is a key";
}

TEST(LanguageKeyMap, NamesAndIndices) {
  // The map is filled on construction, so no language has to be made current here.
  Language language;
  const struct {
    const char16_t* name;
    int32_t key;
  } cases[] = {
      {u"NULL", 0},
      {u"LANGUAGEREADINGORDER", 4},
      {u"DIK_NONE", 12},
      {u"DIK_ESCAPE", 14},
      {u"DIK_MEDIASELECT", 157},
      {u"DIK_MOUSEBUTTON3", 201},
      {u"COUNTRYNONE", 202},
      {u"COUNTRYCI", 255},
      {u"COUNTRYGB", 426},
      {u"COUNTRYZW", 442},
      {u"FINISH", 454},
      {u"HELP", 455},
      {u"NETGAMESUNAVAILABLE", 689},
      {u"UNLOCKABLEDIFFICULTY2HINT", 748},
      {u"MEDALPLANETNOSATELLITESSHINT", 843},
      {u"CREDITS10B08B", 897},
      {u"CREDITS10B126", 1015},
      {u"CREDITS10B128", 1016},
      {u"NETPLACEHOLDERI", 1078},
      {u"MISSIONPROGRESSQUESTIONMARKS", 1150},
      {u"CUTSCENEINTRO1X1", 1237},
      {u"CUTSCENEWIN3X6", 1444},
      {u"WAVEFIRST", 1494},
      {u"TIPAVOIDTERRAIN", 1577},
      {u"IOS_KVLEGAL1", 1588},
      {u"IOS_SEQUELTEXT2", 1615},
      {u"IOS_SENSITIVITY", 1628},
      {u"IOS_TIPAUTOFIRE", 1650},
  };
  for (const auto& c : cases) {
    const auto found = language.keyMap.find(c.name);
    // Fatal, because the next line dereferences the iterator.
    ASSERT_NE(found, language.keyMap.end()) << toUtf8(c.name);
    EXPECT_EQ(found->second, c.key) << toUtf8(c.name);
  }
  // Numbers in names need not run on: 10B126 is at 1015 and 10B128 directly after it at 1016, so
  // an index cannot be worked out from a name.
  EXPECT_EQ(language.keyMap.count(u"CREDITS10B127"), 0u);

  // 1651 indices less the 111 without a key: 3 single ones, 86 from 1151, 10 from 1578 and 12 from
  // 1616.
  EXPECT_EQ(language.keyMap.size(), 1540u);
  const std::regex form("[A-Z0-9_]{1,42}");
  std::set<int32_t> indices;
  for (const auto& [name, key] : language.keyMap) {
    EXPECT_TRUE(std::regex_match(toUtf8(name), form)) << toUtf8(name);
    // The insert fails on an index already seen, so no two names may share one.
    EXPECT_TRUE(indices.insert(key).second) << key;
    EXPECT_EQ(UString(LanguageTable::keys[key].name), name);
  }
  // The indices without a key, and with the empty text.
  std::set<int32_t> unnamed = {463, 603, 604};
  for (int32_t k = 1151; k <= 1236; ++k) unnamed.insert(k);
  for (int32_t k = 1578; k <= 1587; ++k) unnamed.insert(k);
  for (int32_t k = 1616; k <= 1627; ++k) unnamed.insert(k);
  for (int32_t k = 0; k < LanguageTable::KEYS; ++k) {
    // Holds in both directions: an index listed as unnamed must be missing from the map, and any
    // other must be in it.
    EXPECT_EQ(indices.count(k) == 0, unnamed.count(k) == 1) << k;
    if (unnamed.count(k)) {
      EXPECT_EQ(LanguageTable::keys[k].english, LanguageTable::emptyText) << k;
    }
  }
}

// The marks that the table's texts may carry, as the TSV check states them.
TEST(LanguageTableMarks, ColourMarksAreCompleteAndTheFirstKeysHoldNoPlaceholderOrBreak) {
  const std::regex colour("\\{[0-9a-f]{6}\\}");
  for (int32_t k = 0; k < LanguageTable::KEYS; ++k) {
    const UString text = LanguageTable::keys[k].english;
    // The search resumes one character after the mark, so every mark in a text is checked, not
    // just the first.
    for (size_t at = text.find(char16_t(0x1E)); at != UString::npos; at = text.find(char16_t(0x1E), at + 1))
      EXPECT_TRUE(std::regex_match(toUtf8(text.substr(at + 1, 8)), colour)) << k;
    // 454 is the last of the first keys; from 455 on, per-cent signs and breaks may occur.
    if (k <= 454) {
      EXPECT_EQ(text.find_first_of(u"%|"), UString::npos) << k;
    }
  }
}

TEST(LanguageTableKeyboard, EachKeyboardKeyHasItsOwnCodeInAscendingOrder) {
  // Starting from 0 makes every code positive, and the strict comparison below rules out a code
  // used twice.
  int previous = 0;
  for (int k = 0; k < LanguageTable::KEYBOARD_KEYS; ++k) {
    EXPECT_GT(LanguageTable::keyboardCodes[k], previous) << k;
    previous = LanguageTable::keyboardCodes[k];
  }
  // Ascending order alone would still hold if codes were shifted, so a few are pinned to their
  // values.
  const struct {
    int32_t key;
    int code;
  } cases[] = {
      {14, plat::KEY_ESCAPE}, {15, 0x02}, {29, 0x10}, {41, 0x1C}, {98, 0x57}, {111, 0x91},
      {119, 0x9C}, {128, 0xB3}, {134, 0xC8}, {148, 0xE3}, {157, 0xED},
  };
  // The code table starts at the first keyboard key, so that key's index is subtracted from the
  // text index to get the position.
  for (const auto& c : cases)
    EXPECT_EQ(LanguageTable::keyboardCodes[c.key - LanguageTable::FIRST_KEYBOARD_KEY], c.code) << c.key;
}

} // namespace

}  // namespace LanguageTextTest
