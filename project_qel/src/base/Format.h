#pragma once
// printf-style formatting into UString. "%s" takes a text (UString, UTF-16
// view, UTF-16 or UTF-8 literal), numbers use a full stop as decimal point,
// the result holds at most 65,535 characters and a failed formatting gives
// "<XXX>".

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/UString.h"

// One argument of a formatted text, captured with its type so that a mismatch
// between directive and argument is a formatting error rather than garbage.
struct FormatArg {
  enum class Kind : uint8_t { Int, UInt, Double, Char, Text16, Text8 };
  Kind kind = Kind::Int;
  union {
    int64_t i;
    uint64_t u;
    double d;
    const char16_t* text16;
    const char* text8;
  };
  size_t length = 0;  // for texts, in units or bytes

  FormatArg(bool v) : kind(Kind::Int), i(v) {}
  FormatArg(char v) : kind(Kind::Int), i(v) {}
  FormatArg(signed char v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned char v) : kind(Kind::UInt), u(v) {}
  FormatArg(short v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned short v) : kind(Kind::UInt), u(v) {}
  FormatArg(int v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned v) : kind(Kind::UInt), u(v) {}
  FormatArg(long v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned long v) : kind(Kind::UInt), u(v) {}
  FormatArg(long long v) : kind(Kind::Int), i(v) {}
  FormatArg(unsigned long long v) : kind(Kind::UInt), u(v) {}
  FormatArg(float v) : kind(Kind::Double), d(v) {}
  FormatArg(double v) : kind(Kind::Double), d(v) {}
  FormatArg(char16_t v) : kind(Kind::Char), u(v) {}
  FormatArg(const UString& v) : kind(Kind::Text16), text16(v.data()), length(v.size()) {}
  FormatArg(std::u16string_view v) : kind(Kind::Text16), text16(v.data()), length(v.size()) {}
  FormatArg(const char16_t* v);
  FormatArg(const std::string& v) : kind(Kind::Text8), text8(v.data()), length(v.size()) {}
  FormatArg(const char* v);
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}
  // Pointers are never formatted: their values must not reach logs or files.
  FormatArg(const void*) = delete;
};

// The argument list that the variadic loggers hand on.
struct FormatArgs {
  const FormatArg* args = nullptr;
  size_t count = 0;
};

constexpr size_t kMaxFormattedLength = 65535;

// Replaces the destination's content with the formatted text.
void vformatInto(UString& destination, UString format, FormatArgs args);

template <class... A>
void formatInto(UString& destination, const UString& format, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  vformatInto(destination, format, FormatArgs{list.data(), list.size()});
}

template <class... A>
UString formatString(const UString& format, const A&... args) {
  UString result;
  formatInto(result, format, args...);
  return result;
}
