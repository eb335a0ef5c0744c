// The English texts of the menu, options and network keys: symbols, value
// lists, shared texts, line breaks, placeholders and the quit reasons' keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/StringUtils.h"
#include "language/Language.h"
#include "language/LanguageTable.h"

namespace MenuTextsTest {

namespace {

// Checks the English texts by name, by index and by offset from a list's first key, with language
// 0 made current before each test. byName gives an empty text for an unknown name, while indexOf
// throws, so a misspelt key cannot pass as an index. The last test walks all indices from 455 to
// 689 and checks them against a fixed list of names.
class MenuTexts : public ::testing::Test {
 protected:
  void SetUp() override { language.setCurrentLanguage(0); }
  UString byName(const char16_t* name) const { return language.getText(name); }
  int32_t indexOf(const char16_t* name) const { return language.keyMap.at(name); }
  Language language;
};

TEST_F(MenuTexts, SymbolsQuotesAndEndsOfTheRange) {
  const struct {
    const char16_t* name;
    UString text;
  } cases[] = {
      {u"HELP", UString(1, char16_t(0x0D)) + u"  Help"},
      {u"QUIT", UString(1, char16_t(0x02)) + u"  Quit"},
      {u"STARTINGDOTS", u"Starting..."},
      {u"DIFFICULTY2HINT", u"\"I eat morblets for breakfast!\""},
      {u"CONTROLSEMERGENCYCOMBO", u"Ctrl-Alt-X"},
      {u"ONLINEHELPHINT", u"Help on Kolvenor studios website (the game will close)"},
      {u"NETMANAGERCREATESERVER", u"No replies. Creating server..."},
      {u"ERRORSERVERISFULL", u"Server is full."},
      {u"QUITUNKNOWN", u"Quit for an unknown reason."},
  };
  for (const auto& c : cases) EXPECT_EQ(byName(c.name), c.text) << toUtf8(c.name);
  EXPECT_EQ(indexOf(u"HELP"), 455);
  EXPECT_EQ(indexOf(u"NETGAMESUNAVAILABLE"), 689);
}

TEST_F(MenuTexts, ValueListsReadFromTheirFirstKeyPlusTheValue) {
  // The text of a value is found at the index of the list's first key plus that value:
  // ENUMSENSITIVITY0 + 4 is "Maximum". The keys of a list must therefore stay adjacent and in the
  // order of their values.
  const struct {
    const char16_t* first;
    int32_t value;
    UString text;
  } cases[] = {
      {u"ENUMSENSITIVITY0", 0, u"Minimum"},       {u"ENUMSENSITIVITY0", 4, u"Maximum"},
      {u"ENUMDETAIL0", 1, u"High"},               {u"ENUMSOUNDQUALITY0", 2, u"Very high"},
      {u"ENUMCONTROLSMOUSEBUTTON0", 2, u"Middle-click"},
      {u"ENUMNETCONNECTIONTYPE0", 3, u"T1/LAN"},  {u"ENUMNETRANGE0", 2, u"Long"},
      {u"ENUMDIFFICULTY0", 2, u"Superstar Hero"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UString(language.getTextById(indexOf(c.first) + c.value)), c.text) << toUtf8(c.first) << "+" << c.value;
}

TEST_F(MenuTexts, EqualTextsKeepKeysOfTheirOwn) {
  // The same text can stand at different offsets: ENUMDETAIL0 equals ENUMSENSITIVITY1, so a value
  // of one list does not fit another.
  const std::initializer_list<const char16_t*> groups[] = {
      {u"ENUMDETAIL0", u"ENUMSOUNDQUALITY0", u"ENUMSENSITIVITY1"},
      {u"ENUMDETAIL1", u"ENUMSOUNDQUALITY1", u"ENUMSENSITIVITY3"},
      {u"ENUMSENSITIVITY2", u"ENUMNETRANGE1"},
      {u"FPSTESTINTRO2", u"ERRORREPORTPLEASEWAIT"},
      {u"WORLDWIDESCORESHINT", u"WORLDWIDECAREERSHINT"},
  };
  for (const auto& group : groups) {
    std::set<int32_t> indices;
    for (const char16_t* name : group) {
      EXPECT_EQ(byName(name), byName(*group.begin())) << toUtf8(name);
      // Fails if two names of a group lead to the same index.
      EXPECT_TRUE(indices.insert(indexOf(name)).second) << toUtf8(name);
    }
    // Empty texts would be equal as well, so the shared text must hold something.
    EXPECT_FALSE(byName(*group.begin()).empty());
  }
}

TEST_F(MenuTexts, LineBreaksAndPlaceholdersOnlyWhereListed) {
  EXPECT_EQ(byName(u"CHANGELANGUAGETEXT"), u"Please restart the game|and select your new language.");
  EXPECT_EQ(byName(u"NETGAMESUNAVAILABLE"),
            u"Internet games are not available.|Please run the Network Wizard|for a status update.");
  const std::set<std::u16string> withPlaceholders = {
      u"HELLO", u"FPSTESTRESULT", u"FPSTESTFAIL2", u"FAILEDWITHCODE", u"ERRORREPORTUPLOADING",
      u"ERRORMINVERSIONCLIENT", u"ERRORMINVERSIONSERVER", u"CONNECTEDTO", u"DISCONNECTEDFROM",
      u"PLAYERJOINED", u"PLAYERLEFT", u"NETMANAGERRECEIVEDERROR", u"NETMANAGERMATCHEDWITH",
      u"NETMANAGERATTEMPTNORESPONSE"};
  int withPercent = 0, withBar = 0, empty = 0;
  for (int32_t k = 455; k <= 689; ++k) {
    const UString text = language.getTextById(k);
    // An index without a key has a null name, and building a string from null is undefined.
    const std::u16string name = LanguageTable::keys[k].name ? LanguageTable::keys[k].name : u"";
    if (name.empty()) {
      EXPECT_TRUE(text.empty()) << k;
      ++empty;
      continue;
    }
    EXPECT_FALSE(text.empty()) << k;
    const bool percent = text.find(u'%') != UString::npos;
    // Works both ways: a listed text must contain a per-cent sign, and an unlisted one must not.
    EXPECT_EQ(percent, withPlaceholders.count(name) == 1) << k;
    withPercent += percent;
    // Counts texts, not breaks: NETGAMESUNAVAILABLE has two breaks and adds one.
    withBar += text.find(u'|') != UString::npos;
  }
  // Equal to the number of listed names. A listed name that is misspelt or lies outside the range
  // is never looked up in the loop, and only this count would show it.
  EXPECT_EQ(withPercent, 14);
  EXPECT_EQ(withBar, 2);
  EXPECT_EQ(empty, 3) << "463, 603 and 604 have no key";
  EXPECT_EQ(byName(u"ERRORMINVERSIONSERVER"), u"Server must be at least version %s of the game (it's %.2lf).");
  EXPECT_EQ(byName(u"FPSTESTRESULT"), u"Average frames per second: %.1lf");
  EXPECT_EQ(byName(u"NETMANAGERATTEMPTNORESPONSE"), u"Attempt %d: No response.");
}

} // namespace

}  // namespace MenuTextsTest
