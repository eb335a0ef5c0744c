#pragma once
// The property panel's row for PropertyPointer and typed references; a plain row until the
// property inspector gives it its own look and editing.

#include "editor/PropertyEditorItem.h"

class PropertyEditorPointer : public PropertyEditorItem {
 public:
  using PropertyEditorItem::PropertyEditorItem;
};
