#include "menus/ContextLanguageSelect.h"

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "menus/LanguageFlag.h"

namespace {
// Room between two flags, in screen units.
constexpr float kFlagGap = 16.0f;

// The languages with a row in the engine's table.
int languageCount() {
  const int rows = int(qel->pLanguage->texts.size());
  return rows < Language::LANGUAGE_MAX ? rows : Language::LANGUAGE_MAX;
}
} // namespace

const char16_t* const ContextLanguageSelect::flagCodes[FLAG_COUNT] = {
    u"en", u"fr", u"de", u"it", u"es", u"ru", u"he", u"el", u"pl", u"ro", u"pt", u"ja", u"ko"};

ContextLanguageSelect::ContextLanguageSelect() {
  bDeleteWhenDone = true;
  bClosable = false;
  clearColour = 0xff000000u;
  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"languageFlags"));
  QEL_ASSERT(sheet);

  std::vector<LanguageFlag*> flags;
  float rowWidth = 0.0f;
  for (int language = 0; language < languageCount(); ++language) {
    if (!isLanguageOffered(language)) continue;
    const size_t k = size_t(getFlagIndex(getIsoCode(language)));
    if (2 * k >= sheet->skins.size())
      QEL_FATAL(u"Could not find flag for ISO code '%s'", getIsoCode(language));
    Skin* highlighted = 2 * k + 1 < sheet->skins.size() ? sheet->skins[2 * k + 1] : nullptr;
    flags.push_back(new LanguageFlag(language, sheet->skins[2 * k], highlighted, this));
    rowWidth += sheet->skins[2 * k]->width + (flags.size() > 1 ? kFlagGap : 0.0f);
  }
  // In one row around the screen's centre.
  float x = -rowWidth / 2.0f;
  for (LanguageFlag* flag : flags) {
    const float w = flag->pFlag->width;
    flag->setPosition(x + w / 2.0f, 0.0f, 0.0f);
    x += w + kFlagGap;
    addChild(flag);
  }
}

bool ContextLanguageSelect::isLanguageOffered(int language) {
  const UString& mask = qel->languageMask;
  if (mask.empty()) return true;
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
    if (!isLanguageOffered(language) || getIsoCode(language) != code) continue;
    QEL_LOG(u"Found match.");
    return language;
  }
  QEL_LOG(u"Not found.");
  return 0;
}
