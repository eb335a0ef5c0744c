#pragma once
// The language table, as far as the engine object, the game root and the fonts
// use it: created as the engine's last service and deleted as its first, and
// the built-in English texts of the few keys that the screen manager, the
// number formatting and the fonts read (the code page, composed letters and the
// reading order of English). The full table comes with its own implementation,
// and with it the input service's key names (QelInput::keyNames), which stay
// empty until then.

#include <utility>
#include <vector>

#include "base/UString.h"

class Language {
 public:
  Language() = default;
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // The text of the key in the current language; the shared empty text for a
  // key that is not in the table.
  const UString& getText(const UString& key) const;
  // Gives the key another text in this table (tests try other languages' settings).
  void setText(const UString& key, const UString& text);

 private:
  // Texts set with setText, in place of the built-in ones.
  std::vector<std::pair<UString, UString>> changedTexts;
};
