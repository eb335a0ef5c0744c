#pragma once
// The language screen: one flag for each language that the static
// configuration's languageMask offers, in a grid of (100 n) div 400 + 1
// columns, 100 units apart, in row order. Choosing a flag stores its language
// in the engine's defaultLanguage and closes the screen; Escape does nothing.
// It reads no text of the current language, as none is current yet when it
// shows; each language's flag is found by its ISO code.

#include "base/UString.h"
#include "base/V3.h"
#include "menus/ContextMenu.h"

class ContextLanguageSelect : public ContextMenu {
 public:
  // The flags' sheet is the registered "languageFlags" (fatal when missing).
  ContextLanguageSelect();

  // Where flag number i (from 0) of n stands.
  static V3 gridPosition(int i, int n);

  // The first offered language whose ISO code is the system's language code,
  // else the first offered one (0 when none is); logs the code it looks for
  // and whether a language matched.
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
