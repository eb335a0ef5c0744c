#pragma once
// The owner of one object that its owner's header knows only by declaration:
// the deleter is taken where the object is handed in, where its type is
// complete, so the owner's destructor needs no definition of the type. It reads
// like the plain pointer it stands for (conversion, ->, tests against null), but
// handing in a new object or null deletes the old one first, and it cannot be
// copied. An object made by a factory that returns a unique_ptr is handed in
// whole; two owners may swap what they hold.

#include <cstddef>
#include <memory>
#include <utility>

template <class T>
class Owned {
 public:
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  // Deletes the object held, then holds the new one (or nothing).
  template <class U>
  Owned& operator=(U* object) {
    reset(object);
    return *this;
  }
  template <class U>
  Owned& operator=(std::unique_ptr<U>&& object) {
    reset();
    deleter = object ? &deleteAs<U> : nullptr;
    pointer = object.release();
    return *this;
  }
  Owned& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  // The old object is deleted while it is still the one held, as code that
  // runs during its destruction may reach it through its owner.
  void reset() {
    if (pointer) deleter(pointer);
    pointer = nullptr;
    deleter = nullptr;
  }
  template <class U>
  void reset(U* object) {
    reset();
    pointer = object;
    deleter = object ? &deleteAs<U> : nullptr;
  }

  // Each owner holds (and will delete) what the other held.
  void swap(Owned& other) {
    std::swap(pointer, other.pointer);
    std::swap(deleter, other.deleter);
  }

  T* get() const { return pointer; }
  operator T*() const { return pointer; }
  // A second conversion, so that `delete` of an Owned does not compile: the
  // object is let go through reset or by handing in null.
  operator const T*() const { return pointer; }
  explicit operator bool() const { return pointer != nullptr; }
  bool operator==(std::nullptr_t) const { return pointer == nullptr; }
  T* operator->() const { return pointer; }
  T& operator*() const { return *pointer; }

 private:
  template <class U>
  static void deleteAs(T* object) {
    delete static_cast<U*>(object);
  }

  T* pointer = nullptr;
  void (*deleter)(T*) = nullptr;
};
