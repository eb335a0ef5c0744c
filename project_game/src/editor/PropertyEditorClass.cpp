/*
 * Lets Ctrl+X in an inner row move the property's held object out into the level. The object is
 * post-replicated, released by the property, added to a list and moved before the changed event
 * goes out, so receivers find it already in place.
 */
#include "editor/PropertyEditorClass.h"

#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObject.h"
#include "engine/Qel.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyClass.h"
#include "plat/KeyCodes.h"

PropertyEditorClass::PropertyEditorClass(GUItheme* theme, Property* property) : PropertyEditorGroup(theme, property) {
  bExpanded = false;
}

PropertyEditorClass::~PropertyEditorClass() = default;

bool PropertyEditorClass::onChildEventDone(const Event& event) {
  auto* entry = dynamic_cast<PropertyClass*>(pProperty);
  if (event.type != EVENT_KEY || !entry || !ctrlKeyPressed(plat::KEY_X))
    return PropertyEditorGroup::onChildEventDone(event);
  auto* object = dynamic_cast<EditorObject*>(entry->pObject);
  EditorLevel* level = EditorObject::theLevel();
  // Without a held editor object or a level the key is still consumed, and the property keeps what
  // it has.
  if (!object || !level) return true;
  object->netPostReplicate();
  object->netPostReplicateLate();
  // The object leaves the property for the level.
  entry->pObject = nullptr;
  QelBase* home = object->homeList ? object->homeList : level->miscList;
  home->addChild(object);
  const V3 m = level->getMousePosition();
  // The casts drop the fraction towards zero: (12.7, -3.2) becomes (12, -3).
  const V3 at(float(int32_t(m.x)), float(int32_t(m.y)), 0.0f);
  object->moveBy(at.x - object->position.x, at.y - object->position.y, at.z - object->position.z);
  if (qel->pEventDispatcher) qel->pEventDispatcher->sendEvent(ContextEditor::EVENT_CHANGED, this, object);
  return true;
}
