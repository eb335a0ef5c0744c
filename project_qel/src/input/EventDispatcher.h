#pragma once
// Turns the frame's input states into events for the object tree of the
// screens. It keeps the object under the cursor (the hovered object) and the
// object with the input focus; each frame it finds the hovered object, moves
// the focus when the first touch goes down, and sends click, drag, cursor-moved
// and key events to the focus. Other code delivers its own events through
// sendEvent and moves the focus with setFocus.
//
// The hit test is QelBase::findMouseInside over the tree, so an object is
// under the cursor exactly when its isMouseInside says so.

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class EventDispatcher : public QelBase {
 public:
  EventDispatcher();
  ~EventDispatcher() override;

  // The per-frame step with the root of the search (the screen stack).
  void update(QelBase* root);
  // Moves the focus: focus lost to the old focus (naming the new one), then
  // focus gained to the new one. The current focus again does nothing; nullptr
  // drops the focus.
  void setFocus(QelBase* object);
  // Delivers an event of that type from the sender to the target; a null
  // target means the sender itself.
  void sendEvent(int32_t type, QelBase* sender, QelBase* target);

  QelBase* getFocus() const { return focus.get(); }
  QelBase* getHovered() const { return hovered.get(); }

  // The cursor when the first touch last went down.
  V3 touchDownCursor;
  // Both clear themselves when their object dies.
  TargetLink focus;
  TargetLink hovered;
};
