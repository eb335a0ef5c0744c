#pragma once
// The path item's route with its first, last or every vertex glued to the
// level against the camera's travel while the route waits in the queue.

#include "editor/EditorNavGotoBezier.h"

class EditorNavGotoBezierGlued : public EditorNavGotoBezier {
  QEL_DECLARE_CLASS(EditorNavGotoBezierGlued)

 public:
  // The editor skin "editor_icons:21".
  EditorNavGotoBezierGlued();

  // EditorNavGotoBezier's, then "bGlueFirstPoint", "bGlueAllPoints" and
  // "bGlueLastPoint".
  void addPropertiesTo(PropertyContainer& container) override;
  // A NavGotoBezierGlued with the three glue flags.
  NavGotoBezier* createInGameMover() override;

  bool bGlueFirstPoint = true;
  bool bGlueAllPoints = false;
  bool bGlueLastPoint = false;
};
