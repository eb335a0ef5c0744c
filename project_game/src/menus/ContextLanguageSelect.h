#pragma once
// The language screen: one flag for each language that the static
// configuration's languageMask offers, side by side in index order. Choosing
// a flag stores its language in the engine's defaultLanguage and closes the
// screen. It reads no text of the current language, as none is current yet
// when it shows; each language's flag is found by its ISO code.

#include "base/UString.h"
#include "engine/Context.h"

class ContextLanguageSelect : public Context {
 public:
  // The flags' sheet is the registered "languageFlags" (fatal when missing).
  ContextLanguageSelect();

  // The first offered language whose ISO code is the system's language code,
  // else 0; logs the code it looks for and whether a language matched.
  static int autodetectLanguage();
  // Whether languageMask offers the language: an empty mask offers every one,
  // otherwise the mask's character at the language's index must be "1".
  static bool isLanguageOffered(int language);
  // How many of the languages with a row the mask offers.
  static int countOfferedLanguages();
  // The language's LANGUAGEISOCODE text in the engine's table (read without a
  // current language).
  static UString getIsoCode(int language);
  // The flag's number in the flag sheet (flag k is skin 2k, highlighted 2k + 1);
  // a code without a flag is fatal.
  static int getFlagIndex(const UString& isoCode);

  // The ISO codes of the flags, in the sheet's order.
  static constexpr int FLAG_COUNT = 13;
  static const char16_t* const flagCodes[FLAG_COUNT];
};
