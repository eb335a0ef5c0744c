/*
 * One table of section and name pairs drives both the check for missing keys and the reading of
 * the values, so both work from the same required keys.
 */
#include "engine/StaticConfiguration.h"

#include "file/MemoryIniFile.h"

namespace {

// Each value is the row of its key in kKeys, so both must change together: HQ2X is 3, and row 3 is
// Graphics, hq2x.
enum KeyIndex { SINGLE_LANGUAGE, HOLIDAY, DITHER_DEPTH, HQ2X, LANGUAGE_MASK, KEY_COUNT };

constexpr StaticConfiguration::Key kKeys[KEY_COUNT] = {
    {u"Language", u"singleLanguage"}, {u"Edition", u"bHoliday"}, {u"Graphics", u"ditherDepth"},
    {u"Graphics", u"hq2x"},           {u"Language", u"languageMask"},
};

} // namespace

std::span<const StaticConfiguration::Key> StaticConfiguration::requiredKeys() { return kKeys; }

const StaticConfiguration::Key* StaticConfiguration::firstMissingKey(const MemoryIniFile& config) {
  for (const Key& key : kKeys) {
    const auto section = config.sections.find(key.section);
    // Only presence is tested, not whether the value parses.
    if (section == config.sections.end() || section->second.count(key.name) == 0) return &key;
  }
  return nullptr;
}

StaticConfiguration::StaticConfiguration(MemoryIniFile& config) {
  auto text = [&config](KeyIndex k) { return config.getString(kKeys[k].section, kKeys[k].name); };
  auto number = [&config](KeyIndex k) { return config.getInt(kKeys[k].section, kKeys[k].name); };
  singleLanguage = number(SINGLE_LANGUAGE);
  bHoliday = config.getBool(kKeys[HOLIDAY].section, kKeys[HOLIDAY].name);
  ditherDepth = number(DITHER_DEPTH);
  hq2x = number(HQ2X);
  languageMask = text(LANGUAGE_MASK);
}
