#pragma once
// The event dispatcher, as far as the engine object and its frame use it: the
// per-frame dispatch after the top object's tick. Focus, hovering and the
// events it sends come with its own implementation.

#include "core/TargetLink.h"

class QelBase;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void update(QelBase* root);

  // The object with the input focus and the object under the cursor, or none.
  TargetLink focus;
  TargetLink hovered;
};
