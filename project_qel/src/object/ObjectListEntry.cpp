/*
 * Clears a dying entry's child and parent pointers without touching the nodes they name.
 */
#include "object/ObjectListEntry.h"

ObjectListEntry::~ObjectListEntry() {
  pFirstChild = nullptr;
  pLastChild = nullptr;
  pParent = nullptr;
}
