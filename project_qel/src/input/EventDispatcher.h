#pragma once
// The event dispatcher, as far as the engine object and its frame use it: the
// per-frame dispatch after the top object's tick. Focus, hovering and the
// events it sends come with its own implementation.

class QelBase;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void update(QelBase* root);
};
