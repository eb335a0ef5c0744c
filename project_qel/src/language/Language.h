#pragma once
// The language table, as far as the engine object and the game root use it:
// created as the engine's last service and deleted as its first, and the
// built-in English texts of the few keys that the screen manager and the
// number formatting read. The full table comes with its own implementation,
// and with it the input service's key names (QelInput::keyNames), which stay
// empty until then.

#include "base/UString.h"

class Language {
 public:
  Language() = default;
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // The text of the key in the current language; the shared empty text for a
  // key that is not in the table.
  const UString& getText(const UString& key) const;
};
