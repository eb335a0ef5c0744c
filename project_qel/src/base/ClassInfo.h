#pragma once
// One static class-info object per registered class: its name, the hash of its
// name, its position in the sorted class array, its factory and its parent.

#include <cstdint>
#include <type_traits>

#include "base/UString.h"

class QelBase;
class RPC;
class ClassRegistry;

class ClassInfo {
 public:
  // Makes a new instance and returns its QelBase part, its RPC part for the
  // remote calls (a root of their own), or the object itself for the other
  // roots (see createInstanceOf).
  using Factory = void* (*)();

  // Registers in the registry (the process-wide one by default). A parent equal
  // to this class-info means a root.
  ClassInfo(uint32_t hash, const UString& name, const ClassInfo* parent, Factory factory,
            ClassRegistry* registry = nullptr);
  // Registers the class bound to the class table's row of that C++ class name,
  // with the row's registered name and hash. A class without a row registers its
  // C++ name, which the start-up check of the class array rejects.
  ClassInfo(const char* className, const ClassInfo* parent, Factory factory, ClassRegistry* registry = nullptr);
  virtual ~ClassInfo();
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  // True when other is this class or one of its ancestors along parent.
  bool isKindOf(const ClassInfo* other) const;
  UString getName() const { return name; }
  // A new instance from the factory as its part type T: QelBase for the classes
  // below QelBase, RPC for the remote calls, the class itself for other roots.
  // nullptr when the class is not a kind of T; fatal for a class without a
  // factory, so readers of outside input test factory first and reject it.
  template <class T = QelBase>
  T* create() const {
    if (factory && !isKindOf(T::staticClass())) return nullptr;
    return static_cast<T*>(createObject());
  }
  void* createObject() const;

  // h = h * 33 + c over the UTF-16 units, modulo 2^32.
  static uint32_t hashName(const UString& name);

  UString name;
  uint32_t hash = 0;
  int32_t index = -1;
  Factory factory = nullptr;
  ClassInfo* next = nullptr;
  const ClassInfo* parent = nullptr;
};

// The classes registered so far, linked through ClassInfo::next, newest first.
// The class registry (RuntimeClassManager) sorts them into the class array.
class ClassRegistry {
 public:
  // The process-wide list: every class registered from a static object. Made on
  // first use, so that registrations in any static-initialisation order find it.
  static ClassRegistry& process();

  // Links a class-info at the head of the list.
  void registerClass(ClassInfo* info);

  ClassInfo* classList = nullptr;
};

// Factory for a default-constructible class: the new object's QelBase part, its
// RPC part, or the object itself when it is neither.
template <class T>
void* createInstanceOf() {
  if constexpr (std::is_base_of_v<QelBase, T>) return static_cast<QelBase*>(new T());
  else if constexpr (std::is_base_of_v<RPC, T>) return static_cast<RPC*>(new T());
  else return new T();
}

// In a class body: the class's static class-info and getClass, public. Leaves
// private access, the default of a class, so the class states its own.
#define QEL_DECLARE_CLASS(Cls)                                   \
 public:                                                         \
  static ClassInfo classInfo_;                                   \
  static const ClassInfo* staticClass() { return &classInfo_; }  \
  virtual const ClassInfo* getClass() const { return &classInfo_; } \
                                                                 \
 private:

// In the class's source file: its registration, bound to the class table's row of
// the class. Parent is the registered parent class (the class itself for a root);
// factory is QEL_FACTORY(Cls) or QEL_NO_FACTORY.
#define QEL_FACTORY(Cls) (&::createInstanceOf<Cls>)
#define QEL_NO_FACTORY nullptr
#define QEL_REGISTER_CLASS(Cls, Parent, factory) ClassInfo Cls::classInfo_(#Cls, &Parent::classInfo_, factory)
