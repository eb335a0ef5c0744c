#pragma once
// One static class-info object per registered class: its name, the hash of its
// name, its position in the sorted class array, its factory and its parent.

#include <cstdint>

#include "core/UString.h"

class BasicLink;
class QelBase;
class RuntimeClassManager;

class ClassInfo {
 public:
  // Makes a new instance of the class; every registered class is a tree node.
  using Factory = BasicLink* (*)();

  // Registers with the manager. A parent equal to this class-info means a root.
  ClassInfo(uint32_t hash, const UString& name, const ClassInfo* parent, Factory factory,
            RuntimeClassManager* manager = nullptr);
  virtual ~ClassInfo();
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  // True when other is this class or one of its ancestors along parent.
  bool isKindOf(const ClassInfo* other) const;
  UString getName() const { return name; }
  // A new instance from the factory, or nullptr when the class has none or is
  // not a QelBase class (the bare tree node).
  QelBase* create() const;
  // A new instance of any class with a factory, or nullptr.
  BasicLink* createLink() const { return factory ? factory() : nullptr; }

  // h = h * 33 + c over the UTF-16 units, modulo 2^32.
  static uint32_t hashName(const UString& name);

  UString name;
  uint32_t hash = 0;
  int32_t index = -1;
  Factory factory = nullptr;
  ClassInfo* next = nullptr;
  const ClassInfo* parent = nullptr;
};

// Factory for a default-constructible class.
template <class T>
BasicLink* createInstanceOf() {
  return new T();
}

// In a class body: the class's static class-info and getClass. Leaves public access.
#define QEL_DECLARE_CLASS(Cls)                                   \
 public:                                                         \
  static ClassInfo classInfo_;                                   \
  static const ClassInfo* staticClass() { return &classInfo_; }  \
  virtual const ClassInfo* getClass() const { return &classInfo_; }

// In the class's source file: its registration. Parent is the registered parent
// class (the class itself for a root); factory is QEL_FACTORY(Cls) or QEL_NO_FACTORY.
#define QEL_FACTORY(Cls) (&::createInstanceOf<Cls>)
#define QEL_NO_FACTORY nullptr
#define QEL_REGISTER_CLASS(Cls, Parent, factory) \
  ClassInfo Cls::classInfo_(::ClassInfo::hashName(u"" #Cls), u"" #Cls, &Parent::classInfo_, factory)
