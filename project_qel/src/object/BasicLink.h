#pragma once
// A node of an intrusive tree: every node keeps its parent and a doubly linked
// list of its children. Adding, detaching and walking allocate nothing.

#include "base/ClassInfo.h"

class BasicLink {
  QEL_DECLARE_CLASS(BasicLink)

 public:
  BasicLink() = default;
  // Detaches the node from its parent and deletes every child left. Inline:
  // a node of a property tree runs it three times (itself, its entry in the
  // list of live objects, its incoming links), mostly with nothing to do.
  virtual ~BasicLink() {
    if (pParent) pParent->removeChild(this);
    if (pFirstChild) deleteChildren();
  }
  // The one way to end a node's life; the base deletes it.
  virtual void release();

  BasicLink(const BasicLink&) = delete;
  BasicLink& operator=(const BasicLink&) = delete;

  // The list operations do not check that the child is in no other list, nor
  // that the reference children belong to this node: callers make sure of both.
  BasicLink* addChild(BasicLink* child);
  void addChildFirst(BasicLink* child);
  void insertChildAfter(BasicLink* child, BasicLink* after);
  void insertChildBefore(BasicLink* child, BasicLink* before);
  // The child's own pPrev and pNext keep their values until it is added again.
  void removeChild(BasicLink* child);
  // Detaches and deletes every child (destructor, not release), last first.
  void deleteChildren();
  // Dead and hidden children included.
  int getChildCount() const;
  // One child drawn with the game random generator; with a single child no
  // number is drawn. None without children.
  BasicLink* getRandomChild();
  void setChildrenHidden(bool hidden);

  BasicLink* pPrev = nullptr;
  BasicLink* pNext = nullptr;
  BasicLink* pFirstChild = nullptr;
  BasicLink* pLastChild = nullptr;
  BasicLink* pParent = nullptr;
  bool bDead = false;
  bool bHidden = false;
};
