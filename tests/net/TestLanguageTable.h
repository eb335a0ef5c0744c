#pragma once

// A stand-in language table for the hosts' texts: every key reads "<KEY>",
// the two version refusals keep their placeholders. The texts differ from
// any built-in English, so a test sees that they came from the table.

#include "base/UString.h"
#include "object/EngineHooks.h"

class TestLanguageTable {
public:
  TestLanguageTable() : saved(EngineHooks::languageText) { EngineHooks::languageText = &text; }
  ~TestLanguageTable() { EngineHooks::languageText = saved; }
  TestLanguageTable(const TestLanguageTable&) = delete;
  TestLanguageTable& operator=(const TestLanguageTable&) = delete;

  static UString text(const UString& key) {
    if (key == u"ERRORMINVERSIONCLIENT") return u"client below %s (%.2lf)";
    if (key == u"ERRORMINVERSIONSERVER") return u"server below %s (%.2lf)";
    return u"<" + key + u">";
  }

private:
  EngineHooks::LanguageTextFunction saved;
};
