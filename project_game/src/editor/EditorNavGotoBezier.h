#pragma once
// An item that makes the spawned enemy fly along a path item of the level
// (its pBezier): for each spawn an in-game path mover with the path's
// segments, the speed, easing and range of the route. Its kinds choose
// another mover and give it settings of its own (createInGameMover).
//
// In the editor it draws an arrow to its path; Ctrl+L over a path item
// links that path.

#include <cstdint>

#include "editor/EditorNavGoto.h"
#include "object/TargetLink.h"

class NavGotoBezier;
struct Event;

class EditorNavGotoBezier : public EditorNavGoto {
  QEL_DECLARE_CLASS(EditorNavGotoBezier)

 public:
  // The editor skin "editor_icons:7".
  EditorNavGotoBezier();
  ~EditorNavGotoBezier() override;

  void render() override;
  // Ctrl+L over an EditorBezierPath (or a class derived from it): it
  // becomes pBezier, then a change event about the item; handled. Every
  // other event goes to EditorObject's.
  bool handleEvent(const Event& event) override;
  // EditorNavGoto's, then "pBezier", "bUseLocalCoordinates", "startCurveA"
  // and "stopCurveA".
  void addPropertiesTo(PropertyContainer& container) override;

  // Failed check "pBezier!=NULL" without a path. The mover registered, its
  // speed, the post-replicate calls, the path's style, the range and the
  // curve by their calls, the path's vertices copied into its own path, then
  // recorded under the sequence.
  NavCommand* spawnInGameNavCommandPartial(int32_t& sequence) override;
  // The new mover before its registration, with the kind's values written
  // into it (they reach the peers with its state): a NavGotoBezier here.
  virtual NavGotoBezier* createInGameMover();

  // An EditorBezierPath; a deleted path clears it.
  TargetLink pBezier;
  bool bUseLocalCoordinates = false;
  float startCurveA = 0.0f;
  float stopCurveA = 1.0f;
};
