#pragma once
// The record that events carry from a sender to a target object.

#include <cstdint>

class EventDispatcher;
class QelBase;
class TargetLink;

enum EventType : int32_t {
  EVENT_LINK_CLEARED = 0,  // a TargetLink's target died or the link was cleared
  EVENT_LINK_CHANGED = 1,  // the linked object changed (QelBase::notifyLinks)
  EVENT_FOCUS_LOST = 2,
  EVENT_FOCUS_GAINED = 3,
  EVENT_CLICK = 4,
  EVENT_DRAG = 5,
  EVENT_KEY = 6,
  EVENT_CURSOR_MOVED = 7,
};

struct Event {
  int32_t type = 0;
  QelBase* pSender = nullptr;  // none for a cleared link
  QelBase* pTarget = nullptr;  // the object the event is for
  EventDispatcher* pDispatcher = nullptr;
  TargetLink* pLink = nullptr;  // the link concerned, for the link events
  // 0, or for a focus-lost event the newly focused object; pointer-sized so
  // that it can carry one.
  intptr_t argument = 0;
};
