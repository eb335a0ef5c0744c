/*
 * Turns a click into the item's own chosen event, whose sender tells the parent which item it was.
 */
#include "editor/GUIValueItem.h"

#include "object/Event.h"

GUIValueItem::GUIValueItem(GUItheme* theme, int32_t style) : GUIitem(theme, style) {}

GUIValueItem::~GUIValueItem() = default;

bool GUIValueItem::onEvent(const Event& event) {
  if (event.type != EVENT_CLICK) return QelBase::onEvent(event);
  deliverOwnEvent(EVENT_CHOSEN);
  return true;
}
