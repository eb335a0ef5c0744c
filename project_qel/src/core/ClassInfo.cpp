/*
 * Ties class-infos into a parent chain that the kind test walks, and hands each one to a manager
 * while it is being constructed.
 */
#include "core/ClassInfo.h"

#include "core/QelBase.h"
#include "core/RuntimeClassManager.h"

// A root passes itself as parent and gets nullptr, since a self link would make isKindOf loop
// forever on a mismatch.
ClassInfo::ClassInfo(uint32_t hash_, const UString& name_, const ClassInfo* parent_, Factory factory_,
                     RuntimeClassManager* manager)
    : name(name_), hash(hash_), factory(factory_), parent(parent_ == this ? nullptr : parent_) {
  (manager ? manager : RuntimeClassManager::getInstance())->registerClass(this);
}

ClassInfo::~ClassInfo() = default;

QelBase* ClassInfo::create() const {
  // The kind test must come first: the factory returns a BasicLink, and the downcast holds only
  // for QelBase classes.
  if (!factory || !isKindOf(QelBase::staticClass())) return nullptr;
  return static_cast<QelBase*>(factory());
}

bool ClassInfo::isKindOf(const ClassInfo* other) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    if (c == other) return true;
  return false;
}

// For u"ab" the steps give 97, then 97 * 33 + 98 = 3299; an empty name hashes to 0.
uint32_t ClassInfo::hashName(const UString& name) {
  uint32_t h = 0;
  for (char16_t c : name) h = h * 33u + uint32_t(c);
  return h;
}
