/*
 * Drops the child and parent pointers on destruction without following them.
 */
#include "core/ObjectListEntry.h"

ObjectListEntry::~ObjectListEntry() {
  pFirstChild = nullptr;
  pLastChild = nullptr;
  pParent = nullptr;
}
