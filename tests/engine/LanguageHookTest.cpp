// The services read the language table through the engine object's hooks.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Qel.h"
#include "language/Language.h"
#include "object/EngineHooks.h"
#include "support/EngineTestSupport.h"

namespace LanguageHookTest {

namespace {

// Follows the text hook through the engine's life: null before it, empty texts until a language is
// current, then the table's texts, and null again afterwards.
TEST(LanguageHook, ServicesReadTheEnginesLanguageTable) {
  TestDataFolder data;
  FakeClock clock{12.5};
  EXPECT_EQ(EngineHooks::languageText, nullptr);
  auto engine = std::make_unique<Qel>();
  ASSERT_NE(EngineHooks::languageText, nullptr);
  // Texts are read once the loading screen has made a language current.
  EXPECT_EQ(EngineHooks::languageText(u"LANGUAGECODEPAGE"), u"");
  // The same key that read as empty above now has a text, so the hook looks at the current
  // language on each call.
  engine->pLanguage->setCurrentLanguage(0);
  EXPECT_EQ(EngineHooks::languageText(u"LANGUAGECODEPAGE"), u"1252");
  EXPECT_EQ(EngineHooks::languageText(u"LANGUAGECOMPOSITECHARS"), u"Yes");
  EXPECT_EQ(EngineHooks::languageText(u"LANGUAGEREADINGORDER"), u"LTR");
  // An unknown key reads as an empty text instead of failing.
  EXPECT_EQ(EngineHooks::languageText(u"NO SUCH KEY"), u"");
  Language& language = *engine->pLanguage;
  // Changes the stored text behind the hook's back; the next call must return 1251, which a copy
  // kept from the earlier call would not.
  language.texts[0][size_t(language.keyMap.at(u"LANGUAGECODEPAGE"))] = u"1251";
  EXPECT_EQ(EngineHooks::languageText(u"LANGUAGECODEPAGE"), u"1251");
  EXPECT_EQ(UString(language.getText(u"YES")), u"Yes");
  engine.reset();
  EXPECT_EQ(EngineHooks::languageText, nullptr) << "the table goes with the engine";
}

TEST(LanguageHook, TheReadingOrderIsTheTablesDirection) {
  TestDataFolder data;
  FakeClock clock{12.5};
  EXPECT_EQ(EngineHooks::languageRightToLeft, nullptr);
  auto engine = std::make_unique<Qel>();
  ASSERT_NE(EngineHooks::languageRightToLeft, nullptr);
  engine->pLanguage->setCurrentLanguage(0);
  EXPECT_FALSE(EngineHooks::languageRightToLeft()) << "English reads left to right";
  // Set directly in the table to show that the hook reads the flag live, without a change of
  // language.
  engine->pLanguage->bRightToLeft = 1;
  EXPECT_TRUE(EngineHooks::languageRightToLeft());
  engine.reset();
  EXPECT_EQ(EngineHooks::languageRightToLeft, nullptr);
}

} // namespace

}  // namespace LanguageHookTest
