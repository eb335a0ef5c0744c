/*
 * Inverts the property's bool in place on a click, and calls sendChanged only if it was written.
 */
#include "editor/PropertyEditorBool.h"

#include "object/Event.h"
#include "object/PropertyBool.h"

bool PropertyEditorBool::onEvent(const Event& event) {
  if (event.type != EVENT_CLICK) return PropertyEditorItem::onEvent(event);
  auto* flag = dynamic_cast<PropertyBool*>(pProperty);
  if (!isReadOnly() && flag && flag->pValue) {
    *flag->pValue = !*flag->pValue;
    sendChanged();
  }
  return true;
}
