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
};
} // namespace

const UString& Language::getText(const UString& key) const {
  for (const Text& t : kEnglish)
    if (key == t.key) return t.text;
  return kEmpty;
}
