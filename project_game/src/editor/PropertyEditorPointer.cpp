/*
 * Lets a pointer property be set by picking an object and shows what it points at. Keys reach
 * onChildEvent on their way to the edit field and are passed on to the text row unless one of the
 * Ctrl shortcuts takes them. grabbable decides what may be stored, and both grab and the row's
 * colour in tick rely on it, so the colour agrees with what the key would do.
 */
#include "editor/PropertyEditorPointer.h"

#include <cmath>

#include "base/ClassInfo.h"
#include "base/LogicalScreen.h"
#include "editor/ContextEditor.h"
#include "editor/EditorMarkerOverlay.h"
#include "editor/EditorObject.h"
#include "editor/TextBox.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyPointer.h"
#include "plat/KeyCodes.h"
#include "world/GameServices.h"

namespace property_editor_pointer {

Context* screenOfObject(QelBase* o) {
  // The search starts at the object itself and accepts null, which gives null.
  for (; o; o = o->getParent())
    if (auto* screen = dynamic_cast<Context*>(o)) return screen;
  return nullptr;
}

}  // namespace property_editor_pointer

PropertyPointer* PropertyEditorPointer::pointer() const { return dynamic_cast<PropertyPointer*>(pProperty); }

bool PropertyEditorPointer::isResource() const { return pProperty && (pProperty->flags & PROPERTY_RESOURCE) != 0; }

bool PropertyEditorPointer::focusInRow() const {
  const QelBase* focus = qel->pEventDispatcher ? qel->pEventDispatcher->getFocus() : nullptr;
  return focus && (focus == this || focus == editField);
}

QelBase* PropertyEditorPointer::grabbable() const {
  PropertyPointer* p = pointer();
  QelBase* hovered = qel->pEventDispatcher ? qel->pEventDispatcher->getHovered() : nullptr;
  if (!p || !hovered || !p->requiredClass) return nullptr;
  QelBase* candidate = hovered;
  if (isResource()) {
    auto* item = dynamic_cast<EditorObject*>(hovered);
    // An owned skin is refused because its item may release it, which would leave the property
    // pointing at a dead object; a shared skin does not hang on that one item.
    if (!item || !item->pSkin || item->bOwnsSkin) return nullptr;
    candidate = item->pSkin;
  }
  return candidate->getClass()->isKindOf(p->requiredClass) && p->accepts(candidate) ? candidate : nullptr;
}

bool PropertyEditorPointer::onChildEvent(const Event& event) {
  if (event.type != EVENT_KEY || event.pTarget != editField) return PropertyEditorText::onChildEvent(event);
  if (isResource() && ctrlKeyPressed(plat::KEY_B)) {
    openBoard();
    return true;
  }
  // The shortcuts count as handled even when they change nothing, as when no suitable object is
  // under the mouse, so the edit field does not receive those keys.
  if (ctrlKeyPressed(plat::KEY_G)) {
    grab();
    return true;
  }
  if (ctrlKeyPressed(plat::KEY_F)) {
    follow();
    return true;
  }
  return PropertyEditorText::onChildEvent(event);
}

void PropertyEditorPointer::openBoard() {
  PropertyPointer* p = pointer();
  ContextEditor* editor = findEditor();
  if (!p || !editor || !editor->markerOverlay) return;
  // The target is set before the overlay is added, so the board never opens on the target of an
  // earlier row.
  editor->markerOverlay->setTarget(editor->selection.get(), p->member, p->requiredClass);
  if (ContextManager* manager = GameServices::get().contextManager()) manager->addContext(editor->markerOverlay);
}

void PropertyEditorPointer::grab() {
  if (isReadOnly()) return;
  if (QelBase* object = grabbable()) {
    // pointer() needs no check here, since grabbable returns an object only when the property is a
    // PropertyPointer.
    pointer()->set(object);
    sendChanged();
  }
}

void PropertyEditorPointer::follow() {
  PropertyPointer* p = pointer();
  ContextEditor* editor = findEditor();
  if (!p || !editor || !p->requiredClass || !p->requiredClass->isKindOf(QelBase::staticClass())) return;
  // Fetched into a local before the refresh, because the property is reached through this row and
  // the row does not outlive the rebuild.
  QelBase* object = p->get();
  if (!object) return;
  // The panel's rows, this one among them, are rebuilt: nothing of the row
  // is touched after the call.
  editor->refreshPropertyPanel(object);
  if (qel->pEventDispatcher) qel->pEventDispatcher->setFocus(object);
}

void PropertyEditorPointer::tick(double time, double delta) {
  PropertyEditorText::tick(time, delta);
  color = !focusInRow() ? ROW_WHITE : grabbable() ? GRAB_COLOUR : NO_GRAB_COLOUR;
}

void PropertyEditorPointer::render() {
  PropertyEditorText::render();
  PropertyPointer* p = pointer();
  if (bHidden || !p || !p->requiredClass || !p->requiredClass->isKindOf(EditorObject::staticClass())) return;
  auto* item = dynamic_cast<EditorObject*>(p->get());
  Context* here = property_editor_pointer::screenOfObject(getParent());
  Context* there = property_editor_pointer::screenOfObject(item ? item->getParent() : nullptr);
  if (!item || !here) return;
  // The item may live in another screen than the panel, so its position is converted to the
  // panel's screen; without a screen of its own it is used as it stands.
  const V3 at = there ? here->convertPoint(there, item->position) : item->position;
  drawLine(boundsCentre.x, boundsCentre.y, at.x, at.y, LINK_FROM, LINK_TO);
  if (item->bDecoration) return;
  const V3 centre = there ? here->convertPoint(there, item->boundsCentre) : item->boundsCentre;
  // Without a camera the fallback distance makes unitsPerPixel exactly 1. An eye twice as far away
  // gives 2, and a boundsRadius of 50 is then drawn as 25.
  const float eyeDistance = there && there->camera ? there->camera->eye.z : -float(kLogicalScreenWidth) / 2.0f;
  const float unitsPerPixel = -eyeDistance / (float(kLogicalScreenWidth) * 0.5f);
  // An eye at z 0 would make the radius below a division by zero, so the circle is left out.
  if (unitsPerPixel == 0.0f) return;
  const float radius = item->boundsRadius / unitsPerPixel;
  V3 points[CIRCLE_POINTS];
  for (int32_t i = 0; i < CIRCLE_POINTS; ++i) {
    // The points are spread over about one turn: point 16 of 64 lies at 1.57 radians, a quarter of
    // the way round.
    const float a = float(i) * 6.28f / float(CIRCLE_POINTS);
    points[i] = V3(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z);
  }
  drawLineStrip(points, CIRCLE_POINTS, LINK_FROM);
}
