/*
 * Moves the panel from the edited object to one it owns when Ctrl+F reaches the row. Without a
 * sub-object or an enclosing editor the key is treated like other events and goes to the base row.
 */
#include "editor/PropertyEditorSubObject.h"

#include "editor/ContextEditor.h"
#include "editor/EditorObject.h"
#include "engine/Qel.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertySubObject.h"
#include "plat/KeyCodes.h"

PropertyEditorSubObject::PropertyEditorSubObject(GUItheme* theme, Property* property)
    : PropertyEditorItem(theme, property) {
  prefix = UString(1, SUB_OBJECT_PREFIX);
}

PropertyEditorSubObject::~PropertyEditorSubObject() = default;

bool PropertyEditorSubObject::onEvent(const Event& event) {
  auto* sub = dynamic_cast<PropertySubObject*>(pProperty);
  ContextEditor* editor = findEditor();
  if (event.type != EVENT_KEY || !sub || !sub->pObject || !editor ||
      !ctrlKeyPressed(plat::KEY_F))
    return PropertyEditorItem::onEvent(event);
  // The panel's rows, this one among them, are rebuilt: nothing of the row
  // is touched after the call.
  QelBase* object = sub->pObject;
  // The object was copied to a local first, since sub is reached through a row that the rebuild
  // removes.
  editor->refreshPropertyPanel(object);
  if (qel->pEventDispatcher) qel->pEventDispatcher->setFocus(object);
  return true;
}
