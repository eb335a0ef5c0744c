#pragma once
// The panel's row for an enumeration: focused, it opens a list of its values
// (named, or numbered without names) below it; choosing one sets it and
// closes the list.

#include "editor/PropertyEditorItem.h"

class PropertyEditorEnum : public PropertyEditorItem {
 public:
  PropertyEditorEnum(GUItheme* theme, Property* property);
  ~PropertyEditorEnum() override;

  void layout(V3& position, int32_t rowWidth) override;
  // Opens the list (unless read-only or open).
  virtual void beginEdit();
  // Closes it (unless read-only or closed).
  virtual void endEdit();
  // Focus gained opens the list.
  bool onEvent(const Event& event) override;
  // A value item chosen sets the value by its number and closes the list.
  bool onChildEventDone(const Event& event) override;

  bool bOpen = false;
};
