#pragma once
// The panel's row for numbers, texts and colours: focused, it doubles its
// height and shows an empty edit field on its second line; the field's end
// of edit sets the value from the typed text (Delete clears it, an empty
// text changes nothing) and the row shrinks back.

#include "editor/PropertyEditorItem.h"

class TextBox;

class PropertyEditorText : public PropertyEditorItem {
 public:
  PropertyEditorText(GUItheme* theme, Property* property);
  ~PropertyEditorText() override;

  void layout(V3& position, int32_t rowWidth) override;
  // Unless read-only or editing: the empty field shown and focused.
  virtual void beginEdit();
  // Unless read-only or not editing: the field's text set, the field hidden.
  virtual void endEdit();
  // Focus gained begins the edit.
  bool onEvent(const Event& event) override;
  // The field's changed event ends it.
  bool onChildEventDone(const Event& event) override;

  TextBox* editField = nullptr;  // a child
  bool bEditing = false;
};
