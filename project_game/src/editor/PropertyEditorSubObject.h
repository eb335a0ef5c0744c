#pragma once
// The panel's row for an object that belongs to the edited one: Ctrl+F on
// the focused row inspects that object instead.

#include "editor/PropertyEditorItem.h"

class PropertyEditorSubObject : public PropertyEditorItem {
 public:
  static constexpr char16_t SUB_OBJECT_PREFIX = 0x0081;

  PropertyEditorSubObject(GUItheme* theme, Property* property);
  ~PropertyEditorSubObject() override;

  bool onEvent(const Event& event) override;
};
