/*
 * Edits, splits and scans UTF-16 text and carries it to and from UTF-8 bytes. Integer scans share
 * scanMagnitude, which yields a sign and a capped magnitude that scanInt and scanHex fit into 32
 * bits; floating scans first copy the candidate characters to ASCII for std::from_chars. Bytes are
 * read through decodeUtf8, which replaces broken input by U+FFFD instead of failing, and written
 * through encodeUtf8, which stops at a byte limit on a character boundary. Nothing is kept between
 * calls.
 */
#include "base/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

#include "base/DataBuffer.h"

void replaceAll(UString& text, const UString& pattern, const UString& replacement) {
  // An empty pattern is found at every position, so without this return the loop would not end.
  if (pattern.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(pattern, pos)) != UString::npos) {
    text.replace(pos, pattern.size(), replacement);
    // Going on behind the inserted text lets "a" be replaced by "aa" without finding its own
    // output again.
    pos += replacement.size();
  }
}

void toUpper(UString& text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
}

void toLower(UString& text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
}

namespace {
bool isTrimmed(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// The range from tab to carriage return includes vertical tab and form feed, which isTrimmed does
// not accept.
bool isScanSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The characters of a scanned number in ASCII, after white space is skipped.
std::string numberPrefix(const UString& text, bool allowFloat) {
  size_t k = 0;
  while (k < text.size() && isScanSpace(text[k])) ++k;
  std::string out;
  for (; k < text.size() && out.size() < 512; ++k) {
    char16_t c = text[k];
    // Besides the exponent's e, the letters are those of "inf", "infinity" and "nan". The copy may
    // hold more than the number: "12fast" gives "12fa", and from_chars stops after 12.
    bool keep = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
                (allowFloat && (c == u'.' || c == u'e' || c == u'E' || c == u'i' || c == u'n' ||
                                c == u'f' || c == u'a' || c == u'I' || c == u'N' || c == u'F' ||
                                c == u'A' || c == u't' || c == u'y' || c == u'T' || c == u'Y'));
    if (!keep) break;
    out.push_back(char(c));
  }
  return out;
}
} // namespace

void trim(UString& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  // For text of blanks alone begin has reached end, and the result is empty.
  text = text.substr(begin, end - begin);
}

UString fileNameOf(const UString& path) {
  size_t cut = path.find_last_of(u"\\/");
  // A path that ends in a separator gives an empty name.
  return cut == UString::npos ? path : path.substr(cut + 1);
}

std::vector<UString> split(const UString& text) {
  std::vector<UString> pieces;
  size_t start = 0, lf;
  while ((lf = text.find(u'\n', start)) != UString::npos) {
    UString piece = text.substr(start, lf - start);
    if (!piece.empty() && piece.back() == u'\r') piece.pop_back();
    pieces.push_back(std::move(piece));
    start = lf + 1;
  }
  // The rest after the last line feed counts only when it holds something: "a\n" gives one piece,
  // "a\n\nb" three, empty text none. A carriage return at its end stays.
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

int32_t parseInt(const UString& text) {
  // A failed scan leaves this 0 in place as the result.
  int32_t value = 0;
  scanInt(text, &value);
  return value;
}

double parseDouble(const UString& text) {
  double value = 0.0;
  scanDouble(text, &value);
  return value;
}

namespace {
int digitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // In base 10 the letters arrive as 10 to 15 and are refused here.
  return d < base ? d : -1;
}

// White space, a sign, then digits of the base; the magnitude saturates above
// 2^33. False when no digit follows. "0x" before hexadecimal digits is
// skipped; a "0x" without digits after it scans as the 0.
bool scanMagnitude(const UString& text, int base, bool* negative, uint64_t* magnitude) {
  size_t k = 0;
  while (k < text.size() && isScanSpace(text[k])) ++k;
  // The range test comes before the narrowing to char, which would turn U+0130 into the digit 0
  // (0x30).
  auto digitAt = [&](size_t i) { return i < text.size() && text[i] < 0x80 ? digitValue(char(text[i]), base) : -1; };
  *negative = false;
  if (k < text.size() && (text[k] == u'+' || text[k] == u'-')) *negative = text[k++] == u'-';
  // The prefix is skipped only with a digit behind it: "0x1F" scans 1F, while "0xg" scans the 0
  // and stops at the x.
  if (base == 16 && k + 2 < text.size() && text[k] == u'0' && (text[k + 1] | 0x20) == u'x' && digitAt(k + 2) >= 0)
    k += 2;
  bool any = false;
  uint64_t value = 0;
  for (int d; (d = digitAt(k)) >= 0; ++k) {
    any = true;
    // Digits past the cap are consumed but no longer counted. The last step taken starts below
    // 2^33, so even in base 16 the value stays below 2^37: it cannot overflow 64 bits and is still
    // beyond every 32-bit result.
    if (value < (uint64_t(1) << 33)) value = value * uint64_t(base) + uint64_t(d);
  }
  *magnitude = value;
  return any;
}

template <class T>
bool scanFloating(const UString& text, T* value) {
  const std::string s = numberPrefix(text, true);
  size_t k = 0;
  bool negative = false;
  // The sign is read here because from_chars takes no leading plus.
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) negative = s[k++] == '-';
  // from_chars does accept a minus, so without this test "+-5" would convert to -5.
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) return false;
  T v = 0;
  auto res = std::from_chars(s.data() + k, s.data() + s.size(), v, std::chars_format::general);
  // Covers both text without a number and a number outside T's range. The result went into v, so
  // the caller's value is still untouched.
  if (res.ec != std::errc()) return false;
  *value = negative ? -v : v;
  return true;
}
} // namespace

bool scanInt(const UString& text, int32_t* value) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!scanMagnitude(text, 10, &negative, &magnitude)) return false;
  // The capped magnitude fits int64_t with either sign, so the clamp below sees the true side:
  // "-3000000000" gives INT_MIN.
  const int64_t v = negative ? -int64_t(magnitude) : int64_t(magnitude);
  *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int32_t(v);
  return true;
}

bool scanHex(const UString& text, uint32_t* value) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!scanMagnitude(text, 16, &negative, &magnitude)) return false;
  // The magnitude is tested before the sign counts, so a negative number beyond 32 bits also gives
  // 0xFFFFFFFF. Smaller negative ones wrap: "-10" gives 0xFFFFFFF0.
  if (magnitude > UINT32_MAX) *value = UINT32_MAX;
  else *value = negative ? uint32_t(0) - uint32_t(magnitude) : uint32_t(magnitude);
  return true;
}

bool scanFloat(const UString& text, float* value) { return scanFloating(text, value); }

bool scanDouble(const UString& text, double* value) { return scanFloating(text, value); }

namespace {
bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }
bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The length of the well-formed sequence at data[k] and its code point, or 0
// with *valid set to the bytes of its longest well-formed start (at least 1),
// which become one U+FFFD. A surrogate half written as its own three-byte
// sequence decodes to the half; the caller decides whether it has its partner.
size_t wellFormedSequence(const uint8_t* data, size_t size, size_t k, uint32_t* cp, size_t* valid) {
  // Read without a bounds test, so k must be below size.
  const uint8_t b0 = data[k];
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b0 < 0x80) {
    *cp = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    // The range starts at C2, as C0 and C1 could only begin overlong forms.
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    // A smaller second byte would encode a value below U+0800, which fits two bytes.
    if (b0 == 0xE0) low = 0xA0;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    // A larger second byte would go beyond U+10FFFF.
    if (b0 == 0xF4) high = 0x8F;
  } else {
    *valid = 1;
    return 0;
  }
  // Keeps the 5, 4 or 3 payload bits of the first byte for lengths 2, 3 and 4. E2 82 AC starts as
  // 2, becomes 0x82 and then 0x20AC.
  uint32_t value = b0 & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    const bool bInRange = k + i < size && isContinuation(data[k + i]) &&
                          (i != 1 || (data[k + i] >= low && data[k + i] <= high));
    if (!bInRange) {
      *valid = i;
      // The byte that failed is not counted, so decoding resumes at it: E2 82 41 gives one U+FFFD
      // and then an A.
      return 0;
    }
    value = (value << 6) | (data[k + i] & 0x3F);
  }
  *cp = value;
  return length;
}

// Decodes n bytes of UTF-8: a character beyond U+FFFF becomes a surrogate
// pair; a broken sequence (a stray or missing continuation byte, an overlong
// form, a code point beyond U+10FFFF) and a lone surrogate half become one
// U+FFFD each. A pair written as two three-byte halves, as older stores hold
// it, is joined back into the pair.
UString decodeUtf8(const uint8_t* data, size_t n) {
  UString out;
  // No sequence yields more units than it has bytes, so this reservation is enough.
  out.reserve(n);
  size_t k = 0;
  while (k < n) {
    uint32_t cp = 0;
    size_t valid = 0;
    const size_t length = wellFormedSequence(data, n, k, &cp, &valid);
    if (length == 0) {
      out.push_back(u'\uFFFD');
      k += valid;
      continue;
    }
    k += length;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D, its low ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else if (isHighSurrogate(cp)) {
      uint32_t next = 0;
      size_t nextValid = 0;
      // The next sequence is only looked at: k moves past it when it is the low half, otherwise it
      // is decoded on its own in the next round.
      if (k < n && wellFormedSequence(data, n, k, &next, &nextValid) == 3 && isLowSurrogate(next)) {
        out.push_back(char16_t(cp));
        out.push_back(char16_t(next));
        k += 3;
      } else {
        out.push_back(u'\uFFFD');
      }
    } else if (isLowSurrogate(cp)) {
      out.push_back(u'\uFFFD');
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

// The code point that starts at text[k] and the units it takes: a pair is one
// character, a lone surrogate half stands for U+FFFD.
uint32_t codePointAt(const UString& text, size_t k, size_t* units) {
  const char16_t u = text[k];
  *units = 1;
  // A high half that ends the text has no partner and falls through to U+FFFD.
  if (isHighSurrogate(u) && k + 1 < text.size() && isLowSurrogate(text[k + 1])) {
    *units = 2;
    return 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(text[k + 1]) - 0xDC00);
  }
  return isHighSurrogate(u) || isLowSurrogate(u) ? 0xFFFD : u;
}

// The thresholds must match the branches of appendUtf8, as encodeUtf8 checks the limit with this
// length before it writes.
size_t utf8Length(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

void appendUtf8(ByteString& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

// The UTF-8 form of the text's whole characters that fit in limit bytes.
ByteString encodeUtf8(const UString& text, size_t limit) {
  ByteString out;
  out.reserve(std::min(text.size(), limit));
  size_t units = 0;
  for (size_t k = 0; k < text.size(); k += units) {
    const uint32_t cp = codePointAt(text, k, &units);
    // Stops instead of skipping, so the result is a prefix of the text even where a shorter
    // character further on would still fit.
    if (out.size() + utf8Length(cp) > limit) break;
    appendUtf8(out, cp);
  }
  return out;
}

// The field needs limit + 1 bytes: the text fills at most limit of them and the zero goes behind
// it.
void copyToField(char* field, size_t limit, const UString& text) {
  const ByteString encoded = encodeUtf8(text, limit);
  std::memcpy(field, encoded.data(), encoded.size());
  field[encoded.size()] = 0;
}
} // namespace

UString fromUtf8(const uint8_t* data, size_t size) { return decodeUtf8(data, size); }

UString fromUtf8(const ByteString& bytes) {
  return decodeUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

ByteString toUtf8(const UString& text) { return encodeUtf8(text, SIZE_MAX); }

size_t wholeCharactersIn(const UString& text, size_t maxUnits) {
  // Past this return text[maxUnits] exists, so the pair test may read it. For a letter followed by
  // a surrogate pair, maxUnits 2 gives 1.
  if (maxUnits >= text.size()) return text.size();
  return maxUnits > 0 && isHighSurrogate(text[maxUnits - 1]) && isLowSurrogate(text[maxUnits]) ? maxUnits - 1
                                                                                                 : maxUnits;
}

UString cutAtNul(const UString& text) {
  size_t nul = text.find(u'\0');
  return nul == UString::npos ? text : text.substr(0, nul);
}

UString stripColourMarkers(const UString& text) {
  UString out = text;
  std::erase(out, u'\x1E');
  return out;
}

void copyToChar256(char (&field)[256], const UString& text) { copyToField(field, 255, text); }
void copyToChar32(char (&field)[32], const UString& text) { copyToField(field, 31, text); }
void copyToChar16(char (&field)[16], const UString& text) { copyToField(field, 15, text); }

UString fromCharField(const char* field, size_t size) {
  const void* nul = std::memchr(field, 0, size);
  const size_t n = nul ? size_t(static_cast<const char*>(nul) - field) : size;
  return decodeUtf8(reinterpret_cast<const uint8_t*>(field), n);
}

UColor lerpColour(UColor from, UColor to, float t) {
  UColor result = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int a = int((from >> shift) & 0xFF);
    const int b = int((to >> shift) & 0xFF);
    // The signed difference lets a channel fall as well as rise. From 0 to 255 at t = 0.5 gives
    // 127.5, stored as 127.
    const float v = float(b - a) * t + float(a);
    // The mask wraps a value outside 0 to 255 instead of clamping it, so t has to stay within 0 to
    // 1.
    result |= UColor(int(v) & 0xFF) << shift;
  }
  return result;
}

UString decodeReplyText(const uint8_t* data, size_t size) {
  // The mark is left out, as it would otherwise decode to a U+FEFF at the start of the text.
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
    return fromUtf8(data + 3, size - 3);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    UString out;
    out.reserve((size - 2) / 2);
    // Low byte first: 41 00 is an A. An odd last byte is dropped, and surrogate halves are copied
    // as they stand.
    for (size_t k = 2; k + 1 < size; k += 2) out.push_back(char16_t(data[k] | (data[k + 1] << 8)));
    return cutAtNul(out);
  }
  return fromUtf8(data, size);
}

UString decodeReplyText(const DataBuffer& buffer) {
  if (!buffer.data) return UString();
  return decodeReplyText(buffer.data, buffer.size);
}
