/*
 * Collects class-infos in a linked list as they register, then sorts them by name into an array
 * whose positions become the class indices. Hash lookup walks the list and works at any time;
 * index lookup finds nothing until buildClassArray has run.
 */
#include "core/RuntimeClassManager.h"

#include <utility>

#include "core/ClassInfo.h"

RuntimeClassManager* RuntimeClassManager::getInstance() {
  // Made on first use, because static class-infos in different source files register in no fixed
  // order before main.
  static RuntimeClassManager* instance = new RuntimeClassManager();
  return instance;
}

void RuntimeClassManager::registerClass(ClassInfo* info) {
  // Prepending puts the newest class first, so findByHash returns the latest of several equal
  // hashes.
  info->next = classList;
  classList = info;
}

// Orders by UTF-16 unit, with a prefix before the longer name: "Ab", "Abc", "B".
int RuntimeClassManager::compareNames(const UString& a, const UString& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t k = 0; k < n; ++k) {
    if (a[k] != b[k]) return uint16_t(a[k]) < uint16_t(b[k]) ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void RuntimeClassManager::buildClassArray() {
  // A filled array is never rebuilt, so a class registered afterwards keeps index -1.
  if (!classArray.empty()) return;
  for (ClassInfo* c = classList; c; c = c->next) classArray.push_back(c);
  // Selection sort, which also notices every pair of equal names.
  const size_t n = classArray.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    size_t m = i;
    for (size_t j = i + 1; j < n; ++j) {
      int order = compareNames(classArray[j]->name, classArray[m]->name);
      if (order == 0) bBadClasses = true;
      if (order < 0) m = j;
    }
    std::swap(classArray[i], classArray[m]);
  }
  for (size_t i = 0; i < n; ++i) classArray[i]->index = int32_t(i);
}

ClassInfo* RuntimeClassManager::findByIndex(int64_t index) const {
  if (index < 0 || index >= int64_t(classArray.size())) return nullptr;
  return classArray[size_t(index)];
}

ClassInfo* RuntimeClassManager::findByHash(uint32_t hash) const {
  for (ClassInfo* c = classList; c; c = c->next)
    if (c->hash == hash) return c;
  return nullptr;
}
