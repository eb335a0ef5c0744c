/*
 * Builds the list of registered classes: a constructor links its object into a registry, and
 * isKindOf follows the parent pointers. A parent is only stored by address at construction, so it
 * may be constructed after its child.
 */
#include "base/ClassInfo.h"

#include "base/ClassTable.h"
#include "base/ErrorManager.h"

ClassInfo::ClassInfo(uint32_t hash_, const UString& name_, const ClassInfo* parent_, Factory factory_,
                     ClassRegistry* registry)
    : name(name_), hash(hash_), factory(factory_), parent(parent_ == this ? nullptr : parent_) {
  (registry ? registry : &ClassRegistry::process())->registerClass(this);
}

ClassInfo::ClassInfo(const char* className, const ClassInfo* parent_, Factory factory_, ClassRegistry* registry)
    : factory(factory_), parent(parent_ == this ? nullptr : parent_) {
  const int32_t row = ClassTable::findByClassName(className);
  if (row >= 0) {
    name = ClassTable::rows()[size_t(row)].name;
    hash = ClassTable::rows()[size_t(row)].hash;
  } else {
    // Going through uint8_t keeps a byte above 127 from being sign-extended into a different
    // UTF-16 unit.
    for (const char* c = className; *c; ++c) name.push_back(char16_t(uint8_t(*c)));
    hash = hashName(name);
  }
  (registry ? registry : &ClassRegistry::process())->registerClass(this);
}

ClassInfo::~ClassInfo() = default;

bool ClassInfo::isKindOf(const ClassInfo* other) const {
  // Ends at a root, whose self-parent the constructors stored as null; a stored self-parent would
  // loop forever.
  for (const ClassInfo* c = this; c; c = c->parent)
    if (c == other) return true;
  return false;
}

void* ClassInfo::createObject() const {
  if (!factory) QEL_FATAL(u"Class %s has no factory.", name);
  return factory();
}

uint32_t ClassInfo::hashName(const UString& name) {
  uint32_t h = 0;
  // "AB" gives 65 * 33 + 66 = 2211.
  for (char16_t c : name) h = h * 33u + uint32_t(c);
  return h;
}

ClassRegistry& ClassRegistry::process() {
  static ClassRegistry list;
  return list;
}

void ClassRegistry::registerClass(ClassInfo* info) {
  // Register an object once only: linking the head again would make it its own successor.
  info->next = classList;
  classList = info;
}
