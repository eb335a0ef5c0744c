#pragma once
// dynamic_cast<To*>(p) that remembers the outcome for the last few dynamic
// types it saw. The runtime's cast walks the class hierarchy and compares type
// names on every call; the per-frame code casts the same few classes over and
// over, so the walk runs once per dynamic type and later casts of that type
// are one type-identity lookup and a pointer offset.
//
// Exact wherever From occurs once in the object and the classes have no
// virtual bases (the offset from a From subobject to its To subobject is then
// one per dynamic type, also while an object is under construction or being
// destroyed, whose dynamic type is then the class running its constructor or
// destructor). Each thread keeps its own memory.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

template <class To, class From>
To* rememberedCast(From* p) {
  static_assert(std::is_polymorphic_v<std::remove_cv_t<From>>, "the cast reads the object's dynamic type");
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool bCasts = false;
  };
  static constexpr size_t kEntries = 8;
  thread_local Entry entries[kEntries];
  thread_local size_t nextEntry = 0;
  if (!p) return nullptr;
  const std::type_info* type = &typeid(*p);
  for (const Entry& e : entries)
    if (e.type == type) return e.bCasts ? reinterpret_cast<To*>(reinterpret_cast<Byte*>(p) + e.offset) : nullptr;
  To* cast = dynamic_cast<To*>(p);
  Entry& e = entries[nextEntry];
  nextEntry = (nextEntry + 1) % kEntries;
  e.type = type;
  e.bCasts = cast != nullptr;
  e.offset = cast ? reinterpret_cast<const volatile char*>(cast) - reinterpret_cast<const volatile char*>(p) : 0;
  return cast;
}
