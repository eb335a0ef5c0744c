#pragma once
// The name of a property, read as a text view. A literal passed as the name
// is kept where it lies, not copied: nearly every name of a property tree is
// one, and trees are built and dropped many times over (a comparison of two
// worlds builds every object's tree at every step). Any other text is copied
// into a buffer of the name's own, taken from the thread's property node pool
// while one is in use (PropertyNodePool), else from the heap.
//
// A constant character array is taken to be a literal or a constant table of
// static storage and kept by address; an array that can change is refused,
// and a text made at run time goes through UString, which is copied.

#include <cstddef>
#include <string_view>

#include "base/UString.h"

class PropertyName : public std::u16string_view {
 public:
  constexpr PropertyName() = default;
  template <size_t N>
  constexpr PropertyName(const char16_t (&literal)[N])  // NOLINT: a literal converts implicitly
      : std::u16string_view(literal, std::char_traits<char16_t>::length(literal)) {}
  template <size_t N>
  PropertyName(char16_t (&changing)[N]) = delete;
  PropertyName(const UString& text);  // NOLINT: converts implicitly, as the name did
  // A copy of any text.
  static PropertyName copyOf(std::u16string_view text);
  PropertyName(const PropertyName& other);
  PropertyName(PropertyName&& other) noexcept;
  PropertyName& operator=(const PropertyName& other);
  PropertyName& operator=(PropertyName&& other) noexcept;
  ~PropertyName() {
    if (buffer) free();
  }

  UString str() const { return UString(data(), size()); }
  operator UString() const { return str(); }  // NOLINT: read as the text it names

  // True when the text is a buffer of the name's own.
  bool isCopy() const { return buffer != nullptr; }

 private:
  void copyFrom(std::u16string_view text);
  void free();

  char16_t* buffer = nullptr;
};

inline bool operator==(const PropertyName& a, const PropertyName& b) {
  return static_cast<std::u16string_view>(a) == static_cast<std::u16string_view>(b);
}
inline bool operator==(const PropertyName& a, const UString& b) { return std::u16string_view(a) == b; }
inline bool operator==(const PropertyName& a, const char16_t* b) { return std::u16string_view(a) == b; }
inline UString operator+(const PropertyName& a, const char16_t* b) { return a.str() + b; }
inline UString operator+(const UString& a, const PropertyName& b) { return a + b.str(); }
