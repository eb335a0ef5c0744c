/*
 * Keeps a link's target and that target's list of incoming links in step, with set as the one path
 * for pointing, moving and clearing.
 */
#include "object/TargetLink.h"

#include "object/EngineHooks.h"
#include "object/Event.h"
#include "object/QelBase.h"

TargetLink::TargetLink(QelBase* owner, QelBase* target) : pOwner(owner) {
  if (target) set(target);
}

TargetLink::~TargetLink() { set(nullptr); }

void TargetLink::set(QelBase* target) {
  QelBase* old = pTarget;
  if (old) old->incomingLinks.removeChild(this);
  pTarget = target;
  if (!target) {
    if (old && pOwner) {
      Event event;
      event.type = EVENT_LINK_CLEARED;
      event.pSender = nullptr;
      event.pTarget = pOwner;
      event.pDispatcher = EngineHooks::eventDispatcher;
      event.pLink = this;
      event.newFocus = nullptr;
      // Sent last, so that the owner's handler already finds the link empty and unlisted.
      pOwner->deliverEvent(event);
    }
  } else {
    target->incomingLinks.addChild(this);
  }
}
