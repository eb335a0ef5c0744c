#pragma once
// The panel's row for a class that the editor can build: a folded group of
// the rows of its construction; Ctrl+X from an inner row places the held
// object in the level at the mouse point, and the row holds nothing after.

#include "editor/PropertyEditorGroup.h"

class PropertyEditorClass : public PropertyEditorGroup {
 public:
  PropertyEditorClass(GUItheme* theme, Property* property);
  ~PropertyEditorClass() override;

  // Ctrl+X from an inner row: the held object post-replicated, in its home
  // list at the level's mouse point truncated (z 0), told with the parent
  // changed event.
  bool onChildEventDone(const Event& event) override;
};
