#include "editor/PropertyEditorItem.h"

#include "base/Format.h"
#include "editor/GUItheme.h"
#include "object/Property.h"

namespace property_editor_item {
constexpr int32_t kRowWidth = 200;
}  // namespace property_editor_item

PropertyEditorItem::PropertyEditorItem(GUItheme* theme, Property* property)
    : GUIitem(theme, ROW_STYLE), pProperty(property) {
  captionLocation = CAPTION_INSIDE_LEFT;
  setSize(property_editor_item::kRowWidth, theme->itemHeight);
  updateCaption();
}

PropertyEditorItem::~PropertyEditorItem() = default;

void PropertyEditorItem::updateCaption() {
  if (pProperty) caption = formatString(u"%s: %s", pProperty->name, pProperty->toString());
}

void PropertyEditorItem::layout(V3& position, int32_t rowWidth) {
  setSize(rowWidth, height);
  updateCaption();
  setPosition(position.x, position.y, position.z);
  position.y -= float(height);
  V3 below(0.0f, -float(height), 0.0f);
  for (BasicLink* p = pFirstChild; p; p = p->pNext)
    if (auto* row = dynamic_cast<PropertyEditorItem*>(static_cast<QelBase*>(p))) row->layout(below, rowWidth);
  position.y += below.y + float(height);
}
