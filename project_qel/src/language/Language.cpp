#include "language/Language.h"

namespace {
const UString kEmpty;
struct Text {
  const char16_t* key;
  UString text;
};
const Text kEnglish[] = {
    {u"THOUSANDSEPARATOR", u","},
    {u"CONFIRM", u"Are you sure?"},
    {u"YES", u"Yes"},
    {u"NO", u"No"},
    {u"LANGUAGECODEPAGE", u"1252"},
    {u"LANGUAGECOMPOSITECHARS", u"Yes"},
    {u"LANGUAGEREADINGORDER", u"LTR"},
};
} // namespace

const UString& Language::getText(const UString& key) const {
  for (const auto& [changedKey, text] : changedTexts)
    if (key == changedKey) return text;
  for (const Text& t : kEnglish)
    if (key == t.key) return t.text;
  return kEmpty;
}

void Language::setText(const UString& key, const UString& text) {
  for (auto& [changedKey, changed] : changedTexts) {
    if (key == changedKey) {
      changed = text;
      return;
    }
  }
  changedTexts.emplace_back(key, text);
}
