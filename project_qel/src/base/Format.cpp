/*
 * Turns a printf-style format and a list of typed arguments into UTF-16 text. formatAll walks the
 * format once, gathers flags, width, precision and length modifier into a Spec, and hands the next
 * argument to the formatter that the conversion character picks. Each formatter checks the
 * argument's kind before it writes, and a false from it ends the walk. Text goes out through
 * Output, which enforces the length cap, and vformatInto decides whether the caller gets the
 * result or the error text.
 */
#include "base/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/StringUtils.h"

// A null pointer becomes the text "(null)", so there is a real string to measure. Only the pointer
// is kept, so the characters must outlive the formatting call.
FormatArg::FormatArg(const char16_t* v) : kind(Kind::Text16), text16(v ? v : u"(null)") {
  length = std::char_traits<char16_t>::length(text16);
}

FormatArg::FormatArg(const char* v) : kind(Kind::Text8), text8(v ? v : "(null)") {
  length = std::strlen(text8);
}

namespace {

struct Spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = -1;
  // -1 means not given, which differs from 0: "%f" prints six decimals, "%.0f" none.
  int precision = -1;
  bool wide64 = false;  // "ll", "I64", "j", "z", "t": 64-bit integers
};

// Collects output, silently dropping everything past the length cap.
class Output {
 public:
  explicit Output(UString& s) : s_(s) {}
  void put(char16_t c) {
    if (s_.size() < kMaxFormattedLength) s_.push_back(c);
  }
  void put(const char16_t* p, size_t n) {
    // Cannot wrap below zero: the string starts empty in vformatInto and no method here grows it
    // past the cap.
    size_t room = kMaxFormattedLength - s_.size();
    s_.append(p, n < room ? n : room);
  }
  void repeat(char16_t c, size_t n) {
    size_t room = kMaxFormattedLength - s_.size();
    s_.append(n < room ? n : room, c);
  }

 private:
  UString& s_;
};

// Writes sign/prefix, zero padding and digits within the field width.
void emitField(Output& out, const Spec& spec, const UString& prefix, const UString& body,
               bool zeroPadAllowed) {
  size_t len = prefix.size() + body.size();
  size_t pad = spec.width > 0 && size_t(spec.width) > len ? size_t(spec.width) - len : 0;
  // Tested before the zero flag, so "-" wins when a directive has both.
  if (spec.left) {
    out.put(prefix.data(), prefix.size());
    out.put(body.data(), body.size());
    out.repeat(u' ', pad);
  } else if (spec.zero && zeroPadAllowed) {
    // The zeros go between sign and digits: -42 under "%05d" has length 3, so pad is 2 and the
    // result is "-0042".
    out.put(prefix.data(), prefix.size());
    out.repeat(u'0', pad);
    out.put(body.data(), body.size());
  } else {
    out.repeat(u' ', pad);
    out.put(prefix.data(), prefix.size());
    out.put(body.data(), body.size());
  }
}

UString asciiToU(const char* p, size_t n) {
  UString s;
  s.reserve(n);
  for (size_t k = 0; k < n; ++k) s.push_back(char16_t(static_cast<unsigned char>(p[k])));
  return s;
}

bool formatInteger(Output& out, const Spec& spec, char16_t conv, const FormatArg& arg) {
  if (arg.kind != FormatArg::Kind::Int && arg.kind != FormatArg::Kind::UInt &&
      arg.kind != FormatArg::Kind::Char)
    return false;
  const uint64_t raw = arg.kind == FormatArg::Kind::Int ? uint64_t(arg.i) : arg.u;
  bool negative = false;
  uint64_t magnitude = 0;
  int base = 10;
  if (conv == u'd' || conv == u'i') {
    // Without a 64-bit modifier only the low 32 bits count, so an unsigned 4294967295 prints as -1
    // under "%d", and -1 prints as 4294967295 under "%u".
    int64_t v = spec.wide64 ? int64_t(raw) : int64_t(int32_t(uint32_t(raw)));
    negative = v < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // as signed would overflow.
    magnitude = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  } else {
    magnitude = spec.wide64 ? raw : uint64_t(uint32_t(raw));
    base = conv == u'o' ? 8 : (conv == u'u' ? 10 : 16);
  }
  // The longest case is a 64-bit value in octal with 22 digits, so to_chars cannot run out of
  // room.
  char digits[32];
  auto res = std::to_chars(digits, digits + sizeof(digits), magnitude, base);
  size_t n = size_t(res.ptr - digits);
  if (conv == u'X') {
    for (size_t k = 0; k < n; ++k)
      if (digits[k] >= 'a' && digits[k] <= 'f') digits[k] = char(digits[k] - 'a' + 'A');
  }
  UString body;
  if (spec.precision == 0 && magnitude == 0) {
    n = 0;  // "%.0d" of zero prints no digits
  }
  // Precision is a minimum digit count: 42 under "%.5d" has n = 2, gets three zeros and becomes
  // "00042".
  if (spec.precision > 0 && size_t(spec.precision) > n) body.append(size_t(spec.precision) - n, u'0');
  body += asciiToU(digits, n);
  UString prefix;
  if (negative) prefix = u"-";
  else if ((conv == u'd' || conv == u'i') && spec.plus) prefix = u"+";
  else if ((conv == u'd' || conv == u'i') && spec.space) prefix = u" ";
  if (spec.alt && magnitude != 0) {
    if (conv == u'x') prefix += u"0x";
    if (conv == u'X') prefix += u"0X";
    // The octal mark is a leading digit, not a prefix, and is added only if precision has not
    // already supplied a zero: 8 gives "010" under "%#o" and "0010" under "%#.4o".
    if (conv == u'o' && (body.empty() || body[0] != u'0')) body.insert(body.begin(), u'0');
  }
  // A given precision switches the zero flag off: 5 under "%08.3d" is "005" after five spaces.
  emitField(out, spec, prefix, body, spec.precision < 0);
  return true;
}

bool formatFloat(Output& out, const Spec& spec, char16_t conv, const FormatArg& arg) {
  if (arg.kind != FormatArg::Kind::Double) return false;
  double v = arg.d;
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  std::chars_format fmt = std::chars_format::fixed;
  char16_t lower = conv | 0x20;
  if (lower == u'e') fmt = std::chars_format::scientific;
  else if (lower == u'g') fmt = std::chars_format::general;
  // Reads the sign bit instead of comparing with zero, so negative zero keeps its sign: -0.0 under
  // "%.1f" gives "-0.0".
  const bool negative = std::signbit(v);
  const double magnitude = negative ? -v : v;
  // In fixed notation the largest double has 309 digits before the point; the extra 400 covers
  // them and the point, on top of the requested decimals.
  std::vector<char> buffer(size_t(precision) + 400);
  std::to_chars_result res;
  // As in C, "g" treats a precision of 0 as 1 significant digit.
  if (lower == u'g' && precision == 0) {
    res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, fmt, 1);
  } else {
    res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, fmt, precision);
  }
  if (res.ec != std::errc()) return false;
  UString body = asciiToU(buffer.data(), size_t(res.ptr - buffer.data()));
  const bool finite = std::isfinite(v);
  if (spec.alt && finite && body.find(u'.') == UString::npos && lower == u'f') body += u'.';
  if (conv == u'F' || conv == u'E' || conv == u'G') toUpper(body);
  UString prefix;
  if (negative) prefix = u"-";
  else if (spec.plus) prefix = u"+";
  else if (spec.space) prefix = u" ";
  // Infinity and NaN are padded with spaces even under the zero flag.
  emitField(out, spec, prefix, body, finite);
  return true;
}

bool formatText(Output& out, const Spec& spec, const FormatArg& arg) {
  UString converted;
  const char16_t* p = nullptr;
  size_t n = 0;
  if (arg.kind == FormatArg::Kind::Text16) {
    p = arg.text16;
    n = arg.length;
  } else if (arg.kind == FormatArg::Kind::Text8) {
    // The converted text is held in a variable of the whole function because p points into it
    // until the final put.
    converted = fromUtf8(ByteString(arg.text8, arg.length));
    p = converted.data();
    n = converted.size();
  } else {
    return false;
  }
  // Precision cuts the text, counted in UTF-16 units after conversion and not in UTF-8 bytes:
  // "abcdef" under "%.3s" gives "abc".
  if (spec.precision >= 0 && size_t(spec.precision) < n) n = size_t(spec.precision);
  size_t pad = spec.width > 0 && size_t(spec.width) > n ? size_t(spec.width) - n : 0;
  if (!spec.left) out.repeat(u' ', pad);
  out.put(p, n);
  if (spec.left) out.repeat(u' ', pad);
  return true;
}

bool formatChar(Output& out, const Spec& spec, const FormatArg& arg) {
  if (arg.kind == FormatArg::Kind::Text16 || arg.kind == FormatArg::Kind::Text8 ||
      arg.kind == FormatArg::Kind::Double)
    return false;
  char16_t c = char16_t(arg.kind == FormatArg::Kind::Int ? uint64_t(arg.i) : arg.u);
  size_t pad = spec.width > 1 ? size_t(spec.width) - 1 : 0;
  if (!spec.left) out.repeat(u' ', pad);
  out.put(c);
  if (spec.left) out.repeat(u' ', pad);
  return true;
}

// Reads a width or precision: digits, or "*" taking the next int argument.
bool readNumber(const UString& f, size_t& k, FormatArgs args, size_t& next, int& value,
                bool& negativeStar) {
  negativeStar = false;
  if (k < f.size() && f[k] == u'*') {
    ++k;
    if (next >= args.count) return false;
    const FormatArg& a = args.args[next++];
    if (a.kind != FormatArg::Kind::Int && a.kind != FormatArg::Kind::UInt) return false;
    int64_t v = a.kind == FormatArg::Kind::Int ? a.i : int64_t(a.u);
    if (v < 0) {
      // The sign is reported apart from the size, since the caller reads it differently: a
      // negative width means left-aligned, a negative precision means none given.
      negativeStar = true;
      v = -v;
    }
    if (v > int64_t(kMaxFormattedLength)) return false;
    value = int(v);
    return true;
  }
  int64_t v = 0;
  bool any = false;
  while (k < f.size() && f[k] >= u'0' && f[k] <= u'9') {
    v = v * 10 + (f[k] - u'0');
    // Checked after each digit, so a long run of digits fails before v can overflow.
    if (v > int64_t(kMaxFormattedLength)) return false;
    ++k;
    any = true;
  }
  // A point with no digits after it counts as precision 0, so "%.f" equals "%.0f".
  value = any ? int(v) : 0;
  return true;
}

bool formatAll(UString& result, const UString& f, FormatArgs args) {
  Output out(result);
  size_t next = 0;
  for (size_t k = 0; k < f.size();) {
    char16_t c = f[k++];
    if (c != u'%') {
      out.put(c);
      continue;
    }
    if (k >= f.size()) return false;
    if (f[k] == u'%') {
      out.put(u'%');
      ++k;
      continue;
    }
    Spec spec;
    for (bool more = true; more && k < f.size();) {
      switch (f[k]) {
        case u'-': spec.left = true; ++k; break;
        case u'+': spec.plus = true; ++k; break;
        case u' ': spec.space = true; ++k; break;
        // Leading zeros are consumed here as flags, which is why a literal width can only start
        // with 1 to 9 below.
        case u'0': spec.zero = true; ++k; break;
        case u'#': spec.alt = true; ++k; break;
        default: more = false;
      }
    }
    bool negativeStar = false;
    if (k < f.size() && (f[k] == u'*' || (f[k] >= u'1' && f[k] <= u'9'))) {
      if (!readNumber(f, k, args, next, spec.width, negativeStar)) return false;
      if (negativeStar) spec.left = true;
    }
    if (k < f.size() && f[k] == u'.') {
      ++k;
      if (!readNumber(f, k, args, next, spec.precision, negativeStar)) return false;
      if (negativeStar) spec.precision = -1;
    }
    // Length modifiers. "l" keeps 32 bits, as the format texts were written for.
    if (f.compare(k, 3, u"I64") == 0) {
      spec.wide64 = true;
      k += 3;
    } else if (f.compare(k, 3, u"I32") == 0) {
      k += 3;
    } else if (f.compare(k, 2, u"ll") == 0 || f.compare(k, 2, u"hh") == 0) {
      // Only "ll" widens; "hh", like "h", is accepted but does not narrow the value, so 300 under
      // "%hhd" prints 300.
      spec.wide64 = f[k] == u'l';
      k += 2;
    } else if (k < f.size() && (f[k] == u'l' || f[k] == u'h' || f[k] == u'L' || f[k] == u'w')) {
      ++k;
    } else if (k < f.size() && (f[k] == u'j' || f[k] == u'z' || f[k] == u't')) {
      spec.wide64 = true;
      ++k;
    }
    if (k >= f.size()) return false;
    const char16_t conv = f[k++];
    if (next >= args.count) return false;
    // Taken after the stars, so "%*.*f" uses up width, precision and value in that order.
    // Arguments left over at the end are ignored.
    const FormatArg& arg = args.args[next++];
    bool ok = false;
    switch (conv) {
      case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
        ok = formatInteger(out, spec, conv, arg);
        break;
      case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
        ok = formatFloat(out, spec, conv, arg);
        break;
      case u's': case u'S':
        ok = formatText(out, spec, arg);
        break;
      case u'c': case u'C':
        ok = formatChar(out, spec, arg);
        break;
      default:
        ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

} // namespace

void vformatInto(UString& destination, UString format, FormatArgs args) {
  // Built apart from the destination because the arguments may point into the destination's own
  // text. It also keeps partial output of a failed format from the caller.
  UString result;
  if (formatAll(result, format, args)) {
    destination = std::move(result);
  } else {
    destination = u"<XXX>";
  }
}
