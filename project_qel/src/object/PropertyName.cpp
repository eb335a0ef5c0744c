/*
 * Manages names that either view text stored elsewhere or own a pooled copy. A non-null buffer
 * marks the owning case, and then the view spans exactly that buffer. Copying duplicates an owned
 * buffer but shares a viewed address, while moving hands the buffer over.
 */
#include "object/PropertyName.h"

#include <cstring>

#include "object/PropertyNodePool.h"

PropertyName::PropertyName(const UString& text) { copyFrom(text); }

PropertyName PropertyName::copyOf(std::u16string_view text) {
  PropertyName name;
  name.copyFrom(text);
  return name;
}

PropertyName::PropertyName(const PropertyName& other) : std::u16string_view(other) {
  if (other.buffer) copyFrom(other);
}

PropertyName::PropertyName(PropertyName&& other) noexcept : std::u16string_view(other), buffer(other.buffer) {
  // The source gives up both buffer and view, otherwise two destructors would release the same
  // memory.
  other.buffer = nullptr;
  static_cast<std::u16string_view&>(other) = std::u16string_view();
}

PropertyName& PropertyName::operator=(const PropertyName& other) {
  if (this == &other) return *this;
  free();
  if (other.buffer) copyFrom(other);
  else static_cast<std::u16string_view&>(*this) = other;
  return *this;
}

PropertyName& PropertyName::operator=(PropertyName&& other) noexcept {
  if (this == &other) return *this;
  free();
  static_cast<std::u16string_view&>(*this) = other;
  buffer = other.buffer;
  other.buffer = nullptr;
  static_cast<std::u16string_view&>(other) = std::u16string_view();
  return *this;
}

// Overwrites buffer without releasing it, so an assignment must call free() first. The view is
// cleared before allocating, so an allocation that throws leaves an empty name.
void PropertyName::copyFrom(std::u16string_view text) {
  buffer = nullptr;
  static_cast<std::u16string_view&>(*this) = std::u16string_view();
  if (text.empty()) return;
  buffer = static_cast<char16_t*>(PropertyNodePool::allocate(text.size() * sizeof(char16_t)));
  std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
  static_cast<std::u16string_view&>(*this) = std::u16string_view(buffer, text.size());
}

void PropertyName::free() {
  // The view's size gives release the byte count of the buffer, so the view is cleared only
  // afterwards.
  if (buffer) PropertyNodePool::release(buffer, size() * sizeof(char16_t));
  buffer = nullptr;
  static_cast<std::u16string_view&>(*this) = std::u16string_view();
}
