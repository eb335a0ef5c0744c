#include "input/EventDispatcher.h"

#include "input/QelInput.h"
#include "input/Touch.h"
#include "object/Event.h"
#include "object/QelCore.h"
#include "plat/KeyCodes.h"

namespace {
// A release closer than this (in logical units, all three coordinates) to
// where the touch went down is a click.
constexpr float kClickDistance = 2.0f;
} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::update(QelBase* root) {
  QelInput* input = qelCore ? qelCore->pQelInput.get() : nullptr;
  if (!input) return;

  // Holding Tab picks the object right under the topmost one.
  int32_t counter = input->isKeyDown(plat::KEY_TAB) ? 1 : 0;
  hovered.set(root ? root->findMouseInside(&counter) : nullptr);

  if (QelBase* current = focus.get(); current && current->bHidden) setFocus(nullptr);

  // Read afresh at every step: the handlers of one step may end touches.
  const auto first = [input]() -> const Touch* { return input->getTouch(0); };
  if (first() && first()->wentDown()) {
    touchDownCursor = input->getCursor();
    // A press on empty space takes the focus away.
    if (hovered.get() != focus.get()) setFocus(hovered.get());
  }
  if (first() && first()->wentUp() && input->getCursor().distanceTo(touchDownCursor) < kClickDistance)
    sendEvent(EVENT_CLICK, this, focus.get());
  if (!input->getCursorDelta().isZero()) {
    sendEvent(EVENT_CURSOR_MOVED, this, focus.get());
    if (first() && first()->isPressed()) sendEvent(EVENT_DRAG, this, focus.get());
  }
  if (input->getTypedKey() != 0 || input->typedChar != 0) sendEvent(EVENT_KEY, this, focus.get());
}

void EventDispatcher::setFocus(QelBase* object) {
  QelBase* old = focus.get();
  if (object == old) return;
  if (old) {
    Event event;
    event.type = EVENT_FOCUS_LOST;
    event.pSender = this;
    event.pTarget = old;
    event.pDispatcher = this;
    event.newFocus = object;
    old->deliverEvent(event);
  }
  focus.set(object);
  if (object) sendEvent(EVENT_FOCUS_GAINED, this, object);
}

void EventDispatcher::sendEvent(int32_t type, QelBase* sender, QelBase* target) {
  Event event;
  event.type = type;
  event.pSender = sender;
  event.pTarget = target ? target : sender;
  event.pDispatcher = this;
  event.pLink = nullptr;
  event.newFocus = nullptr;
  if (event.pTarget) event.pTarget->deliverEvent(event);
}
