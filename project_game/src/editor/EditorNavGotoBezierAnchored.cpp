/*
 * Reuses the Bezier item's spawning and changes the mover: the anchor carries the path item's
 * place in the level, and local coordinates keep that place out of the vertices.
 */
#include "editor/EditorNavGotoBezierAnchored.h"

#include "gfx/Renderable.h"
#include "nav/NavGotoBezierAnchored.h"

QEL_REGISTER_CLASS(EditorNavGotoBezierAnchored, EditorNavGotoBezier, QEL_FACTORY(EditorNavGotoBezierAnchored));

EditorNavGotoBezierAnchored::EditorNavGotoBezierAnchored() {
  editorSkin = findEditorSkin(u"editor_icons:21");
  bUseLocalCoordinates = true;
}

NavGotoBezier* EditorNavGotoBezierAnchored::createInGameMover() {
  auto* mover = new NavGotoBezierAnchored();
  if (auto* path = dynamic_cast<Renderable*>(pBezier.get())) mover->anchor = path->position;
  return mover;
}
