#include "fonts/ColourMarkup.h"

#include "base/StringUtils.h"

namespace {
bool isHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
} // namespace

bool ColourMarkup::readMark(const UString& text, size_t at, UColor* colour) {
  if (at >= text.size() || text[at] != MARKER || text.size() - at < MARK_LENGTH) return false;
  const UString field = text.substr(at + 1, MARK_LENGTH - 1);
  if (field[0] != u'{' || !isHexDigit(field[1])) return false;
  // As "%x" reads it: the digits up to the first other character (a "0x"
  // before digits is read as the prefix).
  uint32_t value = 0;
  if (!scanHex(field.substr(1), &value)) return false;
  *colour = value == DEFAULT_COLOUR ? DEFAULT_COLOUR : (value | 0xFF000000u);
  return true;
}
