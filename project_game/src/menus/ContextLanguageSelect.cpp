/*
 * Shows the offered languages as a centred grid of flags, and holds the static helpers that decide
 * which languages are offered and which one fits the system. A language is a row index into the
 * engine's text table; its ISO code, read from that row, links it to a flag and to the system's
 * language code.
 */
#include "menus/ContextLanguageSelect.h"

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "menus/LanguageFlag.h"

namespace {
// Room between two flags' centres, in screen units.
constexpr int kFlagStep = 100;

// The languages with a row in the engine's table.
int languageCount() { return int(qel->pLanguage->texts.size()); }
} // namespace

const char16_t* const ContextLanguageSelect::flagCodes[FLAG_COUNT] = {
    u"en", u"fr", u"de", u"it", u"es", u"ru", u"he", u"el", u"pl", u"ro", u"pt", u"ja", u"ko"};

ContextLanguageSelect::ContextLanguageSelect() {
  bDeleteWhenDone = true;
  // A language must be chosen.
  bClosable = false;
  bHideFrameRate = true;
  clearColour = 0xFF001030u;

  // Collected first, because a flag's place depends on how many are shown in total.
  std::vector<LanguageFlag*> flags;
  for (int language = 0; language < languageCount(); ++language) {
    if (!isLanguageOffered(language)) continue;
    auto* flag = new LanguageFlag(language, getFlagIndex(getIsoCode(language)));
    addChild(flag);
    addItemEntry(flag);
    flags.push_back(flag);
  }
  const int n = int(flags.size());
  for (int i = 0; i < n; ++i) flags[size_t(i)]->placeAt(gridPosition(i, n));
  // Away from the flags, so that none starts hovered.
  const QelGraphics& g = *qel->pQelGraphics;
  // The spot lies 0.4 of the screen's width right of the centre and 0.4 of its height below it.
  qel->pQelInput->setCursorPosition(
      worldToCursor(V3(0.4f * float(g.screenWidth), -0.4f * float(g.screenHeight), 0.0f)));
}

V3 ContextLanguageSelect::gridPosition(int i, int n) {
  // For n = 13 this gives 1300 / 400 + 1 = 4 columns and 4 rows, with x and y running from -150 to
  // 150. Flag 12 falls in column 0 of row 3, at (-150, -150): a short last row fills from the
  // left.
  const int cols = kFlagStep * n / 400 + 1;
  const int rows = (n + cols - 1) / cols;
  const int c = i % cols;
  const int r = i / cols;
  return V3(float(kFlagStep * c - (kFlagStep * cols - kFlagStep) / 2),
            float((kFlagStep * rows - kFlagStep) / 2 - kFlagStep * r), 0.0f);
}

bool ContextLanguageSelect::isLanguageOffered(int language) {
  const UString& mask = qel->languageMask;
  if (mask.empty()) return true;
  // A mask shorter than the table leaves the languages beyond its end out.
  return language >= 0 && size_t(language) < mask.size() && mask[size_t(language)] == u'1';
}

int ContextLanguageSelect::countOfferedLanguages() {
  int count = 0;
  for (int language = 0; language < languageCount(); ++language) count += isLanguageOffered(language) ? 1 : 0;
  return count;
}

UString ContextLanguageSelect::getIsoCode(int language) {
  const Language& table = *qel->pLanguage;
  const auto key = table.keyMap.find(u"LANGUAGEISOCODE");
  QEL_ASSERT(key != table.keyMap.end());
  const Language::Text text = table.texts[size_t(language)][size_t(key->second)];
  // A missing text becomes an empty code, which getFlagIndex treats as fatal like any other
  // unknown code.
  return text ? UString(text) : UString();
}

int ContextLanguageSelect::getFlagIndex(const UString& isoCode) {
  for (int k = 0; k < FLAG_COUNT; ++k)
    if (isoCode == flagCodes[k]) return k;
  QEL_FATAL(u"Could not find flag for ISO code '%s'", isoCode);
}

int ContextLanguageSelect::autodetectLanguage() {
  const UString code = getSystemLanguageCode();
  QEL_LOG(u"Trying to autodetect system language '%s'...", code);
  for (int language = 0; language < languageCount(); ++language) {
    // The codes must be equal in full, and a matching language that the mask leaves out is passed
    // over.
    if (!isLanguageOffered(language) || getIsoCode(language) != code) continue;
    QEL_LOG(u"Found match.");
    return language;
  }
  QEL_LOG(u"Not found.");
  // The first language offered, which need not be row 0.
  for (int language = 0; language < languageCount(); ++language)
    if (isLanguageOffered(language)) return language;
  return 0;
}
