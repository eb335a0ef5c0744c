/*
 * Keeps one distance along the level's camera rail for an owning item, draws it in the editor and
 * sets it from the mouse. Drawing turns the length into a rail point through the level; setting
 * goes the other way, from the mouse point to a rail distance.
 */
#include "editor/EditorRailSpan.h"

#include "base/LogicalScreen.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObject.h"
#include "engine/Context.h"
#include "gfx/VertexBuffer.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(EditorRailSpan, QelBase, QEL_FACTORY(EditorRailSpan));

void EditorRailSpan::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  container.add(new PropertyFloat(u"activationLength", 0, &activationLength));
}

void EditorRailSpan::renderForOwner(EditorObject* owner) {
  ContextEditor* editor = EditorObject::activeEditor();
  if (!editor || !owner || activationLength == 0.0f) return;
  const V3 r = EditorObject::theLevel()->getCameraRailPosition(activationLength);
  drawLine(owner->position.x, owner->position.y, r.x, r.y, 0xffff0000, 0);
  if (editor->selection.get() != owner) return;
  // The rail point is the middle of the area, so half the screen goes to each side; y points up,
  // which makes r.y + halfH the top edge.
  const float halfW = float(kLogicalScreenWidth / 2), halfH = float(kLogicalScreenHeight / 2);
  drawFilledRect(r.x - halfW, r.y + halfH, r.x + halfW, r.y - halfH, 0x80ff0000);
}

bool EditorRailSpan::setToRailNearMouse(EditorObject* owner) {
  // The span is no part of the object tree, so the search for a screen starts at the owner's
  // parent and ends at the first Context above it.
  for (QelBase* o = owner ? owner->getParent() : nullptr; o; o = o->getParent())
    if (auto* screen = dynamic_cast<Context*>(o)) {
      const V3 mouse = screen->getMousePosition();
      if (EditorLevel* level = EditorObject::theLevel())
        activationLength = level->findNearestRailDistance(mouse.x, mouse.y, mouse.z);
      // Finding a screen is enough for true; without a level the length stays as it was.
      return true;
    }
  return false;
}
