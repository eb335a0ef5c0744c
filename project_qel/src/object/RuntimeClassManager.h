#pragma once
// The process-wide registry of class-info objects and the class array sorted by name.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/ClassInfo.h"
#include "base/UString.h"

// A registry of its own keeps its own list; the process-wide one sorts the
// process's list of static registrations.
class RuntimeClassManager : public ClassRegistry {
 public:
  // Created on first use, so that registrations in any static-initialisation order find it.
  static RuntimeClassManager* getInstance();

  // A registry with a list of its own (tests, probes).
  RuntimeClassManager();
  // A registry that sorts the given list.
  explicit RuntimeClassManager(ClassRegistry& list);
  ~RuntimeClassManager();
  RuntimeClassManager(const RuntimeClassManager&) = delete;
  RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;

  // Fills classArray sorted by name and gives each element its index; at most once.
  void buildClassArray();
  // The start-up build: checks every registration against the class table (a
  // class not in it, a row registered twice, a hash, parent or factory that
  // differs from its row are fatal), registers a placeholder for every row whose
  // class is not written yet, builds the class array and requires it to match
  // the table's order exactly. At most once; in place of buildClassArray.
  void buildAndCheckClassArray();
  // The class at that index, or nullptr.
  ClassInfo* findByIndex(int64_t index) const;
  // The first registered class with that hash along the list, or nullptr; works before the build.
  ClassInfo* findByHash(uint32_t hash) const;

  // Unsigned comparison of UTF-16 units; a prefix sorts first.
  static int compareNames(const UString& a, const UString& b);

  bool bBadClasses = false;
  std::vector<ClassInfo*> classArray;
  // The placeholders of rows without a registered class: name and hash, the
  // table's parent where it fixes one, no factory.
  std::vector<std::unique_ptr<ClassInfo>> placeholders;
  bool bClassTableChecked = false;

 private:
  // The registrations this registry sorts: its own list or the process's.
  ClassRegistry& registry;
  // findByHash's index of the list, first registration of a hash winning,
  // and the list head it was built from: registrations only ever link a new
  // head, so an unchanged head is an unchanged list.
  mutable std::unordered_map<uint32_t, ClassInfo*> byHash;
  mutable const ClassInfo* byHashHead = nullptr;
  void checkRegistration(const ClassInfo& info, int32_t row) const;
};
