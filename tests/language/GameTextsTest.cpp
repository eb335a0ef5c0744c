// The texts of play, story, tips, career, intro and credits as the program
// reads them: by index through the current language, the cutscenes' lines
// scene by scene with their breaks and marks, keys that share an English text,
// and the load-time specifier check that compares the formatted keys only.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "support/EngineTestSupport.h"
#include "support/TestUtf.h"

namespace GameTextsTest {

namespace {

constexpr char16_t kMark = 0x1E;
const UString kYellow = UString(1, kMark) + u"{ffff00}";
const UString kDefault = UString(1, kMark) + u"{000001}";
const UString kBrown = UString(1, kMark) + u"{804000}";

class GameTexts : public ::testing::Test {
 protected:
  void SetUp() override { language.setCurrentLanguage(0); }
  UString byId(int32_t key) const { return language.getTextById(key); }
  int32_t indexOf(const UString& name) const {
    const auto found = language.keyMap.find(name);
    return found == language.keyMap.end() ? -1 : found->second;
  }
  Language language;
};

Language::Row englishRow() {
  Language::Row row;
  for (int32_t k = 0; k < LanguageTable::KEYS; ++k) row[size_t(k)] = LanguageTable::keys[k].english;
  return row;
}

TEST_F(GameTexts, ProbesByIndex) {
  const struct {
    int32_t key;
    UString text;
  } cases[] = {
      {1494, u"First Impressions"},
      {1476, u"Terror from the Deep"},
      {1514, u"Surfing the Wave"},
      {1465, u"Giant Robotic Space Crab v2.0"},
      {1466, u"New and Improved!"},
      {1082, u"A Shot in the Dark"},
      {1083, u"Mad Madam Mad\u00E1mme"},
      {1519, u"Outstanding!"},
      {1523, u"Game Over!"},
      {1079, u"Score"},
      {746, u"Unlocked: %d/%d"},
      {835, u"Campaign Trophy"},
      {848, u"Awarded for successfully completing a mission"},
      {843, u"Awarded for not using satellites in a single star system"},
      {699, UString(1, char16_t(0x10)) + u" Fly mission"},
      {703, UString(1, char16_t(0x0C)) + u" Default"},
      {745, UString(1, char16_t(0x0E)) + u" Unlock"},
      {754, u"Shows % damage done for each wave."},
      {830, u"Conspicuous \"No Help\" Commendation"},
      {810, u"Use starfield background from \"Sablefen\"."},
      {1445, u"Chapter %d"},
      {1446, u"Wave %d"},
      {1569, u"Tip: Automatic fire overheats faster|than firing each shot manually."},
      {1564, u"Use your mouse or keyboard (" + kYellow + u"%s" + kDefault + u", " + kYellow + u"%s" + kDefault +
                 u", " + kYellow + u"%s" + kDefault + u", " + kYellow + u"%s" + kDefault + u") to fly around."},
      {1552, u"The party's " + kYellow + u"over" + kDefault + u"!"},
      {1330, u"...except unfathomable oceans|make up 98% of the planet."},
  };
  for (const auto& c : cases) EXPECT_EQ(byId(c.key), c.text) << c.key;
  // U+00E1 stays one wide character from the table to the text.
  EXPECT_EQ(UString(byId(1083)).find(char16_t(0xE1)), 13u);

  EXPECT_EQ(indexOf(u"MEDALPLANETNOSATELLITESSHINT"), 843);
  EXPECT_EQ(indexOf(u"CREDITS10B126"), 1015);
  EXPECT_EQ(indexOf(u"CREDITS10B128"), 1016);
  EXPECT_EQ(indexOf(u"IOS_TIPAUTOFIRE"), 1650);
  EXPECT_EQ(language.keyMap.size(), 1540u);
}

// A medal's name and hint stand at 823 + m and 836 + m.
TEST_F(GameTexts, MedalsByNumberAndTheRangesWithoutText) {
  for (int32_t m = 0; m <= 12; ++m) {
    const UString name = LanguageTable::keys[823 + m].name;
    const UString hint = LanguageTable::keys[836 + m].name;
    EXPECT_EQ(hint.substr(0, name.size()), name) << m;
    EXPECT_EQ(hint.substr(hint.size() - 4), u"HINT") << m;
    EXPECT_EQ(UString(byId(836 + m)).rfind(u"Awarded for ", 0), 0u) << m;
  }
  // Network placeholders are keys with the empty text; every other key of the
  // block has a text.
  for (int32_t k = 690; k < LanguageTable::KEYS; ++k) {
    if (!LanguageTable::keys[k].name) continue;
    const bool bPlaceholder = k >= 1060 && k <= 1078;
    EXPECT_EQ(UString(byId(k)).empty(), bPlaceholder) << k;
  }
  // The credits' name rows without a name.
  for (const char16_t* key : {u"CREDITS2B2", u"CREDITS5B1", u"CREDITS5B20", u"CREDITS6B"})
    EXPECT_EQ(UString(byId(indexOf(key))), u"--") << toUtf8(key);
  EXPECT_NE(UString(byId(indexOf(u"CREDITS1B"))), u"--");
}

// Keys whose English texts are equal stay separate keys with their own
// indices (each language may translate them apart).
TEST_F(GameTexts, EqualEnglishTextsStaySeparateKeys) {
  const struct {
    const char16_t* first;
    int32_t firstIndex;
    const char16_t* second;
    int32_t secondIndex;
  } cases[] = {
      {u"ARTIFACT0", 1095, u"PLANETNAME2", 1084},
      {u"ARTIFACT1", 1096, u"PLANETNAME4", 1086},
      {u"ARTIFACT2", 1097, u"PLANETNAME6", 1088},
      {u"WAVEOUTSTANDING", 1519, u"CUTSCENEPLANETCAVEDONE2", 1358},
      {u"CUTSCENEINTRO5X4", 1269, u"CUTSCENEINTRO2X10", 1252},
      {u"ENUMFIRINGMETHOD2DESC", 1647, u"ENUMFIRINGMETHOD1DESC", 1646},
      {u"IOS_PRESSXKEYTOCONTINUE", 1596, u"TAPTOCONTINUE", 466},
  };
  for (const auto& c : cases) {
    const int32_t a = indexOf(c.first), b = indexOf(c.second);
    EXPECT_EQ(a, c.firstIndex) << toUtf8(c.first);
    EXPECT_EQ(b, c.secondIndex) << toUtf8(c.second);
    EXPECT_NE(a, b);
    EXPECT_FALSE(UString(byId(a)).empty()) << toUtf8(c.first);
    EXPECT_EQ(UString(byId(a)), UString(byId(b))) << toUtf8(c.first);
  }
  // A second language that translates one of a pair leaves the other alone.
  Language::Row second = englishRow();
  second[1095] = u"Die Klinge der Revolution";
  Language two({englishRow(), second});
  two.setCurrentLanguage(1);
  EXPECT_EQ(UString(two.getTextById(1095)), u"Die Klinge der Revolution");
  EXPECT_EQ(UString(two.getTextById(1084)), u"The Blade of Revolution");
}

// The 21 scenes: their keys stand in runs without gaps, every line has a text,
// and the lines the scripts break hold exactly one "|".
TEST_F(GameTexts, SceneLinesWithTheirIndicesAndBreaks) {
  const struct {
    const char* stem;  // the key of line n is the stem followed by n
    int32_t first;
    int32_t lines;
    std::vector<int> broken;
  } scenes[] = {
      {"CUTSCENEINTRO1X", 1237, 6, {}},
      {"CUTSCENEINTRO2X", 1243, 17, {}},
      {"CUTSCENEINTRO3X", 1260, 4, {}},
      {"CUTSCENEINTRO4X", 1264, 2, {}},
      {"CUTSCENEINTRO5X", 1266, 6, {}},
      {"CUTSCENEFORTUNETELLERJOURNEY", 1272, 20, {4, 9}},
      {"CUTSCENEFORTUNETELLERARRIVE", 1292, 36, {}},
      {"CUTSCENEPLANETWATERARRIVE", 1328, 11, {3, 4, 6, 8}},
      {"CUTSCENEPLANETWATERDONE", 1339, 9, {}},
      {"CUTSCENEPLANETCAVEARRIVE", 1348, 9, {2, 3, 6}},
      {"CUTSCENEPLANETCAVEDONE", 1357, 9, {5}},
      {"CUTSCENEPLANETSTORMARRIVE", 1366, 9, {4, 6}},
      {"CUTSCENEPLANETSTORMDONE", 1375, 8, {}},
      {"CUTSCENEFORTUNETELLERRETURN", 1383, 22, {}},
      {"CUTSCENEPLANETEARTHARRIVE", 1405, 5, {}},
      {"CUTSCENEPLANETEARTHDONE1X", 1410, 4, {}},
      {"CUTSCENEPLANETEARTHDONE2X", 1414, 1, {}},
      {"CUTSCENEPLANETEARTHDONE3X", 1415, 12, {7}},
      {"CUTSCENEPLANETEARTHDONE4X", 1427, 1, {}},
      {"CUTSCENEWIN2X", 1428, 11, {}},
      {"CUTSCENEWIN3X", 1439, 6, {}},
  };
  int32_t expected = 1237, total = 0, marked = 0;
  for (const auto& s : scenes) {
    EXPECT_EQ(s.first, expected) << s.stem;
    for (int n = 1; n <= s.lines; ++n) {
      const int32_t k = s.first + n - 1;
      EXPECT_EQ(toUtf8(LanguageTable::keys[k].name), s.stem + std::to_string(n));
      const UString text = byId(k);
      EXPECT_FALSE(text.empty()) << k;
      const bool bBroken = std::find(s.broken.begin(), s.broken.end(), n) != s.broken.end();
      EXPECT_EQ(std::count(text.begin(), text.end(), u'|'), bBroken ? 1 : 0) << toUtf8(LanguageTable::keys[k].name);
      // Quoted marks were converted: no "{rrggbb}" without its U+001E.
      for (size_t at = text.find(u'{'); at != UString::npos; at = text.find(u'{', at + 1))
        EXPECT_TRUE(at > 0 && text[at - 1] == kMark) << k;
      if (text.find(kMark) != UString::npos) ++marked;
    }
    expected += s.lines;
    total += s.lines;
  }
  EXPECT_EQ(expected, 1445);
  EXPECT_EQ(total, 208);
  EXPECT_EQ(marked, 50);
  // No escaped break survived the conversion.
  for (int32_t k = 1237; k <= 1444; ++k) EXPECT_EQ(UString(byId(k)).find(u"\\"), UString::npos) << k;

  const UString intro2x14 = byId(indexOf(u"CUTSCENEINTRO2X14"));
  EXPECT_EQ(intro2x14, u"Yes, " + kYellow + u"NOW!" + kDefault);
  for (const char16_t* key : {u"CUTSCENEINTRO3X1", u"CUTSCENEINTRO3X2", u"CUTSCENEINTRO3X3", u"CUTSCENEINTRO3X4"}) {
    const UString text = byId(indexOf(key));
    EXPECT_EQ(text.substr(0, 9), kBrown) << toUtf8(key);
    EXPECT_EQ(text.find(kDefault), UString::npos) << toUtf8(key);
  }
  EXPECT_EQ(UString(byId(indexOf(u"CUTSCENEINTRO3X4"))), kBrown + u"Uh-oh, this can't be good...");
  const UString earth3x7 = byId(indexOf(u"CUTSCENEPLANETEARTHDONE3X7"));
  EXPECT_EQ(earth3x7, u"Turn it off!|" + kYellow + u"TURN IT OFF!" + kDefault);
  const UString water8 = byId(indexOf(u"CUTSCENEPLANETWATERARRIVE8"));
  EXPECT_EQ(water8.substr(water8.find(u'|') - 9, 9), kYellow) << "yellow set just before the break";
  // The win scene's own lines, and the intro lines it shows again by their keys.
  EXPECT_EQ(UString(byId(indexOf(u"CUTSCENEWIN3X5"))), u"What do you mean you can't supersize me?!");
  EXPECT_EQ(UString(byId(indexOf(u"CUTSCENEINTRO2X3"))),
            u"I'd like your " + kYellow + u"\"World Savior\"" + kDefault + u" special...");
}

// The tips: from TIPAUTOFIRE on each begins with "Tip: ", and each "%s" of a
// tip is highlighted.
TEST_F(GameTexts, TipsBeginAlikeAndHighlightTheirPlaceholders) {
  EXPECT_EQ(indexOf(u"TIPZOMBIE"), 1562);
  EXPECT_EQ(indexOf(u"TIPAVOIDTERRAIN"), 1577);
  for (int32_t k = 1566; k <= 1577; ++k) EXPECT_EQ(UString(byId(k)).rfind(u"Tip: ", 0), 0u) << k;
  for (int32_t k = 1562; k <= 1577; ++k) {
    const UString text = byId(k);
    for (size_t at = text.find(u"%s"); at != UString::npos; at = text.find(u"%s", at + 1)) {
      EXPECT_EQ(text.substr(at - 9, 9), kYellow) << k;
      EXPECT_EQ(text.substr(at + 2, 9), kDefault) << k;
    }
  }
  // The touch form of the missile tip keeps the first line and has no placeholder.
  const UString keys = byId(indexOf(u"TIPMISSILES")), touch = byId(indexOf(u"IOS_TIPMISSILES"));
  EXPECT_EQ(touch.substr(0, touch.find(u'|')), keys.substr(0, keys.find(u'|')));
  EXPECT_EQ(touch.find(u'%'), UString::npos);
}

// The load-time check compares the formatted keys only: a translated caption
// or hint keeps its per-cent signs, a formatted key with other specifiers gets
// its English text back.
TEST(GameTextsLoaded, OnlyFormattedKeysAreComparedWithEnglish) {
  TestDataFolder data;
  auto logger = std::make_unique<Logger>();
  Language::Row second = englishRow();
  second[754] = u"Zeigt %d Schaden";                 // a hint: never formatted
  second[1330] = u"Ozeane|bedecken 98%s des Planeten.";  // a caption
  second[1565] = u"Druecke %s oder %d.";               // TIPFIRE takes two texts
  second[1589] = u"%s und %s sind Marken.";            // IOS_KVLEGAL2, kept
  Language language({englishRow(), second});
  language.setCurrentLanguage(1);
  EXPECT_EQ(UString(language.getTextById(754)), u"Zeigt %d Schaden");
  EXPECT_EQ(UString(language.getTextById(1330)), u"Ozeane|bedecken 98%s des Planeten.");
  EXPECT_EQ(UString(language.getTextById(1565)), UString(LanguageTable::keys[1565].english));
  EXPECT_EQ(UString(language.getTextById(1589)), u"%s und %s sind Marken.");
  int replaced = 0;
  for (const std::string& line : data.logLines())
    if (line.find("has other format specifiers") != std::string::npos) {
      ++replaced;
      EXPECT_NE(line.find("String 1565 "), std::string::npos) << line;
    }
  EXPECT_EQ(replaced, 1);

  // The formatted keys are the listed ones, in ascending order.
  std::vector<int32_t> keys(LanguageTable::formatKeys, LanguageTable::formatKeys + LanguageTable::FORMAT_KEY_COUNT);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (int32_t k : {470, 746, 1445, 1446, 1563, 1564, 1565, 1567, 1575, 1589})
    EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), k)) << k;
  for (int32_t k : {754, 780, 837, 1330, 1569}) EXPECT_FALSE(std::binary_search(keys.begin(), keys.end(), k)) << k;
}

} // namespace

}  // namespace GameTextsTest
