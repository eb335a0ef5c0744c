// The language screen and the detection of the system's language over the
// loaded game root, with language tables of several rows: which rows the mask
// offers, which row a locale finds, where the flags stand and how one is chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "menus/ContextLanguageSelect.h"
#include "menus/LanguageFlag.h"
#include "menus/MenuFixture.h"
#include "support/ScopedEnv.h"

namespace LanguageSelectTest {

namespace {

using menutest::MenuFixture;

// The tests swap the engine's language table for one with chosen ISO codes, set a mask and then
// either ask for the detected row or open the screen and read its flags. Table and mask belong to
// the engine and not to a test, so the fixture keeps the originals and puts them back before the
// base class tears down.
constexpr int kKeyEscape = 1;

class LanguageSelectTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    savedMask = qel->languageMask;
  }
  void TearDown() override {
    qel->languageMask = savedMask;
    // The loaded table again, English current.
    if (bReplaced) {
      // The swap gives the engine its first table again and leaves the test's table in loaded,
      // which the next line lets go of.
      qel->pLanguage.swap(loaded);
      loaded = nullptr;
    }
    MenuFixture::TearDown();
  }
  // The engine's language table with one row for each code, each a copy of
  // English but for its ISO code.
  void useLanguages(const std::vector<const char16_t*>& codes) {
    // This refers to the table now in the engine, so its row has to be copied before the table is
    // replaced below. The codes en and fr give two rows with the same texts that differ in one
    // cell.
    const Language& english = *qel->pLanguage;
    const int32_t iso = english.keyMap.at(u"LANGUAGEISOCODE");
    std::vector<Language::Row> rows;
    for (const char16_t* code : codes) {
      rows.push_back(english.texts[0]);
      rows.back()[size_t(iso)] = code;
    }
    auto* table = new Language(rows);
    table->keyNameTarget = &qel->pQelInput->keyNames;
    table->setCurrentLanguage(0);
    // Only the first call puts the engine's table aside. A second swap would put a test table into
    // loaded, and the original would be lost to TearDown.
    if (!bReplaced) qel->pLanguage.swap(loaded);
    bReplaced = true;
    qel->pLanguage = table;
  }
  std::vector<LanguageFlag*> flagsOf(Context* screen) {
    std::vector<LanguageFlag*> flags;
    // The screen may hold other children, so the cast picks out the flags; they keep the order of
    // the child list, on which the tests' indices rely.
    for (BasicLink* child = screen->pFirstChild; child; child = child->pNext)
      if (auto* flag = dynamic_cast<LanguageFlag*>(static_cast<QelBase*>(child))) flags.push_back(flag);
    return flags;
  }

  UString savedMask;
  Owned<Language> loaded;
  bool bReplaced = false;
};

TEST_F(LanguageSelectTest, DetectionFindsTheOfferedRowOfTheLocalesCodeElseTheFirstOfferedRow) {
  useLanguages({u"en", u"fr"});
  // The mask has one character for each row, with 1 for an offered row, and an empty mask offers
  // them all. With en_US and "01", row 0 has the right code but is not offered, so the answer is
  // the first offered row, 1, and the log says that nothing was found.
  const struct {
    const char* locale;
    const char16_t* mask;
    int found;
    const char* lastLine;
  } cases[] = {
      {"fr_FR.UTF-8", u"", 1, "Found match."},
      {"en_GB.UTF-8", u"", 0, "Found match."},
      {"de_DE.UTF-8", u"01", 1, "Not found."},
      {"en_US.UTF-8", u"01", 1, "Not found."},
      {"de_DE.UTF-8", u"11", 0, "Not found."},
      {"fr_CA", u"10", 0, "Not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " / " + toUtf8(c.mask));
    // By POSIX convention LC_ALL outranks LANG and the other locale variables, so the settings of
    // the machine do not decide the case.
    ScopedEnv locale("LC_ALL", c.locale);
    qel->languageMask = c.mask;
    const std::string code = std::string(c.locale).substr(0, 2);
    EXPECT_EQ(ContextLanguageSelect::autodetectLanguage(), c.found);
    const std::vector<std::string> lines = data.logLines();
    // The log grows from case to case, so only its last two lines belong to this call.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "ContextLanguageSelect::autodetectLanguage(): Trying to autodetect system language '" + code + "'...");
    EXPECT_EQ(lines.back(), std::string("ContextLanguageSelect::autodetectLanguage(): ") + c.lastLine);
  }
}

TEST_F(LanguageSelectTest, TheFlagsStandInAGridOfColumnsOneMoreForEveryFourFlags) {
  // The columns come to n / 4 + 1 in whole numbers: 3 flags stand in one, 4 in two, 13 in four.
  // Cells are 100 apart and the full grid is centred, so 13 flags begin at (-150, 150); the last
  // one, alone in its row, keeps the left column and is not centred.
  const struct {
    int n;
    std::vector<std::pair<int, int>> at;  // x, y of each flag in order
  } grids[] = {
      {1, {{0, 0}}},
      {3, {{0, 100}, {0, 0}, {0, -100}}},
      {4, {{-50, 50}, {50, 50}, {-50, -50}, {50, -50}}},
      {13, {{-150, 150}, {-50, 150}, {50, 150}, {150, 150}, {-150, 50}, {-50, 50}, {50, 50}, {150, 50},
            {-150, -50}, {-50, -50}, {50, -50}, {150, -50}, {-150, -150}}},
  };
  for (const auto& g : grids) {
    SCOPED_TRACE(g.n);
    for (int i = 0; i < g.n; ++i) {
      const V3 p = ContextLanguageSelect::gridPosition(i, g.n);
      EXPECT_EQ(p, V3(float(g.at[size_t(i)].first), float(g.at[size_t(i)].second), 0.0f)) << "flag " << i;
    }
  }

  // Thirteen languages, one of each flag, in row order.
  std::vector<const char16_t*> codes(ContextLanguageSelect::flagCodes,
                                     ContextLanguageSelect::flagCodes + ContextLanguageSelect::FLAG_COUNT);
  useLanguages(codes);
  // The empty mask offers all rows, so the place of a flag and its row number agree here.
  qel->languageMask = u"";
  auto* select = push(new ContextLanguageSelect());
  const std::vector<LanguageFlag*> flags = flagsOf(select);
  ASSERT_EQ(flags.size(), 13u);
  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"languageFlags"));
  for (int k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(flags[size_t(k)]->languageIndex, k);
    // The sheet holds pairs, the flag at 2k and its glow at 2k + 1; the last language, k = 12,
    // uses skins 24 and 25.
    EXPECT_EQ(flags[size_t(k)]->pSkin, sheet->skins[size_t(2 * k)]);
    EXPECT_EQ(flags[size_t(k)]->glow->pSkin, sheet->skins[size_t(2 * k + 1)]);
    EXPECT_EQ(flags[size_t(k)]->position, ContextLanguageSelect::gridPosition(k, 13));
    EXPECT_EQ(flags[size_t(k)]->glow->position, flags[size_t(k)]->position);
  }
  EXPECT_EQ(select->clearColour, 0xFF001030u);
  EXPECT_TRUE(select->bHideFrameRate);
}

TEST_F(LanguageSelectTest, OnlyAFlagUnderTheCursorGlowsAndChoosesEscapeChangesNothing) {
  useLanguages({u"en", u"fr", u"de"});
  // Row 0 is hidden, so the two flags carry the rows 1 and 2: the index names the row in the table
  // and not the flag's place on the screen.
  qel->languageMask = u"011";
  // No flag has the row -1, so any choice shows as a change.
  qel->defaultLanguage = -1;
  auto* select = push(new ContextLanguageSelect());
  const std::vector<LanguageFlag*> flags = flagsOf(select);
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(flags[0]->languageIndex, 1);
  EXPECT_EQ(flags[1]->languageIndex, 2);
  for (LanguageFlag* flag : flags) {
    EXPECT_FALSE(flag->bHovered);
    // The top byte is the opacity, 0x80 at rest and 0xFF under the cursor.
    EXPECT_EQ(flag->glow->color >> 24, 0x80u) << "half clear";
  }

  press(kKeyEscape);
  EXPECT_EQ(manager().getTop(), select) << "Escape changes nothing";
  EXPECT_EQ(qel->defaultLanguage, -1);

  moveMouse(select->worldToCursor(flags[1]->position));
  frame();
  EXPECT_TRUE(flags[1]->bHovered);
  EXPECT_EQ(flags[1]->glow->color >> 24, 0xFFu);
  EXPECT_FALSE(flags[0]->bHovered);
  EXPECT_EQ(qel->defaultLanguage, -1) << "hovering chooses nothing";
  // Pressing the button down is enough to choose; no release is sent. The screen then only asks to
  // be closed, which is why the flag is checked and not the stack.
  mouseButton(true, select->worldToCursor(flags[1]->position));
  frame();
  EXPECT_EQ(qel->defaultLanguage, 2);
  EXPECT_TRUE(select->bCloseRequested);
}

} // namespace

} // namespace LanguageSelectTest
