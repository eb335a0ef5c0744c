#pragma once
// A distance along a level's camera rail that a level item names (a member
// object of the item, written in place inside its record): where the item's
// spawned object appears or disappears. 0 means that a disappear span is not
// used.

#include "object/QelBase.h"

class EditorObject;

class EditorRailSpan : public QelBase {
  QEL_DECLARE_CLASS(EditorRailSpan)

 public:
  // A disappear span removes its object once the rail distance is greater
  // than a positive activationLength.
  bool isPassedForDisappearing(float railDistance) const {
    return activationLength > 0.0f && railDistance > activationLength;
  }
  // An appear span lets its object appear once the rail distance is greater.
  bool isPassedForAppearing(float railDistance) const { return railDistance > activationLength; }

  // QelBase's, then "activationLength".
  void addPropertiesTo(PropertyContainer& container) override;

  // While the editor is active and the length is not 0: a red line from the
  // owner to the rail point at the length and, with the owner selected, the
  // screen-sized area around that point.
  virtual void renderForOwner(EditorObject* owner);
  // The length becomes the rail distance of the rail point nearest to the
  // mouse in the owner's screen; false, and nothing, without a screen.
  bool setToRailNearMouse(EditorObject* owner);

  float activationLength = 0.0f;
};
