#pragma once
// The level editor's picture board: a full-screen screen that shows every
// resource of one class as a grid of icons sorted by name, from which a
// click picks one for a field of an edited object. The current value blinks
// under a circle marker, the name under the pointer follows it, typing
// narrows the board to names that begin with the typed text (backspace
// empties it), the wheel zooms at the pointer and the middle button pans.
// Any click closes the board, and so does Escape; the editor screen owns it
// and it is never deleted by the screen stack.

#include <cstdint>

#include "base/UString.h"
#include "engine/Context.h"
#include "object/PropertyPointer.h"
#include "object/TargetLink.h"

class ClassInfo;
class EditorIconLabel;

class EditorMarkerOverlay : public Context {
 public:
  static constexpr UColor CLEAR_COLOUR = 0xFF400040;
  // The event the picked resource sends to the target.
  static constexpr int32_t EVENT_PICKED = 8;
  static constexpr float ZOOM_NEAREST = -25.0f;
  static constexpr float ZOOM_FARTHEST = -6400.0f;

  EditorMarkerOverlay();
  ~EditorMarkerOverlay() override;

  // Prepares a pick into the field of the target among the resources of the
  // class (or a class derived from it): the filter emptied, the icons rebuilt
  // and the camera centred only for another class than the last, the zoom
  // distance reset every time.
  void setTarget(QelBase* target, const PointerMember& value, const ClassInfo* resourceClass);
  template <class C>
  void setTarget(QelBase* target, C** value, const ClassInfo* resourceClass) {
    setTarget(target, value ? PointerMember::of(value) : PointerMember(), resourceClass);
  }

  // The icons, then the wheel zoom, the middle-button pan, the pick, the
  // typed character and the filter.
  void tickContents(double time, double step) override;
  // The icons, the blinking marker on the current value, the hovered name.
  void renderContents() override;
  // The icons for the resource class, in name order, laid out in rows from
  // the top left.
  void rebuildIcons();

  // The current content of the field, or none.
  QelBase* currentValue() const;
  EditorIconLabel* firstIcon() const;

  UString filterText;
  // Clears itself when the target dies; the pick then writes nothing.
  TargetLink target;
  PointerMember value;
  const ClassInfo* resourceClass = nullptr;
};
