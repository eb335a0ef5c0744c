#pragma once
// The property panel's row for PropertyClass; a plain row until the
// property inspector gives it its own look and editing.

#include "editor/PropertyEditorItem.h"

class PropertyEditorClass : public PropertyEditorItem {
 public:
  using PropertyEditorItem::PropertyEditorItem;
};
