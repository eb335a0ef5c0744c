/*
 * Stacks the child rows under its own row, nested groups recursing through layout, and folds them
 * on a click.
 */
#include "editor/PropertyEditorGroup.h"

#include "object/Event.h"

PropertyEditorGroup::PropertyEditorGroup(GUItheme* theme, Property* property) : PropertyEditorItem(theme, property) {
  prefix = UString(1, GROUP_PREFIX);
  color = GROUP_COLOUR;
}

PropertyEditorGroup::~PropertyEditorGroup() = default;

void PropertyEditorGroup::layout(V3& position, int32_t rowWidth) {
  PropertyEditorItem::layout(position, rowWidth);
  const float top = -float(rowHeight / 2);
  // Half the indent keeps right edges aligned: at width 200, a child of 190 centred on 5 also ends
  // at 100.
  V3 at(float(INDENT / 2), top, 0.0f);
  for (BasicLink* p = pFirstChild; p; p = p->pNext) {
    auto* row = dynamic_cast<PropertyEditorItem*>(static_cast<QelBase*>(p));
    if (!row) continue;
    row->bHidden = !bExpanded;
    if (bExpanded) row->layout(at, rowWidth - INDENT);
  }
  // Adds the children's height: top -10 and at.y -50 move position down 40; folded, nothing.
  position.y -= top - at.y;
}

bool PropertyEditorGroup::onEvent(const Event& event) {
  if (event.type != EVENT_CLICK) return PropertyEditorItem::onEvent(event);
  bExpanded = !bExpanded;
  sendChanged();
  return true;
}
