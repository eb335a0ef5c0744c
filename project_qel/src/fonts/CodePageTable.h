#pragma once
// The byte-to-code-point tables of the glyph pages: entry b of a table is the
// code point that byte b stands for. The Windows code pages 1250, 1251, 1252,
// 1253 and 1255 (a byte a code page leaves undefined stands for the code point
// of the same number, except for the few that the glyph pages of 1253 and 1255
// put in the private use area), and the identity table of the symbol pages.

#include "base/UString.h"

class CodePageTable {
 public:
  static constexpr int ENTRIES = 256;

  // The 256 entries of the code page of that name; null for a code page
  // without a table (1254, or any other name).
  static const char16_t* find(const UString& name);
  // Entry b is b (ISO 8859-1).
  static const char16_t* identity();
};
