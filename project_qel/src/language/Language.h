#pragma once
// The language table, as far as the engine object uses it: created as its last
// service and deleted as its first. The texts come with its own implementation,
// and with them the input service's key names (QelInput::keyNames), which stay
// empty until then.

class Language {
 public:
  Language() = default;
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;
};
