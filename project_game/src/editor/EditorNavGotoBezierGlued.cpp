/*
 * Swaps in a NavGotoBezierGlued and leaves the rest of the spawning to EditorNavGotoBezier. The
 * three flags are written inside createInGameMover, before the base registers the mover, so they
 * belong to its first state. They are passed on independently; no flag here switches another off.
 */
#include "editor/EditorNavGotoBezierGlued.h"

#include "nav/NavGotoBezierGlued.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"

QEL_REGISTER_CLASS(EditorNavGotoBezierGlued, EditorNavGotoBezier, QEL_FACTORY(EditorNavGotoBezierGlued));

EditorNavGotoBezierGlued::EditorNavGotoBezierGlued() { editorSkin = findEditorSkin(u"editor_icons:21"); }

void EditorNavGotoBezierGlued::addPropertiesTo(PropertyContainer& container) {
  EditorNavGotoBezier::addPropertiesTo(container);
  container.add(new PropertyBool(u"bGlueFirstPoint", 0, &bGlueFirstPoint));
  container.add(new PropertyBool(u"bGlueAllPoints", 0, &bGlueAllPoints));
  container.add(new PropertyBool(u"bGlueLastPoint", 0, &bGlueLastPoint));
}

NavGotoBezier* EditorNavGotoBezierGlued::createInGameMover() {
  auto* mover = new NavGotoBezierGlued();
  mover->bGlueFirstPoint = bGlueFirstPoint;
  mover->bGlueLastPoint = bGlueLastPoint;
  mover->bGlueAllPoints = bGlueAllPoints;
  return mover;
}
