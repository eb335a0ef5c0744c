#pragma once
// The level item of a thunder strike along a bezier path of the level: when
// a trigger fires it, it makes one Thunder whose bolt runs along the path in
// play coordinates and strikes after the thunder's warning. It makes its
// enemy itself: no automatic fire and no navigation list.
//
// Stored: EditorEnemy's properties, then "pBezier" (a link).

#include <cstdint>

#include "editor/EditorEnemy.h"
#include "object/TargetLink.h"

class EditorBezierPath;

class EditorThunder : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorThunder)

 public:
  EditorThunder();
  ~EditorThunder() override;

  // EditorEnemy's drawing, then an arrow to the path.
  void render() override;
  // Ctrl+L over a bezier path links it; else EditorEnemy's handler.
  bool handleEvent(const Event& event) override;
  void addPropertiesTo(PropertyContainer& container) override;
  // The failed check "pBezier!=NULL" without a path of one segment or more;
  // a Thunder registered, its bolt path filled from the path in play
  // coordinates, constructed and post-replicated, activated with the item's
  // UID and recorded under the sequence.
  Enemy* spawnInGameObject(int32_t& sequence) override;

  EditorBezierPath* getPath() const;

  TargetLink pBezier;
};
