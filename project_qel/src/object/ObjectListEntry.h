#pragma once
// An object's entry in the list of live objects. The list's anchor is a node of
// the same type without an owner.

#include "object/BasicLink.h"

class QelBase;

class ObjectListEntry : public BasicLink {
 public:
  explicit ObjectListEntry(QelBase* owner = nullptr) : pOwner(owner) {}
  // Forgets its children and its parent without unlinking or deleting anything.
  ~ObjectListEntry() override {
    pFirstChild = nullptr;
    pLastChild = nullptr;
    pParent = nullptr;
  }

  QelBase* pOwner = nullptr;
};
