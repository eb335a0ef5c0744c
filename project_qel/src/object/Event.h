#pragma once
// The record that events carry from a sender to a target object. The input
// events carry no input data: their handlers read the input service.

#include <cstdint>

class EventDispatcher;
class QelBase;
class TargetLink;

enum EventType : int32_t {
  EVENT_LINK_CLEARED = 0,  // a TargetLink's target died or the link was cleared
  EVENT_LINK_CHANGED = 1,  // the linked object changed (QelBase::notifyLinks)
  EVENT_FOCUS_LOST = 2,      // to the old focus, before the focus moves
  EVENT_FOCUS_GAINED = 3,    // to the new focus, after it moved
  EVENT_CLICK = 4,           // the first touch went up near where it went down
  EVENT_DRAG = 5,            // the cursor moved while the first touch is held
  EVENT_KEY = 6,             // a key went down or repeats, or a character arrived
  EVENT_CURSOR_MOVED = 7,    // the cursor moved (the wheel counts)
  EVENT_VALUE_CHANGED = 8,   // an edited object about itself: sender and target are one
  EVENT_PARENT_CHANGED = 9,  // an edited object got another parent
};

struct Event {
  int32_t type = 0;
  QelBase* pSender = nullptr;  // none for a cleared link
  QelBase* pTarget = nullptr;  // the object the event is for
  EventDispatcher* pDispatcher = nullptr;
  TargetLink* pLink = nullptr;  // the link concerned, for the link events
  // For a focus-lost event the object about to get the focus (none when the
  // focus is dropped); none for every other event.
  QelBase* newFocus = nullptr;
};
