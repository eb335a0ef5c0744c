/*
 * Keeps the child lists of an intrusive tree by relinking pointers in the nodes themselves. The
 * ends of a list hold null outward links, and an empty list has both pFirstChild and pLastChild
 * null; the other methods rely on this. Only deleteChildren and release end a node's life here,
 * while removeChild just detaches it.
 */
#include "object/BasicLink.h"

#include "base/GameRandom.h"

QEL_REGISTER_CLASS(BasicLink, BasicLink, QEL_FACTORY(BasicLink));

void BasicLink::release() { delete this; }

BasicLink* BasicLink::addChild(BasicLink* child) {
  if (!pLastChild) {
    child->pPrev = nullptr;
    child->pNext = nullptr;
    pFirstChild = child;
  } else {
    child->pNext = pLastChild->pNext;
    child->pPrev = pLastChild;
    pLastChild->pNext = child;
  }
  pLastChild = child;
  child->pParent = this;
  return child;
}

void BasicLink::addChildFirst(BasicLink* child) {
  child->pPrev = nullptr;
  child->pNext = pFirstChild;
  if (pFirstChild) pFirstChild->pPrev = child;
  else pLastChild = child;
  pFirstChild = child;
  child->pParent = this;
}

void BasicLink::insertChildAfter(BasicLink* child, BasicLink* after) {
  // Without a reference child the new one goes to the end; past this test, after has a next
  // sibling, so its link can be followed.
  if (!after || after == pLastChild) {
    addChild(child);
    return;
  }
  child->pPrev = after;
  child->pNext = after->pNext;
  after->pNext->pPrev = child;
  after->pNext = child;
  child->pParent = this;
}

void BasicLink::insertChildBefore(BasicLink* child, BasicLink* before) {
  // Without a reference child the new one goes to the front.
  if (!before || before == pFirstChild) {
    addChildFirst(child);
    return;
  }
  child->pNext = before;
  child->pPrev = before->pPrev;
  before->pPrev->pNext = child;
  before->pPrev = child;
  child->pParent = this;
}

void BasicLink::removeChild(BasicLink* child) {
  // Equal ends mean a single child, and the list is emptied without a look at which child was
  // passed, so it must be one of this node's.
  if (pFirstChild == pLastChild) {
    pFirstChild = nullptr;
    pLastChild = nullptr;
  } else if (child == pFirstChild) {
    pFirstChild = child->pNext;
  } else if (child == pLastChild) {
    pLastChild = child->pPrev;
  }
  if (child->pPrev) child->pPrev->pNext = child->pNext;
  if (child->pNext) child->pNext->pPrev = child->pPrev;
  child->pParent = nullptr;
}

void BasicLink::deleteChildren() {
  while (BasicLink* child = pLastChild) {
    // Detached first, so that the destructor finds no parent and does not unlink the node a second
    // time.
    removeChild(child);
    delete child;
  }
}

int BasicLink::getChildCount() const {
  int count = 0;
  for (const BasicLink* c = pFirstChild; c; c = c->pNext) ++count;
  return count;
}

BasicLink* BasicLink::getRandomChild() {
  const int count = getChildCount();
  if (count == 0) return nullptr;
  if (count == 1) return pFirstChild;
  // With 5 children, a drawn 13 gives position 3, the fourth child.
  int position = int(gameRandomNext() % uint32_t(count));
  BasicLink* c = pFirstChild;
  while (position-- > 0) c = c->pNext;
  return c;
}

void BasicLink::setChildrenHidden(bool hidden) {
  // Only direct children are changed, and dead ones keep their flag.
  for (BasicLink* c = pFirstChild; c; c = c->pNext)
    if (!c->bDead) c->bHidden = hidden;
}
