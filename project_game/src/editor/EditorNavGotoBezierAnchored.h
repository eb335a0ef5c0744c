#pragma once
// The path item's route kept where the path lies in the level while the
// camera travels: the path is handed over in its own coordinates and the
// mover is anchored at the path item's position.

#include "editor/EditorNavGotoBezier.h"

class EditorNavGotoBezierAnchored : public EditorNavGotoBezier {
  QEL_DECLARE_CLASS(EditorNavGotoBezierAnchored)

 public:
  // The editor skin "editor_icons:21"; local coordinates.
  EditorNavGotoBezierAnchored();

  // A NavGotoBezierAnchored whose anchor is the path item's position in
  // level coordinates (the origin without a path).
  NavGotoBezier* createInGameMover() override;
};
