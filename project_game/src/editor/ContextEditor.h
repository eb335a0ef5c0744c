#pragma once
// The level editor's screen, as far as the level items use it so far: the
// next item identity, the selected object, the preview switch, the grid step,
// the position remembered for Ctrl+Z, the editor camera and the level's name.
// Its stored properties are those a level file holds for its editor, so that
// records read and write alike; the panel, the camera handling and the class
// list come with the editor screen itself.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "engine/Context.h"
#include "object/TargetLink.h"

class ContextEditor : public Context {
  QEL_DECLARE_CLASS(ContextEditor)

 public:
  ContextEditor();
  ~ContextEditor() override;

  // QelBase's, then "nextEditorObjectUID", "editorCamera" ("x", "y", "z"),
  // "levelName" and the button "showClassConstructors".
  void addPropertiesTo(PropertyContainer& container) override;

  // The list of item classes in the property panel; the panel is the editor
  // screen's, so nothing is shown yet.
  void local_showClassConstructors();

  UString levelName = u"none";
  bool bPreviewAnimations = false;
  int32_t gridSize = 16;
  V3 rememberedPosition;
  int32_t nextEditorObjectUID = 0;
  // The object shown in the property panel; clears itself when it dies.
  TargetLink selection;
  V3 editorCamera;
};
