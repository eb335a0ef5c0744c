#include "object/ChildIterator.h"

#include "object/BasicLink.h"

ChildIterator::ChildIterator(BasicLink* owner) : ChildIterator(owner, 0) {}

ChildIterator::ChildIterator(BasicLink* owner, uint32_t flags_) : flags(flags_), pOwner(owner) {
  pNext = (flags & CHILD_BACKWARD) ? owner->pLastChild : owner->pFirstChild;
  step();
}

// The child handed out last may have been released by the code that used it;
// its memory may then be gone. It is still in the list exactly when it is still
// the neighbour of pNext (or the end of the list when there is no next), and
// only then is it read.
bool ChildIterator::currentStillInList() const {
  const bool backward = flags & CHILD_BACKWARD;
  const BasicLink* neighbour = pNext ? (backward ? pNext->pNext : pNext->pPrev)
                                     : (backward ? pOwner->pFirstChild : pOwner->pLastChild);
  return neighbour == pCurrent;
}

void ChildIterator::step() {
  if (bAtEnd) return;
  for (;;) {
    if (pCurrent && (flags & CHILD_RELEASE_DEAD) && currentStillInList() && pCurrent->bDead)
      pCurrent->release();
    pCurrent = pNext;
    if (!pCurrent) {
      bAtEnd = true;
      return;
    }
    pNext = (flags & CHILD_BACKWARD) ? pCurrent->pPrev : pCurrent->pNext;
    if (!pCurrent->bDead && (!pCurrent->bHidden || (flags & CHILD_INCLUDE_HIDDEN))) return;
  }
}
