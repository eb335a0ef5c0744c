#pragma once
// The overlays of each story stack, in showing order: what a client's
// overlay stack shows for its stack ID.

#include <cstdint>

class QelBase;

struct StorySequences {
  // Appends the stack's overlays to the list; an ID whose sequence is not
  // built yet appends nothing.
  static void build(int32_t stackID, QelBase& list);
};
