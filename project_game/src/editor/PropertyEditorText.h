#pragma once
// The property panel's row for the number, text and colour properties; a plain row until the
// property inspector gives it its own look and editing.

#include "editor/PropertyEditorItem.h"

class PropertyEditorText : public PropertyEditorItem {
 public:
  using PropertyEditorItem::PropertyEditorItem;
};
