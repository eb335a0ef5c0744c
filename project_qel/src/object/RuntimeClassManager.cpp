/*
 * Turns the linked list of registered classes into an array sorted by name, whose positions become
 * the class indices, and looks classes up by index or by hash. The checked build first matches
 * each registration to its class-table row, then fills the rows left over with placeholders,
 * sorts, and compares the result with the table. Lookup by index needs one of the two builds to
 * have run; lookup by hash reads the list itself.
 */
#include "object/RuntimeClassManager.h"

#include <cstring>
#include <utility>

#include "base/ClassInfo.h"
#include "base/ClassTable.h"
#include "base/ErrorManager.h"

RuntimeClassManager* RuntimeClassManager::getInstance() {
  // The instance is never deleted, so class-info pointers and lookups stay usable while static
  // objects are being destroyed.
  static RuntimeClassManager* instance = new RuntimeClassManager(ClassRegistry::process());
  return instance;
}

RuntimeClassManager::RuntimeClassManager() : registry(*this) {}
RuntimeClassManager::RuntimeClassManager(ClassRegistry& list) : registry(list) {}
RuntimeClassManager::~RuntimeClassManager() = default;

// The first differing unit decides; otherwise the shorter name sorts first. "Ab" against "Abc"
// compares two equal units, then 2 < 3 gives -1.
int RuntimeClassManager::compareNames(const UString& a, const UString& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t k = 0; k < n; ++k) {
    if (a[k] != b[k]) return uint16_t(a[k]) < uint16_t(b[k]) ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void RuntimeClassManager::buildClassArray() {
  // A filled array is never rebuilt, so a class registered afterwards gets no place in it.
  if (!classArray.empty()) return;
  for (ClassInfo* c = registry.classList; c; c = c->next) classArray.push_back(c);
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
  // Indices are written only after the sort has finished, since the swaps move entries until then.
  for (size_t i = 0; i < n; ++i) classArray[i]->index = int32_t(i);
}

void RuntimeClassManager::checkRegistration(const ClassInfo& info, int32_t row) const {
  const auto rows = ClassTable::rows();
  const ClassTableRow& r = rows[size_t(row)];
  if (info.hash != r.hash)
    QEL_FATAL(u"Class %s registers the hash %08x; the class table gives %08x.", info.name, info.hash, r.hash);
  if (r.flags & ClassTable::ROW_ROOT) {
    if (info.parent)
      QEL_FATAL(u"Class %s registers the parent %s; the class table makes it a root.", info.name, info.parent->name);
  } else if (!info.parent) {
    QEL_FATAL(u"Class %s registers itself as a root; the class table gives it a parent.", info.name);
  } else if (r.parent) {
    // The table names parents by C++ class name, so the registered parent is first resolved to its
    // own row. A row that is neither a root nor names a parent accepts whichever parent was
    // registered.
    const int32_t parentRow = ClassTable::findByName(info.parent->name);
    if (parentRow < 0 || std::strcmp(rows[size_t(parentRow)].className, r.parent) != 0)
      QEL_FATAL(u"Class %s registers the parent %s; the class table gives %s.", info.name, info.parent->name,
                rows[size_t(ClassTable::findByClassName(r.parent))].name);
  }
  const bool bTableFactory = (r.flags & ClassTable::ROW_FACTORY) != 0;
  if (bool(info.factory) != bTableFactory)
    QEL_FATAL(bTableFactory ? u"Class %s registers no factory; the class table gives it one."
                            : u"Class %s registers a factory; the class table gives it none.",
              info.name);
}

void RuntimeClassManager::buildAndCheckClassArray() {
  if (bClassTableChecked) return;
  // An earlier plain build would lack the placeholders, and buildClassArray below would return at
  // once and keep it.
  if (!classArray.empty()) QEL_FATAL(u"The class array was built before the class table was checked.");
  const auto rows = ClassTable::rows();
  // One slot per table row: a filled slot exposes a second registration of that name, and an empty
  // one needs a placeholder.
  std::vector<ClassInfo*> byRow(rows.size(), nullptr);

  for (ClassInfo* c = registry.classList; c; c = c->next) {
    const int32_t row = ClassTable::findByName(c->name);
    if (row < 0) QEL_FATAL(u"Class %s registers itself but is not in the class table.", c->name);
    if (byRow[size_t(row)]) QEL_FATAL(u"Class %s is registered twice.", c->name);
    byRow[size_t(row)] = c;
  }
  for (size_t row = 0; row < rows.size(); ++row)
    if (byRow[row]) checkRegistration(*byRow[row], int32_t(row));

  // Every row is registered from the start, so that the indices never move.
  std::vector<size_t> placeholderRows;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (byRow[row]) continue;
    placeholders.push_back(std::make_unique<ClassInfo>(rows[row].hash, rows[row].name, nullptr, nullptr, &registry));
    byRow[row] = placeholders.back().get();
    placeholderRows.push_back(row);
  }
  // Parents are linked in a second pass because a parent's row may come after its child's. With a
  // child in row 3 and its parent in row 7, byRow[7] could still be null while row 3 is handled.
  for (size_t row : placeholderRows)
    if (rows[row].parent) byRow[row]->parent = byRow[size_t(ClassTable::findByClassName(rows[row].parent))];

  buildClassArray();
  // Equal sizes must be established first: the loop below indexes both arrays with the same i.
  if (classArray.size() != rows.size())
    QEL_FATAL(u"The class array holds %d classes; the class table has %d.", classArray.size(), rows.size());
  // This holds only if the table's rows are themselves in compareNames order, so a new row must go
  // in at its sorted place.
  for (size_t i = 0; i < rows.size(); ++i)
    if (classArray[i] != byRow[i])
      QEL_FATAL(u"The class array holds %s at index %d; the class table has %s there.", classArray[i]->name, i,
                rows[i].name);
  bClassTableChecked = true;
}

ClassInfo* RuntimeClassManager::findByIndex(int64_t index) const {
  // The signed 64-bit comparison rejects negative and oversized indices before the cast; before a
  // build every index gives nullptr.
  if (index < 0 || index >= int64_t(classArray.size())) return nullptr;
  return classArray[size_t(index)];
}

ClassInfo* RuntimeClassManager::findByHash(uint32_t hash) const {
  // The map is rebuilt only when the list head has changed. With an empty list both heads are null
  // and the search runs on an empty map.
  if (byHashHead != registry.classList) {
    byHash.clear();
    for (ClassInfo* c = registry.classList; c; c = c->next) byHash.try_emplace(c->hash, c);
    byHashHead = registry.classList;
  }
  const auto found = byHash.find(hash);
  return found == byHash.end() ? nullptr : found->second;
}
