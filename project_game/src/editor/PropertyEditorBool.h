#pragma once
// The panel's row for a bool: a click toggles it, unless the property is
// read-only; the click is taken in any case.

#include "editor/PropertyEditorItem.h"

class PropertyEditorBool : public PropertyEditorItem {
 public:
  using PropertyEditorItem::PropertyEditorItem;

  bool onEvent(const Event& event) override;
};
