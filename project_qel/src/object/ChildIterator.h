#pragma once
// A walk over the children of one node that tolerates the release or
// detachment of the child it handed out last.

#include <cstdint>

class BasicLink;

enum ChildIteratorFlags : uint32_t {
  CHILD_BACKWARD = 1,        // last child first, following pPrev
  CHILD_RELEASE_DEAD = 2,    // release dead children as the walk moves past them
  CHILD_INCLUDE_HIDDEN = 4,  // hand out hidden children too
};

// Dead children are never handed out. Usage:
//   for (ChildIterator it(node, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) use(it.pCurrent);
// The code that works on pCurrent may release or detach it, or mark it dead;
// it must not detach the next child.
class ChildIterator {
 public:
  // A forward walk without flags.
  explicit ChildIterator(BasicLink* owner);
  ChildIterator(BasicLink* owner, uint32_t flags);

  // Moves on to the next child to hand out, or sets bAtEnd.
  void step();

  template <class T>
  T* get() const {
    return static_cast<T*>(pCurrent);
  }

  bool bAtEnd = false;
  BasicLink* pCurrent = nullptr;  // the child handed out last
  uint32_t flags = 0;
  BasicLink* pOwner = nullptr;
  BasicLink* pNext = nullptr;  // the child to look at next, read before pCurrent is used

 private:
  bool currentStillInList() const;
};
