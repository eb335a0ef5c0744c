/*
 * Keeps the entries as children of an anchor node and picks the list in use: the installed one,
 * else a default made on first use.
 */
#include "object/LiveObjectList.h"

#include "object/QelBase.h"

namespace {
LiveObjectList* g_installed = nullptr;

LiveObjectList* defaultList() {
  // Never destroyed: objects may die during static destruction.
  static LiveObjectList* list = new LiveObjectList();
  return list;
}
} // namespace

LiveObjectList::~LiveObjectList() {
  // Done first, so that current() no longer returns this list while it is being emptied.
  if (g_installed == this) g_installed = nullptr;
  while (BasicLink* entry = anchor.pFirstChild) {
    anchor.removeChild(entry);
    // The entry may outlive its old neighbours, so it must not keep pointers to them.
    entry->pPrev = nullptr;
    entry->pNext = nullptr;
  }
}

LiveObjectList* LiveObjectList::current() { return g_installed ? g_installed : defaultList(); }

void LiveObjectList::setCurrent(LiveObjectList* list) { g_installed = list; }

void LiveObjectList::remove(ObjectListEntry* entry) {
  if (entry->pParent) entry->pParent->removeChild(entry);
}

QelBase* LiveObjectList::findBySerial(uint32_t serial) const {
  // A linear walk from the oldest entry; the first match wins.
  for (const BasicLink* e = anchor.pFirstChild; e; e = e->pNext) {
    QelBase* owner = static_cast<const ObjectListEntry*>(e)->pOwner;
    if (owner && owner->objectSerial == serial) return owner;
  }
  return nullptr;
}
