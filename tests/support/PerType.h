#pragma once
// A value worked out once per dynamic type and then looked up by the type's
// address: what dynamic casts tell of an object depends on its type alone, and
// the harnesses ask it of every object on every net tick.
//
//   PerType<bool> shape;
//   bool bRenderable = shape.of(*o, [&] { return dynamic_cast<Renderable*>(o) != nullptr; });

#include <cstdint>
#include <iterator>
#include <typeinfo>

template <class V>
class PerType {
 public:
  template <class Object, class Compute>
  V of(const Object& object, Compute&& compute) {
    const std::type_info& type = typeid(object);
    Entry& entry = entries[(reinterpret_cast<uintptr_t>(&type) >> 4) % std::size(entries)];
    if (entry.type != &type) entry = {&type, compute()};
    return entry.value;
  }

 private:
  // Direct-mapped: a type that takes another's slot is worked out again.
  struct Entry {
    const std::type_info* type = nullptr;
    V value{};
  };
  Entry entries[64];
};
